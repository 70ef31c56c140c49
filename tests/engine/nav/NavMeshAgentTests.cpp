// Agents on a baked level: relative moves, path following, the stopped flag, stale paths, bad requests.
#include <cmath>

#include "NavSceneFixture.h"

using namespace engine;
using navtest::NavSceneTest;

namespace {

/// Walkable ground ends 0.5 (plus a voxel) inside the area's edge at +-25, and as far outside the box.
bool OnWalkableGround(Vector2 p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(ToVector3(p), hit, 0.01f);
}

}  // namespace

TEST_F(NavSceneTest, MoveIntoAWallSlidesAlongItAndStaysOnTheMesh) {
    MakeLevel();
    NavMeshAgent* agent = MakeAgent({-10, 0});
    // Straight into the box's west face and a little north: the agent slides north along the face.
    ASSERT_TRUE(agent->Move({8, 2, 0}));
    Vector2 p = XY(agent);
    EXPECT_NEAR(p.x, -4.5f, 0.25f);
    EXPECT_NEAR(p.y, 2.0f, 0.05f);
    EXPECT_TRUE(OnWalkableGround(p));
    // Into the area's south edge, also while stopped: the relative move still applies.
    agent->isStopped = true;
    ASSERT_TRUE(agent->Move({-1, -40, 0}));
    p = XY(agent);
    EXPECT_NEAR(p.y, -24.5f, 0.25f);
    EXPECT_NEAR(p.x, -5.5f, 0.3f);
    EXPECT_TRUE(OnWalkableGround(p));
}

TEST_F(NavSceneTest, SmallCurvingMovesStayOnTheMeshAlongEveryKindOfEdge) {
    // Walkers in the manner of wandering creatures, small steps on a slowly turning heading, sent against the
    // box, the circle and the area's edge, where most steps end in the polygon they began in and the rest
    // cross into the next one or are stopped by the boundary.
    MakeLevel();
    struct Walk {
        Vector2 start;
        float headingDegrees, turnDegrees, stepWorld;
    };
    const Walk walks[] = {
        {{-8, -1}, 0.0f, 0.4f, 0.03f},    // into the box's west face, turning north
        {{6, 6}, 45.0f, -0.3f, 0.05f},    // past the box's corner toward the circle
        {{12, 7}, 90.0f, 0.8f, 0.02f},    // round and into the circle
        {{20, -20}, -45.0f, 0.2f, 0.1f},  // into the area's south-east corner
        {{-24, 3}, 180.0f, 1.5f, 0.04f},  // along the west edge, circling
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(testing::Message() << "walk from (" << walk.start.x << ", " << walk.start.y << ")");
        NavMeshAgent* agent = MakeAgent(walk.start);
        float heading = walk.headingDegrees;
        int moved = 0;
        for (int i = 0; i < 600; ++i) {
            Vector2 before = XY(agent);
            Vector2 step = walk.stepWorld * Mathf::CosSin(heading * Mathf::Deg2Rad);
            ASSERT_TRUE(agent->Move({step.x, step.y, 0}));
            Vector2 after = XY(agent);
            ASSERT_TRUE(OnWalkableGround(after)) << "step " << i << " ends at (" << after.x << ", " << after.y << ")";
            // Detour clamps a slide onto the edge it meets, which can end a little past the step.
            EXPECT_LE(Magnitude(after - before), walk.stepWorld * 1.1f) << "step " << i;
            if (Magnitude(after - before) > 0.5f * walk.stepWorld) ++moved;
            heading += walk.turnDegrees;
        }
        EXPECT_GT(moved, 100) << "the walker should get somewhere before and after meeting the edge";
    }
}

TEST_F(NavSceneTest, RayFromAnAgentPressedAgainstTheEdgeHitsAtOnce) {
    // How a roll bounces: the agent stands on the boundary and casts outward.
    MakeLevel();
    NavMeshAgent* agent = MakeAgent({-10, -20});
    ASSERT_TRUE(agent->Move({0, -10, 0}));
    Vector3 at = agent->transform().position();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast(at, at + Vector3(0.3f, -0.2f, 0), hit));
    EXPECT_LT(Magnitude(ToVector2(hit.position - at)), 1e-3f);
    EXPECT_LT(Magnitude(ToVector2(hit.normal) - Vector2(0, 1)), 1e-3f);
    // Along the edge and away from it nothing is in the way.
    EXPECT_FALSE(NavMesh::Raycast(at, at + Vector3(0, 0.5f, 0), hit));
}

TEST_F(NavSceneTest, DebugPathsListTheRestOfEachPath) {
    MakeLevel();
    NavMeshAgent* agent = MakeAgent({-10, 0});
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    std::vector<NavMeshDebugEdge> segments;
    NavMeshAgent::DebugPaths(segments);
    ASSERT_EQ(static_cast<int>(segments.size()), agent->path().cornerCount() - 1);
    EXPECT_EQ(segments.back().b, Vector3(10, 0, 0));
    float length = 0;
    for (const auto& s : segments) length += Magnitude(s.b - s.a);
    EXPECT_NEAR(length, agent->remainingDistance(), 1e-3f);
}

TEST_F(NavSceneTest, MoveKeepsTheObjectsZ) {
    MakeLevel();
    NavMeshAgent* agent = MakeAgent({-10, 0});
    agent->transform().SetPosition({-10, 0, 2.5f});
    ASSERT_TRUE(agent->Move({1, 0, 7}));
    EXPECT_FLOAT_EQ(agent->transform().position().z, 2.5f);
    EXPECT_NEAR(agent->transform().position().x, -9.0f, 1e-4f);
}

TEST_F(NavSceneTest, AgentWalksAroundTheBoxAndStopsWithinItsStoppingDistance) {
    MakeLevel();
    NavMeshAgent* agent = MakeAgent({-10, 0});
    agent->speed = 4;
    agent->acceleration = 20;
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_GE(agent->path().cornerCount(), 3);
    float start = agent->remainingDistance();
    EXPECT_GT(start, 20.0f);  // around the box, longer than the straight 20
    Simulate(10);
    EXPECT_LE(Magnitude(XY(agent) - Vector2(10, 0)), 0.5f + 0.05f);
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance + 1e-3f);
    EXPECT_LT(Magnitude(ToVector2(agent->velocity)), 1e-3f);
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavSceneTest, AgentKeepsToItsSpeed) {
    MakeLevel();
    NavMeshAgent* agent = MakeAgent({-20, -20});
    agent->speed = 2;
    agent->acceleration = 1000;
    ASSERT_TRUE(agent->SetDestination({-20, 20, 0}));
    Simulate(1.0f);
    // One second at 2 units per second (the loop runs 50 physics steps a second).
    EXPECT_NEAR(XY(agent).y, -18.0f, 0.1f);
    EXPECT_NEAR(agent->velocity.y, 2.0f, 1e-3f);
}

TEST_F(NavSceneTest, StoppedAgentHaltsAndKeepsItsPath) {
    MakeLevel();
    NavMeshAgent* agent = MakeAgent({-20, -20});
    agent->acceleration = 1000;
    ASSERT_TRUE(agent->SetDestination({-20, 20, 0}));
    Simulate(0.5f);
    agent->isStopped = true;
    Step();  // the brake takes at most a step at this acceleration
    Vector2 held = XY(agent);
    float remaining = agent->remainingDistance();
    Simulate(1.0f);
    EXPECT_EQ(XY(agent), held);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), remaining);
    EXPECT_EQ(agent->path().corners().back(), Vector3(-20, 20, 0));
    // Resumed, it walks on to the same destination.
    agent->isStopped = false;
    Simulate(15.0f);
    EXPECT_LT(Magnitude(XY(agent) - Vector2(-20, 20)), 0.05f);
}

TEST_F(NavSceneTest, RebakeMakesTheOldPathStale) {
    NavMeshSurface* surface = MakeLevel();
    NavMeshAgent* agent = MakeAgent({-10, 0});
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    EXPECT_FALSE(agent->isPathStale());
    NavMeshBakeOperation bake = surface->BuildNavMeshAsync();
    // The old mesh is gone as soon as the bake starts.
    EXPECT_EQ(surface->mesh(), nullptr);
    EXPECT_TRUE(agent->isPathStale());
    EXPECT_FALSE(agent->isOnNavMesh());
    Step();  // the new mesh is installed as the next frame begins
    EXPECT_TRUE(bake.isDone());
    ASSERT_NE(surface->mesh(), nullptr);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->isPathStale());
    EXPECT_TRUE(agent->hasPath());
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    EXPECT_FALSE(agent->isPathStale());
}

TEST_F(NavSceneTest, DestinationNowhereNearTheMeshLeavesTheAgentWhereItIs) {
    MakeLevel();
    NavMeshAgent* agent = MakeAgent({-10, 0});
    ASSERT_TRUE(agent->SetDestination({-10, 10, 0}));
    EXPECT_FALSE(agent->SetDestination({500, 500, 0}));
    EXPECT_FALSE(agent->SetDestination({NAN, 0, 0}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    Simulate(1.0f);
    EXPECT_EQ(XY(agent), Vector2(-10, 0));
}

TEST_F(NavSceneTest, DestinationInsideAnObstacleEndsBesideIt) {
    MakeLevel();
    NavMeshAgent* agent = MakeAgent({-10, 0});
    // Nearer the box's west face than any other: the agent ends on the grown face, level with the target.
    ASSERT_TRUE(agent->SetDestination({-1, 0.5f, 0}));
    EXPECT_EQ(agent->path().status, NavMeshPathStatus::PathPartial);
    Simulate(5.0f);
    EXPECT_NEAR(XY(agent).x, -4.6f, 0.15f);
    EXPECT_NEAR(XY(agent).y, 0.5f, 0.05f);
}

TEST_F(NavSceneTest, AgentOffTheMeshStaysAndWaitsForOne) {
    NavMeshAgent* agent = MakeAgent({-10, 0});
    // No mesh yet: nothing moves, and the destination waits.
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->Move({1, 0, 0}));
    EXPECT_TRUE(agent->SetDestination({-10, 10, 0}));
    EXPECT_TRUE(agent->pathPending());
    Step(5);
    EXPECT_EQ(XY(agent), Vector2(-10, 0));
    MakeLevel();
    Step();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    // Far outside the level the agent is off the mesh for good.
    NavMeshAgent* lost = MakeAgent({200, 0}, "Lost");
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_FALSE(lost->Warp({300, 0, 0}));
    EXPECT_EQ(XY(lost), Vector2(200, 0));
    EXPECT_TRUE(lost->Warp({-20, -20, 0}));
    EXPECT_TRUE(lost->isOnNavMesh());
}

TEST_F(NavSceneTest, WrittenVelocityMovesTheAgentAndBrakes) {
    MakeLevel();
    NavMeshAgent* agent = MakeAgent({-20, -20});
    agent->acceleration = 10;
    agent->velocity = {5, 0, 0};
    Step(45);  // 5 -> 0 at 10 per second takes half a second and covers 1.25
    EXPECT_NEAR(XY(agent).x, -20 + 1.25f, 0.1f);
    EXPECT_EQ(agent->velocity, Vector3(0.0f));
}

TEST_F(NavSceneTest, AgentsStepInTheOrderTheyWereEnabled) {
    MakeLevel();
    NavMeshAgent* a = MakeAgent({-20, -20}, "A");
    NavMeshAgent* b = MakeAgent({-15, -20}, "B");
    NavMeshAgent* c = MakeAgent({-10, -20}, "C");
    ASSERT_EQ(NavMeshAgent::All().size(), 3u);
    EXPECT_EQ(NavMeshAgent::All()[0], a);
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_EQ(NavMeshAgent::All()[1], c);
    EXPECT_EQ(NavMeshAgent::All()[2], b);
}

TEST_F(NavSceneTest, UpdateRotationFacesTheWalk) {
    MakeLevel();
    NavMeshAgent* agent = MakeAgent({-20, -20});
    agent->updateRotation = true;
    ASSERT_TRUE(agent->SetDestination({-20, 0, 0}));
    Simulate(0.5f);
    EXPECT_NEAR(AngleZ(agent->transform().rotation()), 90.0f, 0.5f);
    NavMeshAgent* still = MakeAgent({-10, -20}, "Still");
    ASSERT_TRUE(still->SetDestination({-10, 0, 0}));
    Simulate(0.5f);
    EXPECT_EQ(still->transform().rotation(), Quaternion(1, 0, 0, 0));
    // With the up axis too, the object's up lies along the mesh's up and its forward along the walk.
    NavMeshAgent* tipped = MakeAgent({0, -20}, "Tipped");
    tipped->updateRotation = tipped->updateUpAxis = true;
    ASSERT_TRUE(tipped->SetDestination({10, -20, 0}));
    Simulate(0.5f);
    EXPECT_LT(Magnitude(tipped->transform().up() - Vector3(0, 0, -1)), 1e-3f);
    EXPECT_LT(Magnitude(tipped->transform().rotation() * Vector3(0, 0, 1) - Vector3(1, 0, 0)), 1e-3f);
}
