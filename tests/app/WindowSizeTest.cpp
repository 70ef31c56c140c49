// A window resized to the smallest and the largest sizes the game accepts keeps drawing its level and HUD.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "game/GameComponents.h"

namespace {

// The game opens one window; SDL numbers windows from 1.
SDL_Window* GameWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

TEST(WindowSize, AWindowResizedTo320x240Or7680x4320KeepsDrawing) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterGameComponents();
    engine::ApplicationOptions options;
    options.scene = "Meadow";
    options.seed = 5;
    options.assetDirectories = {SPIDER_GENERATED_ASSETS, "assets"};
    engine::Application app(options);
    engine::Status started = app.Start();
    ASSERT_TRUE(started.Ok()) << started.ErrorMessage();
    for (int i = 0; i < 5; ++i) app.Frame();
    SDL_Window* window = GameWindow();
    ASSERT_NE(window, nullptr);

    engine::LogCapture log;
    struct Size {
        int width, height;
    };
    for (Size size : {Size{320, 240}, Size{7680, 4320}, Size{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        SDL_SetWindowSize(window, size.width, size.height);
        for (int i = 0; i < 3; ++i) app.Frame();
        EXPECT_EQ(engine::Screen::width, size.width);
        EXPECT_EQ(engine::Screen::height, size.height);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

}  // namespace
