// Every scene drawn at large outputs on SDL's software renderer: the same picture as at 1280x720 on the
// renderer SDL picks, only finer. The software renderer once crashed at 2560x1440 in the Meadow and the
// Wilds (reading outside its large ground textures) and at 7680x4320 everywhere.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "game/GameComponents.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Shot {
    const char* scene;
    int width, height;
    const char* renderer;  // an SDL render driver name; empty: the one SDL picks
    int frames;
};

// Runs the scene and returns its last frame as RGBA32 (null after a failure, reported).
Picture Take(const Shot& shot) {
    RegisterGameComponents();
    std::string path = (std::filesystem::temp_directory_path() /
                        (std::string("spider-large-") + shot.scene + "-" + std::to_string(shot.width) + "-" +
                         (*shot.renderer ? shot.renderer : "default") + "-" + std::to_string(::getpid()) + ".png"))
                           .string();
    engine::ApplicationOptions options;
    options.scene = shot.scene;
    options.frames = shot.frames;
    options.seed = 5;
    options.assetDirectories = {SPIDER_GENERATED_ASSETS, "assets"};
    options.screenshot = path;
    options.widthPixels = shot.width;
    options.heightPixels = shot.height;
    // Read when the renderer is made; SDL forgets its hints when it shuts down after each run.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, shot.renderer);
    {
        engine::Application app(options);
        engine::Status started = app.Start();
        EXPECT_TRUE(started.Ok()) << started.ErrorMessage();
        if (!started) return nullptr;
        EXPECT_EQ(app.Run(), 0);
    }
    Picture loaded(IMG_Load(path.c_str()));
    std::filesystem::remove(path);
    EXPECT_TRUE(loaded) << path << ": " << IMG_GetError();
    if (!loaded) return nullptr;
    return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

const uint8_t* PixelAt(const SDL_Surface& image, float u, float v) {
    int x = std::min(image.w - 1, static_cast<int>(u * static_cast<float>(image.w)));
    int y = std::min(image.h - 1, static_cast<int>(v * static_cast<float>(image.h)));
    return static_cast<const uint8_t*>(image.pixels) + y * image.pitch + x * 4;
}

// The share of a grid of points, placed alike on both pictures, whose colours agree within `tolerance`.
double Agreement(const SDL_Surface& reference, const SDL_Surface& picture, int tolerance = 40) {
    const int columns = 64, rows = 36;
    int agree = 0;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            float u = (static_cast<float>(i) + 0.5f) / columns, v = (static_cast<float>(j) + 0.5f) / rows;
            const uint8_t *a = PixelAt(reference, u, v), *b = PixelAt(picture, u, v);
            bool near = true;
            for (int c = 0; c < 3; ++c) near = near && std::abs(a[c] - b[c]) <= tolerance;
            agree += near;
        }
    return static_cast<double>(agree) / (columns * rows);
}

class LargeScreenTest : public testing::TestWithParam<const char*> {};

TEST_P(LargeScreenTest, SceneAt2560x1440OnTheSoftwareRendererLooksAsAt720p) {
    const char* scene = GetParam();
    // After the fade-in, so the pictures are worth comparing.
    const int frames = 40;
    Picture reference = Take({scene, 1280, 720, "", frames});
    ASSERT_TRUE(reference);
    // The accelerated renderer at large sizes is tested on its own (RenderSizeTest); here the slow one.
    Picture picture = Take({scene, 2560, 1440, "software", frames});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 2560);
    EXPECT_GT(Agreement(*reference, *picture), 0.9) << scene << " at 2560x1440 on the software renderer";
}

// SDL's software renderer is slow at 7680x4320 (about a second a frame): one frame shows it draws.
TEST_P(LargeScreenTest, SceneDrawsAt7680x4320OnTheSoftwareRenderer) {
    Picture picture = Take({GetParam(), 7680, 4320, "software", 1});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 7680);
    EXPECT_EQ(picture->h, 4320);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LargeScreenTest,
                         testing::Values("Lobby", "Meadow", "Thicket", "ChinaShop", "Wilds", "Showcase"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
