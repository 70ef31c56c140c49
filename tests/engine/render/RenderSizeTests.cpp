// Drawing at every output size the game accepts (320x240 to 7680x4320), and after the window is resized
// to the extremes. Large outputs mean large triangles of large textures and ground that reaches far past
// the screen: SDL's software renderer once read outside its textures there. ctest runs these on the
// renderer SDL picks and again on the software one.
#include "RenderTestSupport.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_testing::Near;
using render_testing::Picture;

namespace {

// Draws one fixed scene at many output sizes and probes the same world points in each. Open()
// creates the hidden display, then the render system on its renderer, then the camera and the
// scene; it has to run before any Shoot() or ExpectTheScene(). Probes go from world to pixel
// through the camera, so one table serves all sizes. The parameterised test opens a fresh display
// for each size, while the resize test keeps one open and changes its window.
const Color32 Red{255, 0, 0, 255};
const Color32 Lime{0, 255, 0, 255};
// The ground's colour, matching the 160 / 255 used in BuildScene(); it differs from the bright
// green of the picture's quadrant.
const Color32 Green{0, 160, 0, 255};
const Color32 Blue{0, 0, 255, 255};
const Color32 Yellow{255, 255, 0, 255};
// Shared by the scene and the probes, so both turn together when it changes.
constexpr float kTurnDegrees = 30.0f;

struct OutputSize {
    int width, height;
};
// GoogleTest finds this by argument lookup and prints a size as 320x240 instead of raw bytes. It
// must stay in the same namespace as OutputSize.
void PrintTo(const OutputSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class RenderSizeTest : public testing_support::EngineFixture, public testing::WithParamInterface<OutputSize> {
protected:
    // Not done in SetUp, because the resize test has no parameter and chooses its size itself.
    void Open(OutputSize size) {
        // Has to come before the display opens, as SDL reads the variable when video starts. The
        // final 0 keeps a driver that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto display = Display::Open({.title = "render size test", .widthPixels = size.width,
                                      .heightPixels = size.height, .vsync = false, .hidden = true,
                                      .captureFrames = true});
        ASSERT_TRUE(display.Ok()) << display.ErrorMessage();
        _display = std::move(display.Value());
        _system = std::make_unique<RenderSystem>(_display->renderer());
        Engine().AddSystem(_system.get());
        GameObject* cam = Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        _camera = cam->AddComponent<Camera>();
        // Half the view's height, so y runs from -5 to 5. At 4:3 the half width is about 6.67, and
        // the line probes at x = 6.5 are still just in view.
        _camera->SetOrthographicSize(5.0f);
        BuildScene();
    }
    // The order matters. The system is unregistered while it still exists, since the engine holds
    // only a raw pointer to it. The base teardown then runs with system and display alive, and the
    // display goes last because the system draws through its renderer. The null check covers a
    // display that failed to open.
    void TearDown() override {
        if (_system) Engine().RemoveSystem(_system.get());
        EngineFixture::TearDown();
        _system.reset();
        _display.reset();
    }

    SpriteRenderer* Sprite(const char* path, Vector2 at, Vector2 size, Color color, float degrees, int order) {
        GameObject* object = Create(path);
        object->transform().SetPosition({at.x, at.y, 0});
        object->transform().SetRotation(RotationZ(degrees));
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSpritePath(path);
        sprite->SetSize(size);
        sprite->SetColor(color);
        sprite->SetSortingOrder(order);
        return sprite;
    }

    // Opaque ground reaching far past the view, a turned picture of four coloured quadrants filling much of
    // it (large textured triangles of a large texture), a translucent disc and a line across everything.
    void BuildScene() {
        Sprite("assets/sprites/square.svg", {0, 0}, {60, 40}, Color{0, 160.0f / 255.0f, 0, 1}, 0, -10);
        Sprite("tests/engine/render/fixtures/quadrants.svg", {0, 0}, {8, 8}, Color::White(), kTurnDegrees, 0);
        // Alpha 0.99 makes the disc take the blending path, yet leaves it about 252 blue, close
        // enough to match plain blue.
        Sprite("assets/sprites/circle.svg", {-6, 3}, {1.5f, 1.5f}, Color{0, 0, 1, 0.99f}, 0, 1);
        auto* line = Create("line")->AddComponent<LineRenderer>();
        line->SetPositionCount(2);
        // Both ends lie far outside the view, so the line must be clipped at both sides.
        line->SetPosition(0, {-40, -3, 0});
        line->SetPosition(1, {40, -3, 0});
        line->SetStartWidth(0.4f);
        line->SetEndWidth(0.4f);
        line->SetStartColor(Color{0, 0, 1, 1});
        line->SetEndColor(Color{0, 0, 1, 1});
        line->SetSortingOrder(2);
    }

    // Reads the frame that Step() has just drawn, which relies on captureFrames being set in
    // Open().
    std::unique_ptr<Picture> Shoot() {
        Step();
        return render_testing::ReadLastFrame(*_system);
    }
    void ExpectTheScene(const Picture& picture, OutputSize size) {
        // A picture that is absent or of the wrong size ends the check here, before any pixel is
        // looked up.
        ASSERT_TRUE(picture.ok());
        ASSERT_EQ(picture.width(), size.width);
        ASSERT_EQ(picture.height(), size.height);
        // Turns a point given in the picture's own axes into the world: (-2, 2) at 30 degrees
        // becomes about (-2.73, 0.73). The picture reaches 4 units from its centre, so 3.8 is
        // inside and 4.4 is on the ground.
        auto turned = [](float x, float y) { return ToVector2(RotationZ(kTurnDegrees) * Vector3(x, y, 0)); };
        struct Probe {
            Vector2 world;
            Color32 expected;
            const char* what;
        } probes[] = {
            {turned(-2, 2), Red, "the picture's top-left quadrant"},
            {turned(2, 2), Lime, "its top-right quadrant"},
            {turned(-2, -2), Blue, "its bottom-left quadrant"},
            {turned(2, -2), Yellow, "its bottom-right quadrant"},
            {turned(3.8f, -3.8f), Yellow, "just inside its bottom-right corner"},
            {turned(0, 4.4f), Green, "the ground just above its top edge"},
            {{-5.5f, 4.2f}, Green, "the ground near the top-left corner"},
            {{5.5f, -4.5f}, Green, "the ground near the bottom-right corner"},
            {{-6, 3}, Blue, "the disc"},
            {{-6.5f, -3}, Blue, "the line, left"},
            {{6.5f, -3}, Blue, "the line, right"},
        };
        for (const Probe& p : probes) {
            Color32 got = render_testing::ColorAt(picture, *_camera, p.world);
            EXPECT_TRUE(Near(got, p.expected)) << p.what << " at " << size.width << "x" << size.height << " on "
                                               << _display->renderer().Name() << ": got "
                                               << render_testing::Describe(got);
        }
    }

    // Declared before the system so that it is destroyed after it, even without the explicit
    // resets.
    std::unique_ptr<Display> _display;
    std::unique_ptr<RenderSystem> _system;
    // Borrowed: the camera belongs to its game object.
    Camera* _camera = nullptr;
};

TEST_P(RenderSizeTest, DrawsTheSceneAtEverySizeTheGameAccepts) {
    Open(GetParam());
    Step();  // pictures rasterised for this size
    auto picture = Shoot();
    ExpectTheScene(*picture, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderSizeTest,
                         testing::Values(OutputSize{320, 240}, OutputSize{1280, 720}, OutputSize{2560, 1440},
                                         OutputSize{7680, 4320}),
                         [](const testing::TestParamInfo<OutputSize>& info) {
                             // Widths and heights joined by "x" give valid and unique test names.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A type of its own because GoogleTest does not allow TEST_F and TEST_P in one suite. GetParam()
// must not be called in its tests, as they have no parameter.
class RenderResizeTest : public RenderSizeTest {};

TEST_F(RenderResizeTest, AWindowResizedToEitherExtremeDrawsTheSceneAtItsNewSize) {
    Open({1280, 720});
    Step();
    // Six times larger in each direction, then down by 24 in width, which also changes the shape
    // from 16:9 to 4:3, and then up again. The same display and scene live through all three
    // steps.
    for (OutputSize size : {OutputSize{7680, 4320}, OutputSize{320, 240}, OutputSize{2560, 1440}}) {
        SDL_SetWindowSize(_display->window(), size.width, size.height);
        Step();  // the new size is seen at the start of a frame; pictures follow it
        auto picture = Shoot();
        ExpectTheScene(*picture, size);
    }
}

}  // namespace
