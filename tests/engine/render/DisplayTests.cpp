// The window as a phone sees it: the orientations it asks for, the density of its pixels.
#include <SDL.h>

#include "RenderTestSupport.h"

namespace {

class DisplayTest : public render_testing::RenderFixture {};

TEST_F(DisplayTest, TheWindowAsksForLandscapeAndKnowsHowDenseItsPixelsAre) {
    const char* orientations = SDL_GetHint(SDL_HINT_ORIENTATIONS);
    ASSERT_NE(orientations, nullptr);
    EXPECT_STREQ(orientations, "LandscapeLeft LandscapeRight");

    // Asked for, a density is taken as it is; otherwise the display's own, or a desktop's 96 per inch.
    EXPECT_FLOAT_EQ(engine::Display::PixelsPerMillimetre(_display->window(), 254.0f), 10.0f);
    float own = engine::Display::PixelsPerMillimetre(_display->window(), 0.0f);
    EXPECT_GE(own, 50.0f / 25.4f);
    EXPECT_LE(own, 1500.0f / 25.4f);
    EXPECT_FLOAT_EQ(engine::Screen::pixelsPerMillimetre, own) << "opening the window set it";
    EXPECT_FLOAT_EQ(engine::Display::PixelsPerMillimetre(nullptr, 0.0f), engine::Screen::kDefaultPixelsPerMillimetre);
}

}  // namespace
