// Surfaces baking from the scene's colliders, in the background, awaited by routines.
#include "NavSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/ComponentRegistry.h"

using namespace engine;
using navtest::NavSceneTest;

namespace {

// More than two corners means that something blocked the straight line. A failed query is recorded
// as a test failure here, but the caller carries on with whatever corner count the path holds.
bool PathBends(Vector3 from, Vector3 to) {
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    return path.cornerCount() > 2;
}

/// Bakes its surface when it starts and records when the await came back.
class BakeOnStart : public Component {
public:
    // Has to be set before the first frame, because Start begins the bake through it.
    NavMeshSurface* surface = nullptr;
    // -1 means that the routine has not come back from its await.
    int resumedFrame = -1;
    bool meshWhenResumed = false;
    void Start() override { StartRoutine(Bake()); }
    Routine Bake() {
        // The routine is suspended here until the bake is done, so the two fields below are
        // written in the frame that completes it.
        co_await surface->BuildNavMeshAsync();
        resumedFrame = static_cast<int>(Time::frameCount);
        meshWhenResumed = surface->mesh() != nullptr;
    }
};

}  // namespace

TEST_F(NavSceneTest, SurfaceBakesAroundTheScenesColliders) {
    auto* box = Scene().CreateGameObject("Crate");
    box->transform().SetPosition({0, 0, 0});
    box->AddComponent<BoxCollider2D>()->SetSize({8, 8});
    auto* rock = Scene().CreateGameObject("Rock");
    rock->transform().SetPosition({12, 12, 0});
    rock->AddComponent<CircleCollider2D>()->SetRadius(3);
    auto* sensor = Scene().CreateGameObject("Sensor");
    sensor->transform().SetPosition({-12, 12, 0});
    auto* trigger = sensor->AddComponent<BoxCollider2D>();
    trigger->SetSize({8, 8});
    trigger->SetIsTrigger(true);
    // An agent's own collider moves with it and is no obstacle.
    auto* walker = Scene().CreateGameObject("Walker");
    walker->transform().SetPosition({12, -12, 0});
    walker->AddComponent<CircleCollider2D>()->SetRadius(3);
    // The walker has the same circle as the rock, so the agent component alone must keep it from
    // being carved out.
    walker->AddComponent<NavMeshAgent>();

    // No obstacle source is set, unlike in MakeLevel, so the bake has to gather the scene's
    // colliders itself.
    auto* surface = Scene().CreateGameObject("Ground")->AddComponent<NavMeshSurface>();
    surface->size = {50, 50};
    for (bool triggers : {false, true}) {
        surface->useTriggerColliders = triggers;
        ASSERT_TRUE(surface->BuildNavMesh().Ok());
        // Each of the four lines runs through the centre of one collider, so a bend shows exactly
        // whether that collider was carved. Only the sensor's answer may change with the flag.
        EXPECT_TRUE(PathBends({-10, 0, 0}, {10, 0, 0}));
        EXPECT_TRUE(PathBends({8, 12, 0}, {16, 12, 0}));
        EXPECT_FALSE(PathBends({8, -12, 0}, {16, -12, 0}));
        EXPECT_EQ(PathBends({-16, 12, 0}, {-8, 12, 0}), triggers);
    }
}

TEST_F(NavSceneTest, SurfaceAreaFollowsItsObject) {
    auto* object = Scene().CreateGameObject("Island");
    object->transform().SetPosition({100, 0, 0});
    auto* surface = object->AddComponent<NavMeshSurface>();
    surface->size = {10, 10};
    // The offset adds to the object's position: the area is centred on x = 105 and spans 100 to
    // 110.
    surface->center = {5, 0};
    ASSERT_TRUE(surface->BuildNavMesh().Ok());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({105, 0, 0}, hit, 0.01f));
    // An area that ignored the object's position would have ground here.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f));
    EXPECT_TRUE(NavMesh::Raycast({105, 0, 0}, {120, 0, 0}, hit));
    // The edge at 110 less a margin of 0.6.
    EXPECT_NEAR(hit.position.x, 109.4f, 0.15f);
}

TEST_F(NavSceneTest, SurfaceWithoutAreaLogsAndInstallsNothing) {
    // The capture is created before the bake so that it sees the error logged there.
    LogCapture log;
    auto* surface = Scene().CreateGameObject("Flat")->AddComponent<NavMeshSurface>();
    Status status = surface->BuildNavMesh();
    ASSERT_FALSE(status.Ok());
    // The message names the game object, so a scene with several surfaces shows which one failed.
    EXPECT_NE(status.ErrorMessage().find("'Flat'"), std::string::npos) << status.ErrorMessage();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(surface->mesh(), nullptr);
    EXPECT_EQ(NavMesh::installedCount(), 0);
}

TEST_F(NavSceneTest, AwaitedBakeCompletesInTheNextFrame) {
    NavMeshSurface* surface = MakeLevel();
    auto* baker = Scene().CreateGameObject("Baker")->AddComponent<BakeOnStart>();
    // Set after AddComponent but before the first Step, which is when Start reads it.
    baker->surface = surface;
    Step();  // Start runs: the bake begins and the old mesh goes
    EXPECT_EQ(surface->mesh(), nullptr);
    EXPECT_TRUE(surface->isBaking());
    EXPECT_EQ(baker->resumedFrame, -1);
    Step();
    EXPECT_FALSE(surface->isBaking());
    EXPECT_NE(surface->mesh(), nullptr);
    EXPECT_TRUE(baker->meshWhenResumed);
    // The fixture resets the clock, so the two steps are frames 0 and 1, and the await returns in
    // the second.
    EXPECT_EQ(baker->resumedFrame, 1);
}

TEST_F(NavSceneTest, SecondBakeSupersedesTheFirst) {
    NavMeshSurface* surface = MakeLevel();
    NavMeshBakeOperation first = surface->BuildNavMeshAsync();
    NavMeshBakeOperation second = surface->BuildNavMeshAsync();
    Step();
    // The superseded operation must finish too, or a routine awaiting it would never resume.
    EXPECT_TRUE(first.isDone());
    EXPECT_TRUE(second.isDone());
    // Only one of the two bakes may leave a mesh installed.
    EXPECT_EQ(NavMesh::installedCount(), 1);
    EXPECT_NE(surface->mesh(), nullptr);
}

TEST_F(NavSceneTest, DestroyedSurfaceTakesItsMeshAlong) {
    NavMeshSurface* surface = MakeLevel();
    NavMeshBakeOperation pending = surface->BuildNavMeshAsync();
    // The surface goes while its bake is still pending. The operation must finish all the same,
    // yet no mesh may be installed for an owner that is gone.
    Destroy(&surface->gameObject());
    Step();
    EXPECT_TRUE(pending.isDone());
    EXPECT_EQ(NavMesh::installedCount(), 0);
}

TEST_F(NavSceneTest, OtherSurfacesKeepTheirMeshesWhileOneBakes) {
    auto makeIsland = [&](const char* name, float x) {
        auto* object = Scene().CreateGameObject(name);
        object->transform().SetPosition({x, 0, 0});
        auto* surface = object->AddComponent<NavMeshSurface>();
        surface->size = {10, 10};
        EXPECT_TRUE(surface->BuildNavMesh().Ok());
        return surface;
    };
    // The islands span x = -25 to -15 and 15 to 25, with a gap of 30 between them.
    NavMeshSurface* west = makeIsland("West", -20);
    NavMeshSurface* east = makeIsland("East", 20);
    NavMeshPath path;
    // Queries answer on the mesh under the start; a path never jumps from one island to the other.
    ASSERT_TRUE(NavMesh::CalculatePath({-20, 0, 0}, {-18, 2, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // This fails outright instead of giving a partial path: the target is 35 away from the start's
    // mesh. Two islands within one mesh, by contrast, give a partial path.
    EXPECT_FALSE(NavMesh::CalculatePath({-20, 0, 0}, {20, 0, 0}, NavMesh::AllAreas, path));
    NavMeshBakeOperation bake = west->BuildNavMeshAsync();
    EXPECT_EQ(west->mesh(), nullptr);
    EXPECT_NE(east->mesh(), nullptr);
    // The start has lost the mesh beneath it, and the east mesh must not answer in its place.
    EXPECT_FALSE(NavMesh::CalculatePath({-20, 0, 0}, {-18, 2, 0}, NavMesh::AllAreas, path));
    EXPECT_TRUE(NavMesh::CalculatePath({20, 0, 0}, {22, 2, 0}, NavMesh::AllAreas, path));
    Step();
    EXPECT_TRUE(bake.isDone());
    EXPECT_TRUE(NavMesh::CalculatePath({-20, 0, 0}, {-18, 2, 0}, NavMesh::AllAreas, path));
}

TEST_F(NavSceneTest, ComponentsAreCreatableByName) {
    // Creating by name depends on this registration, so it comes before the lookups.
    RegisterNavComponents();
    for (const char* name : {"NavMeshSurface", "NavMeshAgent"}) {
        auto component = ComponentRegistry::Instance().Create(name);
        ASSERT_NE(component, nullptr) << name;
        // The type name must match the registered name, so that a component can be created again
        // from the name it reports.
        EXPECT_STREQ(component->TypeName(), name);
    }
}
