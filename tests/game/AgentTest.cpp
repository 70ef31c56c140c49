// The creature base: the 6-second stun, the stop at death and the curved wander around its anchor.
#include <gtest/gtest.h>

#include <cmath>

#include "AgentSceneFixture.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Utilities/Util.h"

namespace game_tests {
namespace {

using engine::Vector2;

Vector2 PositionOf(engine::GameObject* object) {
    engine::Vector3 p = object->transform().position();
    return {p.x, p.y};
}

class StunTest : public AgentSceneFixture {
protected:
    void SetUp() override {
        Open("Field");
        Step();
        _gnat = Spawn("Gnat", {4, 4});
        _stats = StatsOf(_gnat);
        _agent = _gnat->GetComponent<Agents::AgentBase>();
        _stats->Stunned.Add([this] { ++_stuns; });
        Step();
    }
    /// Steps until the stun flag goes off; the game time it went off.
    float RunUntilStunEnds(float limitSeconds = 10.0f) {
        for (int i = 0; i < static_cast<int>(limitSeconds * 60) && _stats->IsStunned(); ++i) Step();
        return Now();
    }

    engine::GameObject* _gnat = nullptr;
    Agents::AgentStats* _stats = nullptr;
    Agents::AgentBase* _agent = nullptr;
    int _stuns = 0;
};

TEST_F(StunTest, LastsSixSecondsOfGameTimeAndASecondStunChangesNothing) {
    ASSERT_TRUE(_agent->IsRunning(_agent->WanderHandle()));
    float start = Now();
    _stats->SetStunned(true);
    // Only the stun routine is left, and the agent is halted.
    EXPECT_EQ(_agent->RunningRoutineCount(), 1);
    EXPECT_FALSE(_agent->IsRunning(_agent->WanderHandle()));
    EXPECT_TRUE(_agent->AiAgent()->isStopped);

    Simulate(3.0f);
    _stats->SetStunned(true);
    EXPECT_EQ(_stuns, 1) << "a stun while stunned raised the event again";

    float end = RunUntilStunEnds();
    EXPECT_GE(end - start, 6.0f);
    EXPECT_LT(end - start, 6.0f + 1.5f / 60.0f) << "the second stun lengthened the first";
    // The behaviour starts over: a new wander, the agent moving again.
    EXPECT_FALSE(_agent->AiAgent()->isStopped);
    EXPECT_TRUE(_agent->IsRunning(_agent->WanderHandle()));
}

TEST_F(StunTest, DeathDuringAStunEndsItForGood) {
    _stats->SetStunned(true);
    Simulate(2.0f);
    _stats->SetHealth(0.0f);
    EXPECT_FALSE(_stats->IsStunned());
    EXPECT_EQ(_agent->RunningRoutineCount(), 0);
    Simulate(6.0f);
    EXPECT_EQ(_agent->RunningRoutineCount(), 0) << "a dead creature came back when its stun ran out";
    EXPECT_TRUE(_agent->AiAgent()->isStopped);
}

TEST_F(StunTest, ClearingTheFlagRaisesNothingAndTheStunStillRunsItsCourse) {
    float start = Now();
    _stats->SetStunned(true);
    Simulate(1.0f);
    _stats->SetStunned(false);
    EXPECT_FALSE(_stats->IsStunned());
    EXPECT_TRUE(_agent->AiAgent()->isStopped);
    while (_agent->AiAgent()->isStopped && Now() - start < 10.0f) Step();
    EXPECT_GE(Now() - start, 6.0f);
    EXPECT_TRUE(_agent->IsRunning(_agent->WanderHandle()));
    EXPECT_EQ(_stuns, 1);
}

TEST_F(StunTest, ADeadCreatureIsNotBroughtBackByAStun) {
    _stats->SetHealth(0.0f);
    _stats->SetStunned(true);  // a trap line laid under the body
    EXPECT_FALSE(_stats->IsStunned());
    Simulate(7.0f);
    EXPECT_EQ(_agent->RunningRoutineCount(), 0);
}

TEST_F(StunTest, ACreatureStaysRegisteredAfterDeathUntilItIsDestroyed) {
    int removed = 0;
    Registry().OnRemove.Add([&](Agents::AgentBase*) { ++removed; });
    _stats->SetHealth(0.0f);
    Step();
    EXPECT_EQ(Registry().All().size(), 1u);
    engine::Destroy(_gnat);
    Step();
    EXPECT_TRUE(Registry().All().empty());
    EXPECT_EQ(removed, 1);
}

class WanderTest : public AgentSceneFixture {
protected:
    void SetUp() override {
        Open("Pasture");
        Step(2);  // the mesh bakes in the background and is in place the frame after
    }
};

TEST_F(WanderTest, TheFirstLegHeadsWhereTheDrawGoesAndTheNextComesBackToTheAnchor) {
    // The first draw of a new wander is its heading.
    engine::Random::State state = engine::Random::GetState();
    float heading = engine::Random::Range(0.0f, 360.0f);
    engine::Random::SetState(state);

    engine::GameObject* drifter = Spawn("Drifter", {2, 3});
    ASSERT_TRUE(drifter->GetComponent<engine::NavMeshAgent>()->isOnNavMesh());
    // The wander starts with the creature, before the frame's physics steps: a straight line along the
    // drawn heading, one move per step.
    Step();
    Vector2 moved = PositionOf(drifter) - Vector2(2, 3);
    Vector2 expected = Utilities::Util::GetVectorFromAngle(heading);
    ASSERT_GT(engine::Magnitude(moved), 0.0f);
    EXPECT_NEAR(moved.x / engine::Magnitude(moved), expected.x, 1e-3f);
    EXPECT_NEAR(moved.y / engine::Magnitude(moved), expected.y, 1e-3f);

    // A straight leg of one second at one unit per second, then half a second of rest...
    Simulate(1.25f);
    EXPECT_NEAR(engine::Magnitude(PositionOf(drifter) - Vector2(2, 3)), 1.0f, 0.05f);
    // ...and the second leg starts straight back toward the anchor, which it reaches.
    Simulate(1.5f);
    EXPECT_LT(engine::Magnitude(PositionOf(drifter) - Vector2(2, 3)), 0.05f);
}

TEST_F(WanderTest, ALegCurvesAtTheTurnRateInTheSenseItDraws) {
    // The draws of a new wander: its heading, the leg's length (2 s), then its sense (+1 above 0).
    engine::Random::State state = engine::Random::GetState();
    const float heading = engine::Random::Range(0.0f, 360.0f);
    engine::Random::Range(2.0f, 2.0f);
    const float sense = engine::Random::Range(-1.0f, 1.0f) > 0.0f ? 1.0f : -1.0f;
    engine::Random::SetState(state);

    // At one unit a second, turning 90 degrees a second: a half circle of radius 2 / pi in the 2-second
    // leg, which ends 4 / pi from where it began, a quarter turn off the first heading.
    engine::GameObject* circler = Spawn("Circler", {0, 0});
    Simulate(2.3f);  // the leg and a little of the rest after it
    const Vector2 moved = PositionOf(circler);
    const Vector2 across = Utilities::Util::GetVectorFromAngle(heading + sense * 90.0f) * (4.0f / engine::Mathf::PI);
    EXPECT_LT(engine::Magnitude(moved - across), 0.06f) << moved.x << ", " << moved.y;
}

TEST_F(WanderTest, TwoCreaturesStartingTogetherWanderApart) {
    engine::GameObject* a = Spawn("Drifter", {0, 0});
    engine::GameObject* b = Spawn("Drifter", {0, 0});
    Simulate(1.0f);
    EXPECT_GT(engine::Magnitude(PositionOf(a) - PositionOf(b)), 0.1f);
}

TEST_F(WanderTest, ALegOfLengthZeroStillMovesOnce) {
    engine::GameObject* twitch = Spawn("Twitch", {-3, 1});
    Step();
    float once = engine::Magnitude(PositionOf(twitch) - Vector2(-3, 1));
    EXPECT_NEAR(once, 0.02f, 1e-4f);
    // However many physics steps that frame ran, then the second's pause: no further move.
    Simulate(0.5f);
    EXPECT_NEAR(engine::Magnitude(PositionOf(twitch) - Vector2(-3, 1)), once, 1e-5f);
}

TEST_F(WanderTest, OffTheMeshTheWanderKeepsItsTimingButDoesNotMove) {
    engine::GameObject* drifter = Spawn("Drifter", {100, 100});
    Simulate(0.5f);
    EXPECT_EQ(PositionOf(drifter), Vector2(100, 100));
}

}  // namespace
}  // namespace game_tests
