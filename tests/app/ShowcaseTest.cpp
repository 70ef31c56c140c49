// The showcase scene drawn offscreen: every kind of drawing the game uses shows up in the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "game/GameComponents.h"

namespace {

// Runs the showcase scene for 60 frames with a fixed seed, has the application save a screenshot,
// and reads that picture back to look for expected colours in fixed boxes. CountNear samples a box
// through PixelAt and Near, so each check is a count of close pixels and not an exact image
// comparison. The boxes are in pixels of a 1280 by 720 picture and hold only for that size and the
// scene's present layout.
struct Rgb {
    int r, g, b;
};

// `image` is RGBA32.
Rgb PixelAt(SDL_Surface* image, int x, int y) {
    // Rows lie `pitch` bytes apart, which can be more than width * 4, so the row offset has to use
    // it. The caller keeps x and y inside the surface.
    auto* p = static_cast<uint8_t*>(image->pixels) + y * image->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b, int tolerance = 40) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Counts pixels in a box that are close to a colour.
int CountNear(SDL_Surface* image, SDL_Rect box, Rgb color, int tolerance = 40) {
    // Samples every second pixel both ways, about a quarter of the box: the 200 by 140 pond box
    // gives 100 * 70 = 7000 samples, of which more than 100 must match.
    int n = 0;
    for (int y = box.y; y < box.y + box.h; y += 2)
        for (int x = box.x; x < box.x + box.w; x += 2) n += Near(PixelAt(image, x, y), color, tolerance);
    return n;
}

TEST(ShowcaseTest, EveryKindOfDrawingIsVisible) {
    RegisterGameComponents();
    std::string picture = (std::filesystem::temp_directory_path() / "spider-showcase.png").string();
    engine::ApplicationOptions options;
    options.scene = "Showcase";
    options.frames = 60;
    options.seed = 3;
    options.assetDirectories = {SPIDER_GENERATED_ASSETS, "assets"};
    options.screenshot = picture;
    options.widthPixels = 1280;
    options.heightPixels = 720;
    {
        // The inner scope ends the application before the picture is loaded, so the checks work
        // from the saved file alone.
        engine::Application app(options);
        engine::Status started = app.Start();
        ASSERT_TRUE(started.Ok()) << started.ErrorMessage();
        ASSERT_EQ(app.Run(), 0);
    }
    SDL_Surface* loaded = IMG_Load(picture.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // PixelAt reads 4 bytes a pixel in r, g, b order, and a loaded PNG may come in another layout.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(image->w, 1280);

    // Screen rows go top to bottom here.
    EXPECT_GT(CountNear(image, {140, 440, 200, 140}, {80, 145, 195}), 100) << "the filled pond mesh";
    EXPECT_GT(CountNear(image, {560, 160, 340, 40}, {250, 215, 90}), 20) << "the thick silk line";
    EXPECT_GT(CountNear(image, {600, 220, 220, 240}, {245, 240, 200}, 60), 20) << "the particles";
    EXPECT_GT(CountNear(image, {440, 280, 100, 80}, {40, 25, 50}, 30), 50) << "the spider sprite";
    EXPECT_GT(CountNear(image, {26, 26, 180, 24}, {217, 74, 74}), 200) << "the health image, filled 65%";
    // Same red as the check above, in a box that starts at x = 215: a bar drawn too long would
    // pass that check and fail this one.
    EXPECT_EQ(CountNear(image, {215, 30, 60, 16}, {217, 74, 74}), 0) << "the health image past its fill";
    EXPECT_GT(CountNear(image, {28, 66, 100, 16}, {233, 210, 122}), 100) << "the slider's fill";
    EXPECT_GT(CountNear(image, {200, 660, 880, 40}, {255, 255, 255}, 30), 200) << "the text";
    EXPECT_GT(CountNear(image, {1100, 100, 56, 56}, {255, 0, 255}, 30), 50) << "the missing sprite's placeholder";
    SDL_FreeSurface(image);
}

}  // namespace
