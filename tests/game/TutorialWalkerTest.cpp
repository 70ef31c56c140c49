// The tutorial walker: its waypoints in order and round again, paused while stunned, one waypoint set again
// once reached, and a walker without a route standing still with an error.
#include <gtest/gtest.h>

#include "EnvironmentScenario.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/Agents/AgentStats.h"
#include "game/Agents/TutorialWaypointMover.h"

namespace {

using engine::Vector2;

class TutorialWalkerTest : public game_tests::EnvironmentScenario {
protected:
    Agents::TutorialWaypointMover& Walker() { return *Scene().FindObjectOfType<Agents::TutorialWaypointMover>(true); }
    Vector2 WalkerAt() {
        engine::Vector3 p = Walker().transform().position();
        return {p.x, p.y};
    }
    /// Steps until the walker's waypoint count passes `count`; false after `frames` frames.
    bool StepUntilPast(int count, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (Walker().CurrentWaypoint() > count) return true;
            Step();
        }
        return Walker().CurrentWaypoint() > count;
    }
};

TEST_F(TutorialWalkerTest, WalksItsWaypointsInOrderAndStartsAgainAfterTheLast) {
    Open("Route");  // waypoints (-6, 0), (6, 0), (0, 6); the walker starts at (0, -6)
    EXPECT_EQ(Walker().CurrentWaypoint(), -1);
    const Vector2 route[] = {{-6, 0}, {6, 0}, {0, 6}, {-6, 0}};
    // The first destination comes at its first step on the mesh; each next one once it has arrived.
    for (int leg = 0; leg < 4; ++leg) {
        ASSERT_TRUE(StepUntilPast(leg - 1, 600)) << "leg " << leg;
        EXPECT_EQ(Walker().CurrentWaypoint(), leg);
        ASSERT_TRUE(StepUntilPast(leg, 600)) << "leg " << leg;
        EXPECT_LE(engine::Magnitude(WalkerAt() - route[leg]), 0.25f) << "leg " << leg << " ends at its waypoint";
    }
}

TEST_F(TutorialWalkerTest, AStunHoldsTheRouteWhereItIs) {
    Open("Route");
    ASSERT_TRUE(StepUntilPast(-1, 120));
    Simulate(0.5f);
    int count = Walker().CurrentWaypoint();
    Walker().GetComponent<Agents::AgentStats>()->SetStunned(true);
    Simulate(0.3f);  // the stopped agent brakes to a halt
    Vector2 held = WalkerAt();
    Simulate(4.5f);
    EXPECT_EQ(Walker().CurrentWaypoint(), count);
    EXPECT_LE(engine::Magnitude(WalkerAt() - held), 0.05f);
    // After the stun it goes on to the same waypoint.
    Simulate(1.5f);
    EXPECT_EQ(Walker().CurrentWaypoint(), count);
    EXPECT_GT(engine::Magnitude(WalkerAt() - held), 0.5f);
}

TEST_F(TutorialWalkerTest, AStalePathSendsTheWalkerOnToTheNextWaypoint) {
    Open("Route");
    ASSERT_TRUE(StepUntilPast(-1, 120));
    Simulate(0.5f);  // under way to (-6, 0), far from it
    ASSERT_EQ(Walker().CurrentWaypoint(), 0);
    engine::NavMeshAgent& agent = *Walker().GetComponent<engine::NavMeshAgent>();
    ASSERT_GT(agent.remainingDistance(), agent.stoppingDistance);

    // The ground is baked again: the path was made on the mesh that went, so it is stale.
    auto* ground = Scene().FindObjectOfType<engine::NavMeshSurface>(true);
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(ground->BuildNavMesh());
    ASSERT_TRUE(agent.isPathStale());
    Step(2);  // one physics step
    EXPECT_EQ(Walker().CurrentWaypoint(), 1) << "on to the next waypoint, not planning again to this one";
    EXPECT_FALSE(agent.isPathStale());
    EXPECT_LE(engine::Magnitude(engine::ToVector2(agent.destination()) - Vector2(6, 0)), 0.01f);
}

TEST_F(TutorialWalkerTest, OneWaypointIsSetAgainEveryStepOnceReached) {
    Open("Lane");  // one waypoint at (4, -4), the walker at (-4, -4)
    ASSERT_TRUE(StepUntilPast(0, 600));
    EXPECT_LE(engine::Magnitude(WalkerAt() - Vector2(4, -4)), 0.25f);
    int count = Walker().CurrentWaypoint();
    Step(10);
    EXPECT_GE(Walker().CurrentWaypoint(), count + 5) << "within stopping distance it asks again each step";
    EXPECT_LE(engine::Magnitude(WalkerAt() - Vector2(4, -4)), 0.25f);
}

TEST_F(TutorialWalkerTest, AWalkerWithoutWaypointsStandsStillAndSaysSo) {
    engine::LogCapture log;
    Open("Loner");
    Simulate(1.0f);
    EXPECT_TRUE(log.Contains("no waypoints")) << log.Text();
    EXPECT_EQ(Walker().CurrentWaypoint(), -1);
    EXPECT_LE(engine::Magnitude(WalkerAt() - Vector2(0, -4)), 0.01f);
}

}  // namespace
