// Camera conversions, the main camera, and the camera rig's follow and confinement.
#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraConfiner2D.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ConvexConfine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The base fixture is set up first because Engine() is needed to register the system.
        _system = std::make_unique<RenderSystem>(_renderer);
        Engine().AddSystem(_system.get());
    }
    void TearDown() override {
        // Unregistered before the base fixture tears down; the system itself is freed only with
        // the test object.
        Engine().RemoveSystem(_system.get());
        EngineFixture::TearDown();
    }
    // The camera sits at z -10 in world space, also under a parent, so points at z 0 have a depth
    // of 10.
    Camera* MakeCamera(const char* name, const char* tag = "Untagged", Transform* parent = nullptr) {
        GameObject* object = Scene().CreateGameObject(name, parent);
        object->SetTag(tag);
        object->transform().SetPosition({0, 0, -10});
        return object->AddComponent<Camera>();
    }

    // Declared before the system that is built on it, so it is destroyed after it.
    NullRenderer _renderer{400, 200};  // aspect 2
    std::unique_ptr<RenderSystem> _system;
};

// The tag wins over creation order, but only while that camera is enabled. Once the first camera
// is destroyed, the disabled tagged one does not count and main is null.
TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("a");
    Camera* tagged = MakeCamera("b", "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    DestroyImmediate(&first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    Camera* camera = MakeCamera("cam", "MainCamera");
    camera->SetOrthographicSize(5);
    camera->transform().SetPosition({3, 1, -10});
    Step();  // the render system publishes the output size
    ASSERT_EQ(Screen::width, 400);
    // 200 pixels high for 10 units: 20 pixels per unit, the camera's position at the centre.
    Vector3 s = camera->WorldToScreenPoint({4, 0, 0});
    // x is 200 + (4 - 3) * 20 = 220 and y is 100 + (0 - 1) * 20 = 80, so screen y grows upwards
    // from the bottom edge.
    EXPECT_NEAR(s.x, 220.0f, 1e-3f);
    EXPECT_NEAR(s.y, 80.0f, 1e-3f);
    EXPECT_NEAR(s.z, 10.0f, 1e-3f);
    // The top left pixel lies 200 left of and 100 above the centre: 10 units left, 5 up. The z
    // passed in is the distance from the camera, which leads back to world z 0.
    Vector3 w = camera->ScreenToWorldPoint({0, 200, 10});
    EXPECT_NEAR(w.x, 3 - 10.0f, 1e-3f);
    EXPECT_NEAR(w.y, 1 + 5.0f, 1e-3f);
    EXPECT_NEAR(w.z, 0.0f, 1e-3f);
}

TEST_F(CameraTest, TheSizeSpansTheShortSideSoAnUprightScreenShowsTheSameWorldAcross) {
    Camera* camera = MakeCamera("cam", "MainCamera");
    camera->SetOrthographicSize(5);
    // Landscape 400 x 200: 10 units high, 20 across. Upright 200 x 400: the same 10 units across, 20 high.
    CameraView wide = camera->View(400, 200);
    CameraView upright = camera->View(200, 400);
    EXPECT_FLOAT_EQ(wide.pixelsPerUnit, 20.0f);
    EXPECT_FLOAT_EQ(upright.pixelsPerUnit, 20.0f);
    // View is given its size, but HalfExtentsWorld takes none and relies on the output size
    // published during a frame.
    Step();
    EXPECT_NEAR(camera->HalfExtentsWorld().x, 10.0f, 1e-4f);
    EXPECT_NEAR(camera->HalfExtentsWorld().y, 5.0f, 1e-4f);
}

TEST_F(CameraTest, OrthographicSizeRefusesNonPositive) {
    Camera* camera = MakeCamera("cam");
    // Must exist before the refused call to catch its message.
    LogCapture log;
    camera->SetOrthographicSize(0.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
    EXPECT_EQ(log.Count("orthographic size 0 refused"), 1);
}

// Leaves the confiner without a shape and the rig without a target; each test sets what it needs
// before its first step.
class CameraRigTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // The rig as a template would hold it: rig root with the confiner, the camera on a child.
        GameObject* rig = Create("rig");
        _rig = rig->AddComponent<CameraRig>();
        _confiner = rig->AddComponent<CameraConfiner2D>();
        _camera = MakeCamera("cam", "MainCamera", &rig->transform());
        _camera->SetOrthographicSize(5);
        _target = Create("spider");
        // World bounds: a 40 x 20 box at the origin, as a collider of the scene.
        GameObject* world = Create("world");
        _bounds = world->AddComponent<BoxCollider2D>();
        _bounds->SetSize({40, 20});
        _bounds->SetIsTrigger(true);
    }
    // Borrowed from the scene, which owns the objects. A test that destroys one must not use its
    // pointer afterwards.
    CameraRig* _rig;
    CameraConfiner2D* _confiner;
    Camera* _camera;
    GameObject* _target;
    BoxCollider2D* _bounds;
};

TEST_F(CameraRigTest, FollowsItsTargetWithSmoothingAndSnapsToANewOne) {
    _rig->SetDampingSeconds(0.5f);
    _target->transform().SetPosition({2, 3, 0});
    _rig->SetFollow(&_target->transform());
    Step();
    EXPECT_NEAR(_camera->transform().position().x, 2.0f, 1e-4f) << "a new target is picked up at once";
    EXPECT_NEAR(_camera->transform().position().z, -10.0f, 1e-4f) << "the camera keeps its depth";
    // The gap is now 4 units, from x 2 to 6. One frame must close some of it, but less than 1
    // unit.
    _target->transform().SetPosition({6, 3, 0});
    Step();
    float x = _camera->transform().position().x;
    EXPECT_GT(x, 2.0f);
    EXPECT_LT(x, 3.0f) << "one frame closes only part of the gap";
    // Ten times the damping time, enough for the rest of the gap to shrink below the tolerance.
    Simulate(5.0f);
    EXPECT_NEAR(_camera->transform().position().x, 6.0f, 1e-2f);
}

TEST_F(CameraRigTest, ConfinerKeepsTheViewInsideTheWorld) {
    // Without damping the camera arrives in a single step, so each case shows the confined
    // position itself and not a point on the way.
    _rig->SetDampingSeconds(0.0f);
    _confiner->SetBoundingShape2D(_bounds);
    _rig->SetFollow(&_target->transform());
    // The world reaches 20 across and 10 up, the half view is 10 x 5, so the centre may move
    // within 10 and 5 of the origin. Each axis is held on its own: (3, 9) keeps x 3 and only y
    // drops to 5.
    struct Case {
        Vector2 target, expected;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{100, 0}, {10, 0}},     // half view 10 x 5: the centre stays 10 from the right edge
        {{-100, -100}, {-10, -5}},
        {{3, 4}, {3, 4}},
        {{3, 9}, {3, 5}},
    };
    for (const Case& c : cases) {
        _target->transform().SetPosition({c.target.x, c.target.y, 0});
        Step();
        Vector3 p = _camera->transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.target.x << ", " << c.target.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.target.x << ", " << c.target.y;
    }
}

TEST_F(CameraRigTest, AViewLargerThanTheWorldSettlesOnItsMiddle) {
    _rig->SetDampingSeconds(0.0f);
    // Half the world is now 5 x 3 against a half view of 10 x 5, so no position keeps the view
    // inside, and the box's middle at (50, 0) is expected though the target stays at the origin.
    _bounds->SetSize({10, 6});
    _bounds->transform().SetPosition({50, 0, 0});
    _confiner->SetBoundingShape2D(_bounds);
    _rig->SetFollow(&_target->transform());
    Step();
    EXPECT_NEAR(_camera->transform().position().x, 50.0f, 1e-2f);
    EXPECT_NEAR(_camera->transform().position().y, 0.0f, 1e-2f);
}

TEST_F(CameraRigTest, DestroyedBoundingShapeFallsBackToThePoints) {
    _rig->SetDampingSeconds(0.0f);
    // The same 40 x 20 rectangle as the collider, so the fallback gives the familiar limit: 20 -
    // 10 = 10.
    _confiner->SetPoints({{-20, -10}, {20, -10}, {20, 10}, {-20, 10}});
    _confiner->SetBoundingShape2D(_bounds);
    // The confiner still refers to this shape when the next step runs and has to notice that it is
    // gone.
    DestroyImmediate(&_bounds->gameObject());
    _target->transform().SetPosition({100, 0, 0});
    _rig->SetFollow(&_target->transform());
    Step();
    EXPECT_NEAR(_camera->transform().position().x, 10.0f, 1e-3f);
}

TEST(ConvexConfineTest, RotatedSquareConfinesToItsInset) {
    // A diamond of radius 10: an axis-aligned 2 x 2 view (half 1) fits while |x| + |y| <= 8.
    std::vector<Vector2> hull = ConvexHull({{10, 0}, {0, 10}, {-10, 0}, {0, -10}, {0, 0}});
    ASSERT_EQ(hull.size(), 4u);
    // |1| + |2| = 3 is within 8, so the point is left where it is.
    Vector2 inside = ConfineViewToConvex(hull, {1, 2}, {1, 1});
    EXPECT_NEAR(inside.x, 1, 1e-4f);
    // The nearest allowed centre is the tip of the shrunken diamond, (8, 0), where the view's
    // right corners at (9, 1) and (9, -1) just touch the edges.
    Vector2 pushed = ConfineViewToConvex(hull, {20, 0}, {1, 1});
    EXPECT_NEAR(pushed.x, 8, 1e-3f);
    EXPECT_NEAR(pushed.y, 0, 1e-3f);
}

}  // namespace
