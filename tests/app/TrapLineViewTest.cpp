// A trap line laid in the Meadow, drawn offscreen: it shows where it was laid, is left out of the frame
// while the spider is far away, and shows again when the spider comes back (the renderer grid follows the
// line being laid and the camera moving away and back).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/Managers/PlayerStats.h"
#include "game/Trap.h"

namespace {

class TrapLineViewTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::ApplicationOptions options;
        options.scene = "Meadow";
        options.seed = 3;
        options.assetDirectories = {SPIDER_GENERATED_ASSETS, "assets"};
        options.captureFrames = true;
        _app = std::make_unique<engine::Application>(options);
        engine::Status started = _app->Start();
        ASSERT_TRUE(started.Ok()) << started.ErrorMessage();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) _app->Frame();
    }
    void Press(const char* control) {
        (void)_app->input().SetControlValue(control, 1.0f);
        Frames(1);
        (void)_app->input().SetControlValue(control, 0.0f);
        Frames(1);
    }
    void Hold(const char* control, int frames) {
        (void)_app->input().SetControlValue(control, 1.0f);
        Frames(frames);
        (void)_app->input().SetControlValue(control, 0.0f);
    }
    engine::Scene& Scene() { return _app->engine().ActiveScene(); }

    // How many pixels near the middle of the line have the trap line's red-orange, and whether the middle
    // is on screen at all.
    struct Look {
        bool onScreen;
        int linePixels;
    };
    Look LookAtTheLine(const DefaultNamespace::Trap& trap) {
        engine::Vector2 middle = (trap.Start() + trap.End()) * 0.5f;
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({middle.x, middle.y, 0});
        std::string path = (std::filesystem::temp_directory_path() /
                            ("spider-trap-view-" + std::to_string(::getpid()) + ".png")).string();
        EXPECT_TRUE(_app->renderSystem().SaveScreenshot(path).Ok());
        SDL_Surface* loaded = IMG_Load(path.c_str());
        std::filesystem::remove(path);
        if (!loaded) return {false, 0};
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        int cx = static_cast<int>(s.x), cy = image->h - 1 - static_cast<int>(s.y);
        Look look{cx >= 0 && cx < image->w && cy >= 0 && cy < image->h, 0};
        for (int y = cy - 6; y <= cy + 6; ++y)
            for (int x = cx - 6; x <= cx + 6; ++x) {
                if (x < 0 || y < 0 || x >= image->w || y >= image->h) continue;
                const auto* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
                look.linePixels += p[0] > 190 && p[1] > 60 && p[1] < 140 && p[2] < 120;
            }
        SDL_FreeSurface(image);
        return look;
    }

    std::unique_ptr<engine::Application> _app;
};

TEST_F(TrapLineViewTest, ALaidLineShowsWhereItLiesWheneverItIsInView) {
    Frames(50);  // faded in
    Press("<Keyboard>/e");
    Hold("<Keyboard>/a", 30);  // stretches as the spider walks, away from the side the camera goes to next
    Press("<Keyboard>/e");
    Hold("<Keyboard>/w", 20);  // off the line, so the spider does not hide it
    Frames(10);
    auto* trap = Scene().FindObjectOfType<DefaultNamespace::Trap>();
    ASSERT_NE(trap, nullptr);
    ASSERT_TRUE(trap->Deployed());
    ASSERT_GT(std::abs(trap->End().x - trap->Start().x), 1.0f);
    Look laid = LookAtTheLine(*trap);
    ASSERT_TRUE(laid.onScreen);
    EXPECT_GT(laid.linePixels, 8) << "the laid line shows";

    // Far to the other side of the meadow: the camera follows and the line leaves the view.
    auto* spider = Scene().FindObjectOfType<Managers::PlayerStats>();
    ASSERT_NE(spider, nullptr);
    engine::Vector3 back = spider->transform().position();
    spider->transform().SetPosition({16, 0, 0});
    Frames(90);
    EXPECT_FALSE(LookAtTheLine(*trap).onScreen);

    spider->transform().SetPosition(back);
    Frames(90);
    Look returned = LookAtTheLine(*trap);
    ASSERT_TRUE(returned.onScreen);
    EXPECT_GT(returned.linePixels, 8) << "the line shows again once back in view";
}

}  // namespace
