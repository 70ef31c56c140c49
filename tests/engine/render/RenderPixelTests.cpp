// Scenes built in code, drawn by the SDL backend on the offscreen driver, checked pixel by pixel (with a
// tolerance: edges are antialiased and SVGs rasterised).
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_testing::Near;
using render_testing::Picture;

namespace {

// Draws small scenes and compares single pixels with expected colours. The fixture's helpers
// create squares and lines, Shoot() yields the picture, and EXPECT_COLOR turns a world point into
// a pixel and compares it within a tolerance, so probes keep some distance from edges. Other tests
// read renderer counters or the captured log, for faults and savings that a picture alone cannot
// show. Texture and debug line state is shared between tests, so tests that depend on a fresh load
// clear the texture cache first.
const Color32 Red{255, 0, 0, 255};
const Color32 Green{0, 255, 0, 255};
const Color32 Blue{0, 0, 255, 255};
const Color32 Yellow{255, 255, 0, 255};

class RenderPixelTest : public render_testing::RenderFixture {
protected:
    // Places a square by its centre: at (2, 1) with size (2, 2) it covers x from 1 to 3 and y from
    // 0 to 2. The returned component belongs to its game object; tests use it to change the
    // picture, size or flip afterwards.
    SpriteRenderer* Square(Vector2 at, Vector2 size, Color color, int order = 0) {
        GameObject* object = Create("square");
        object->transform().SetPosition({at.x, at.y, 0});
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSpritePath("assets/sprites/square.svg");
        sprite->SetSize(size);
        sprite->SetColor(color);
        sprite->SetSortingOrder(order);
        return sprite;
    }
    LineRenderer* Line(std::vector<Vector3> points, float width, Color color, int order = 0) {
        auto* line = Create("line")->AddComponent<LineRenderer>();
        // Must precede SetPositions, which copies no more points than the count allows.
        line->SetPositionCount(static_cast<int>(points.size()));
        line->SetPositions(points);
        // The multiplier carries the whole width, because both end widths are 1: a width of 1
        // reaches 0.5 to each side of the centre line.
        line->SetWidthMultiplier(width);
        line->SetStartWidth(1.0f);
        line->SetEndWidth(1.0f);
        line->SetStartColor(color);
        line->SetEndColor(color);
        line->SetSortingOrder(order);
        return line;
    }
};

// Works only inside a fixture test, since At comes from the fixture. The do/while makes it one
// statement that needs its semicolon. The world argument appears three times, so it should have no
// side effects, and it has to be written as Vector2(x, y): the comma in a bare {x, y} would split
// it into two macro arguments. A mismatch is recorded and the test goes on.
#define EXPECT_COLOR(picture, world, expected)                                                  \
    do {                                                                                        \
        Color32 got = At(picture, world);                                                       \
        EXPECT_TRUE(Near(got, expected)) << "at (" << (world).x << ", " << (world).y << ") got " \
                                         << render_testing::Describe(got);                      \
    } while (0)

TEST_F(RenderPixelTest, SpriteCoversItsWorldRectangleAndNothingElse) {
    Square({2, 1}, {2, 2}, Color::Red());
    auto picture = Shoot();
    ASSERT_TRUE(picture->ok());
    EXPECT_EQ(picture->width(), Width);
    EXPECT_COLOR(*picture, Vector2(2, 1), Red);
    EXPECT_COLOR(*picture, Vector2(2.9f, 1.9f), Red);     // inside the corner
    EXPECT_COLOR(*picture, Vector2(3.2f, 1), Background);  // just right of it
    EXPECT_COLOR(*picture, Vector2(-2, -1), Background);
}

TEST_F(RenderPixelTest, SpriteBoundsFollowScaleFlipAndRotation) {
    auto* sprite = Square({1, 0}, {2, 1}, Color::White());
    sprite->transform().SetLocalScale({2, 1, 1});
    sprite->SetFlipX(true);
    // Width 2 scaled by 2 is 4, centred on x = 1, so it runs from -1 to 3. The flip mirrors the
    // picture and must leave the bounds alone.
    Bounds b = sprite->bounds();
    EXPECT_NEAR(b.min().x, -1.0f, 1e-4f);
    EXPECT_NEAR(b.max().x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-4f);
    // A quarter turn swaps the extents: 4 x 1 becomes 1 x 4.
    sprite->transform().SetRotation(RotationZ(90));
    b = sprite->bounds();
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-4f);
}

TEST_F(RenderPixelTest, ThickLineFillsItsWidthAndItsSharpCorner) {
    Line({{-4, -2, 0}, {4, -2, 0}}, 1.0f, Color{0, 1, 0, 1});
    // A sharp turn: the join must cover the corner instead of leaving a notch.
    Line({{-3, 1, 0}, {0, 3, 0}, {3, 1, 0}}, 0.6f, Color{0, 0, 1, 1});
    auto picture = Shoot();
    EXPECT_COLOR(*picture, Vector2(0, -2), Green);
    EXPECT_COLOR(*picture, Vector2(0, -1.6f), Green);       // 0.4 from the centre line: inside
    EXPECT_COLOR(*picture, Vector2(0, -1.3f), Background);  // 0.7 away: outside
    EXPECT_COLOR(*picture, Vector2(-3.9f, -2), Green);
    EXPECT_COLOR(*picture, Vector2(4.4f, -2), Background);  // square end, no cap
    // This point lies past the ends of both strokes, about 0.08 along each direction, so neither
    // stroke covers it and only the join can.
    EXPECT_COLOR(*picture, Vector2(0, 3.15f), Blue);         // the outer side of the apex
    // The inner edges meet near y = 2.64 (0.3 across a stroke is about 0.36 straight down), so 2.8
    // is still inside.
    EXPECT_COLOR(*picture, Vector2(0, 2.8f), Blue);          // the inner side
    EXPECT_COLOR(*picture, Vector2(-1.5f, 2.0f), Blue);
}

TEST_F(RenderPixelTest, ParticlesShowAtTheirEmitterInTheirColour) {
    GameObject* object = Create("burst");
    object->transform().SetPosition({-2, 2, 0});
    auto* particles = object->AddComponent<ParticleSystem>();
    // Zero speed and a point shape keep the particles stacked on the emitter. With size 0.8 they
    // reach 0.4 from it, so the probe 0.6 above sees background.
    particles->main.startSpeed = MinMaxFloat::Constant(0.0f);
    particles->main.startSize = MinMaxFloat::Constant(0.8f);
    particles->main.startColor = Color{1, 1, 0, 1};
    // No steady emission, so the particle count below is the burst alone, however much time the
    // frame takes.
    particles->emission.rateOverTime = 0.0f;
    particles->emission.SetBurst(0, {.time = 0.0f, .count = 20});
    particles->shape.shapeType = ParticleShapeType::Point;
    auto picture = Shoot();
    EXPECT_EQ(particles->particleCount(), 20);
    EXPECT_COLOR(*picture, Vector2(-2, 2), Yellow);
    EXPECT_COLOR(*picture, Vector2(-2, 2.6f), Background);
}

TEST_F(RenderPixelTest, MeshSpriteFillsOnlyItsTriangles) {
    // The ring-fill recipe: the white texture, a sprite over it with pivot (0, 0), own geometry in pixels.
    auto white = Texture2D::whiteTexture();
    // The mesh is given in the texture's own pixels, so its corners are taken from the texture and
    // stay inside the sprite's rectangle.
    float w = static_cast<float>(white->width()), h = static_cast<float>(white->height());
    auto sprite = Sprite::Create(white, {0, 0, w, h}, {0, 0}, 100.0f);
    ASSERT_TRUE(sprite->OverrideGeometry({{0, 0}, {w, 0}, {0, h}}, {0, 1, 2}));
    GameObject* object = Create("fill");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(Color{0, 0, 1, 1});
    // Scale the sprite's rectangle to 4 x 4 world units from (-2, -2).
    float ppu = sprite->pixelsPerUnit();
    // Unscaled, the sprite is w / ppu units wide, and multiplying by 4 * ppu / w makes that 4. A
    // texture 4 pixels wide at 100 per unit, for example, would be 0.04 units and need a scale of
    // 100.
    object->transform().SetLocalScale({4 * ppu / w, 4 * ppu / h, 1});
    // With the pivot at (0, 0) the position is the lower left corner. The diagonal then runs along
    // x + y = 0, which is why (-0.2, -0.2) is filled and (0.5, 0.5) is not, although both lie
    // inside the rectangle.
    object->transform().SetLocalPosition({-2, -2, 0});
    auto picture = Shoot();
    EXPECT_COLOR(*picture, Vector2(-1.5f, -1.5f), Blue);       // near the right angle
    EXPECT_COLOR(*picture, Vector2(-0.2f, -0.2f), Blue);       // just under the diagonal
    EXPECT_COLOR(*picture, Vector2(0.5f, 0.5f), Background);   // past the diagonal
    EXPECT_COLOR(*picture, Vector2(1.5f, 1.5f), Background);
}

// Two overlapping shapes, the first red and the second blue, created in that order.
struct SortCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int firstOrder, secondOrder;
    bool secondIsLine;
    // The expected winner at the origin: blue if true, red if false.
    bool secondOnTop;
};

// Takes the parameter through WithParamInterface because the fixture already brings in the test
// base class; TestWithParam would add it a second time.
class SortingTest : public RenderPixelTest, public ::testing::WithParamInterface<SortCase> {};

// Both shapes cover the origin, so one probe there shows which was drawn last.
TEST_P(SortingTest, OrderThenCreationDecidesWhatIsOnTop) {
    const SortCase& c = GetParam();
    Square({0, 0}, {2, 2}, Color::Red(), c.firstOrder);
    if (c.secondIsLine) {
        Line({{-2, 0, 0}, {2, 0, 0}}, 1.0f, Color{0, 0, 1, 1}, c.secondOrder);
    } else {
        Square({0, 0}, {1, 1}, Color{0, 0, 1, 1}, c.secondOrder);
    }
    auto picture = Shoot();
    EXPECT_COLOR(*picture, Vector2(0, 0), c.secondOnTop ? Blue : Red);
}

// Equal orders fall back to creation, so the later shape wins. With 1 and 0 the first stays on top
// although it is older. The last two rows check that lines and sprites are sorted in one common
// sequence and not kind by kind.
INSTANTIATE_TEST_SUITE_P(Cases, SortingTest,
                         ::testing::Values(SortCase{"LaterSameOrderOnTop", 0, 0, false, true},
                                           SortCase{"LowerOrderUnderneathThoughLater", 1, 0, false, false},
                                           SortCase{"HigherOrderOnTop", -3, 2, false, true},
                                           SortCase{"LineUnderSpriteOfHigherOrder", 5, 4, true, false},
                                           SortCase{"LineOverSpriteOfLowerOrder", 0, 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderPixelTest, NeighboursOfOneTextureReachTheBackendTogetherInTheirOrder) {
    // Three squares of one picture at one size, then a circle over the last one, then a small square over
    // the circle: the three merge, the one after the circle stays on top of it.
    Square({-3, 0}, {1.5f, 1.5f}, Color::Red(), 0);
    Square({-1.5f, 2}, {1.5f, 1.5f}, Color::Red(), 0);
    Square({0, 0}, {1.5f, 1.5f}, Color::Red(), 0);
    // Created as a square and then given another picture. That change of texture is what ends the
    // first batch.
    auto* circle = Square({0, 0}, {1, 1}, Color{0, 1, 0, 1}, 1);
    circle->SetSpritePath("assets/sprites/circle.svg");
    Square({0.2f, 0.2f}, {0.3f, 0.3f}, Color{0, 0, 1, 1}, 2);
    auto picture = Shoot();
    EXPECT_COLOR(*picture, Vector2(-3, 0), Red);
    // The square reaches 0.75 from its centre, while the circle's radius is 0.5 and this point is
    // about 0.92 away.
    EXPECT_COLOR(*picture, Vector2(0.65f, -0.65f), Red);  // the last square's corner, outside the circle
    EXPECT_COLOR(*picture, Vector2(-0.3f, 0), Green);
    EXPECT_COLOR(*picture, Vector2(0.2f, 0.2f), Blue);
    const RenderStats& stats = _system->renderer().stats();
    EXPECT_EQ(stats.drawCalls, 5);
    // The last square shares its picture with the first three, but joining their batch would draw
    // it beneath the circle, so it needs a batch of its own.
    EXPECT_EQ(stats.batches, 3) << "squares, circle, square";
}

TEST_F(RenderPixelTest, ATextureDroppedWhileItsDrawIsGatheredStillShowsThatDraw) {
    // Text pictures can be dropped mid-frame (the text cache makes room): what was gathered with one
    // reaches the backend before it goes.
    _system->AddOverlay([](Renderer& r) {
        // 64 pixels of four bytes, all 255, are opaque white. Clearing byte 2 of each pixel
        // removes the blue and leaves yellow.
        std::vector<uint8_t> yellow(8 * 8 * 4, 255);
        for (size_t i = 2; i < yellow.size(); i += 4) yellow[i] = 0;
        auto texture = r.CreateTexture(8, 8, yellow.data());
        r.DrawTexture(texture.get(), {10, 10, 40, 40}, Color::White());
        // The draw above was given only a raw pointer, so it has to reach the backend before the
        // texture is gone. The rectangle after it shows that drawing carries on normally.
        texture.reset();
        r.FillRect({100, 10, 40, 40}, Color{0, 0, 1, 1});
    });
    auto picture = Shoot();
    // Overlay rectangles and At(x, y) both use picture pixels here, not world units: (30, 30) is
    // the middle of a 40 pixel square that starts at 10.
    EXPECT_TRUE(Near(picture->At(30, 30), Yellow)) << render_testing::Describe(picture->At(30, 30));
    EXPECT_TRUE(Near(picture->At(120, 30), Blue));
}

TEST_F(RenderPixelTest, MissingSpriteReportsOnceAndDrawsMagenta) {
    LogCapture log;
    Texture2D::ClearCache();
    auto* sprite = Square({0, 0}, {2, 2}, Color::White());
    sprite->SetSpritePath("assets/sprites/no-such-picture.svg");
    auto picture = Shoot();
    // Further frames draw the same missing picture, and the report must not be repeated.
    Step(3);
    EXPECT_EQ(log.Count("assets/sprites/no-such-picture.svg"), 1) << log.Text();
    Color32 got = At(*picture, {0.1f, 0.1f});
    // Bounds per channel instead of one exact colour: strong red and blue with hardly any green.
    EXPECT_GT(got.r, 100);
    EXPECT_LT(got.g, 40);
    EXPECT_GT(got.b, 100);
}

TEST_F(RenderPixelTest, MalformedSvgReportsTheFileAndTheFault) {
    LogCapture log;
    Texture2D::ClearCache();
    auto path = std::filesystem::temp_directory_path() / "render_test_broken.svg";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the sprite is given the path.
    std::ofstream(path) << "this is not a picture";
    auto* sprite = Square({0, 0}, {2, 2}, Color::White());
    sprite->SetSpritePath(path.string());
    auto picture = Shoot();
    // Removed only after the frame, so that the file is still there whenever the picture is read.
    std::filesystem::remove(path);
    EXPECT_EQ(log.Count(path.string()), 1) << log.Text();
    EXPECT_TRUE(log.Contains("no complete <svg> element"));
    EXPECT_GT(At(*picture, {0, 0}).r, 100);
}

TEST_F(RenderPixelTest, SvgIsRasterisedPerSizeBucketAndCached) {
    Texture2D::ClearCache();
    auto* sprite = Square({0, 0}, {1, 1}, Color::White());
    sprite->SetSpritePath("assets/sprites/circle.svg");
    Step(3);
    // The cache count is not reached through the general renderer type, so this cast relies on the
    // fixture running the SDL backend.
    auto& sdl = static_cast<SdlRenderer&>(_system->renderer());
    // A baseline rather than a fixed number: the checks below look only at what each change of
    // size adds.
    size_t afterSmall = sdl.CachedTextureCount();
    sprite->SetSize({8, 8});  // about eight times larger on screen: a new bucket
    Step(2);
    // One more and not the same number, so the small picture stays cached beside the large one.
    EXPECT_EQ(sdl.CachedTextureCount(), afterSmall + 1);
    sprite->SetSize({8.2f, 8.2f});  // same bucket
    Step();
    EXPECT_EQ(sdl.CachedTextureCount(), afterSmall + 1);
}

TEST_F(RenderPixelTest, DebugLinesShowOnlyWithTheDebugView) {
    // Lines are refused when they are added, not when they are drawn, so the line has to be added
    // again once the view is on.
    DebugDraw::Line({-4, 4, 0}, {4, 4, 0}, Color::Red());  // off: dropped
    EXPECT_TRUE(DebugDraw::Lines().empty());
    SDL_Event f3{};
    f3.type = SDL_KEYDOWN;
    f3.key.keysym.sym = SDLK_F3;
    EXPECT_TRUE(_system->HandleEvent(f3));
    EXPECT_TRUE(_system->debugView());
    DebugDraw::Line({-4, 4, 0}, {4, 4, 0}, Color::Red());
    auto picture = Shoot();
    EXPECT_COLOR(*picture, Vector2(0, 4), Red);
    EXPECT_TRUE(DebugDraw::Lines().empty()) << "collected lines last one frame";
    // The same key switches the view off again.
    _system->HandleEvent(f3);
    EXPECT_FALSE(_system->debugView());
}

TEST_F(RenderPixelTest, OverlaysDrawAfterTheWorldInTheirOrder) {
    // Even sorting order 100 stays below the overlays, since world sorting does not reach them.
    Square({0, 0}, {10, 10}, Color::Red(), 100);
    std::vector<int> calls;
    _system->AddOverlay([&](Renderer& r) {
        calls.push_back(2);
        r.FillRect({0, 0, 20, 20}, Color{0, 1, 0, 1});
    }, 5);
    // Registered second but with the lower order, so it must run first. The returned id is what
    // removes it later.
    int first = _system->AddOverlay([&](Renderer&) { calls.push_back(1); }, 1);
    auto picture = Shoot();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Near(picture->At(5, 5), Green));
    _system->RemoveOverlay(first);
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST_F(RenderPixelTest, OffscreenRenderersAreCulled) {
    Square({0, 0}, {1, 1}, Color::Red());
    Square({50, 0}, {1, 1}, Color::Red());
    Step();
    // The square at x = 50 is out of view and must not be counted as drawn.
    EXPECT_EQ(_system->lastDrawnCount(), 1);
}

}  // namespace
