// The window as a phone sees it (the orientations it asks for, the density of its pixels), and large
// textured triangles made safe for the software rasteriser of offscreen runs.
#include <SDL.h>

#include <cmath>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/SoftwareTriangles.h"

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

namespace {

using engine::Vertex;

// A quad of `size` pixels whose texture coordinates run 0..1 across it, as a sprite draws.
std::vector<Vertex> Quad(float size) {
    return {{{0, 0}, {}, {0, 1}}, {{size, 0}, {}, {1, 1}}, {{size, size}, {}, {1, 0}}, {{0, size}, {}, {0, 0}}};
}

TEST(SoftwareTriangles, LargeTexturedTrianglesAreSplitIntoTheSamePicture) {
    const int indices[] = {0, 1, 2, 0, 2, 3};
    // A sprite of a hand's width at 1280 x 720 is left alone.
    std::vector<Vertex> small = Quad(300);
    EXPECT_FALSE(engine::HasOversizedTriangles(small.data(), 4, indices, 6, 512, 512));

    // A background quad on a 7680 x 4320 screen with a 2048 texture is split...
    std::vector<Vertex> large = Quad(2700);
    ASSERT_TRUE(engine::HasOversizedTriangles(large.data(), 4, indices, 6, 2048, 2048));
    std::vector<Vertex> vertices;
    std::vector<int> split;
    engine::SplitOversizedTriangles(large.data(), 4, indices, 6, 2048, 2048, vertices, split);
    EXPECT_GT(split.size(), 6u);
    EXPECT_FALSE(engine::HasOversizedTriangles(vertices.data(), static_cast<int>(vertices.size()), split.data(),
                                               static_cast<int>(split.size()), 2048, 2048));
    // ... into pieces that cover the quad's area exactly, each corner keeping its place in the texture.
    double area = 0.0;
    for (size_t i = 0; i + 2 < split.size(); i += 3) {
        const Vertex &a = vertices[split[i]], &b = vertices[split[i + 1]], &c = vertices[split[i + 2]];
        area += std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                         (c.position.x - a.position.x) * (b.position.y - a.position.y)) * 0.5;
    }
    EXPECT_NEAR(area, 2700.0 * 2700.0, 1.0);
    for (const Vertex& v : vertices) {
        EXPECT_NEAR(v.uv.x, v.position.x / 2700.0f, 1e-5f);
        EXPECT_NEAR(v.uv.y, 1.0f - v.position.y / 2700.0f, 1e-5f);
    }
}

}  // namespace
