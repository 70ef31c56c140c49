// Creatures springing trap lines: a laid line under a creature stuns it and is used up; a half-laid line
// breaks only under a creature that stands still on the segment from its first end to its unplaced end.
#include <gtest/gtest.h>

#include "TrapSceneFixture.h"

namespace game_tests {
namespace {

using engine::Vector2;

class TrapActivationTest : public TrapSceneFixture {
protected:
    void SetUp() override { OpenTrapScene("Yard"); }
};

TEST_F(TrapActivationTest, ACreatureCrossingALaidLineIsStunnedAndUsesItUp) {
    DefaultNamespace::Trap* trap = LayTrap({-3, 0}, {3, 0});
    PlaceSpider({-8, -8});
    engine::GameObject* walker = SpawnWalker({0, -2});
    // Walks up 0.2 a step; its radius of 0.5 reaches the line from y = -0.5.
    for (float y = -2.0f; y < -0.55f; y += 0.2f) {
        Place(walker, {0, y});
        StepPhysics();
        ASSERT_TRUE(Exists(trap)) << "sprung too early at y = " << y;
    }
    EXPECT_EQ(_stuns, 0);
    Place(walker, {0, -0.45f});
    StepPhysics();
    EXPECT_EQ(_stuns, 1);
    EXPECT_TRUE(StatsOf(walker)->IsStunned());
    EXPECT_FALSE(Exists(trap));
    EXPECT_EQ(Traps().All().size(), 1u) << "the line placed in the scene is untouched";
}

TEST_F(TrapActivationTest, AHalfLaidLineBreaksOnlyUnderAStillCreatureAtItsFirstEnd) {
    PlaceSpider({0, 0});
    PressTrap();
    DefaultNamespace::Trap* trap = Controller().CurrentTrap();
    PlaceSpider({4, 0});
    StepPhysics();  // the drawn line now runs from (0, 0) to (4, 0)

    // Walking across the first end breaks nothing.
    engine::GameObject* walker = SpawnWalker({-1, 0});
    for (float x : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
        Place(walker, {x, 0});
        StepPhysics();
    }
    // Standing still on the drawn line, away from the first end, breaks nothing either.
    Place(walker, {2, 0});
    StepPhysics(3);
    ASSERT_TRUE(Exists(trap));
    ASSERT_EQ(Controller().CurrentTrap(), trap);

    // Standing still at the first end: the first step there moved it, the second breaks the line.
    Place(walker, {0.3f, 0});
    StepPhysics();
    ASSERT_TRUE(Exists(trap));
    StepPhysics();
    EXPECT_FALSE(Exists(trap));
    EXPECT_EQ(_stuns, 0);
    EXPECT_FALSE(StatsOf(walker)->IsStunned());

    // The broken line is forgotten: the next press starts a new one.
    EXPECT_EQ(Controller().CurrentTrap(), nullptr);
    PlaceSpider({5, 5});
    PressTrap();
    ASSERT_NE(Controller().CurrentTrap(), nullptr);
    EXPECT_EQ(Controller().CurrentTrap()->Start(), Vector2(5, 5));
    EXPECT_FALSE(Controller().CurrentTrap()->Deployed());
}

TEST_F(TrapActivationTest, OfTwoLinesUnderACreatureOnlyTheFirstInRegistryOrderSpringsPerStep) {
    DefaultNamespace::Trap* first = LayTrap({-2, 0}, {2, 0});
    DefaultNamespace::Trap* second = LayTrap({-2, 0.4f}, {2, 0.4f});
    PlaceSpider({-8, -8});
    SpawnWalker({0, 0.2f});
    StepPhysics();
    EXPECT_FALSE(Exists(first));
    EXPECT_TRUE(Exists(second));
    EXPECT_EQ(_stuns, 1);
    StepPhysics();
    EXPECT_FALSE(Exists(second));
    EXPECT_EQ(_stuns, 1) << "a stun while stunned raises nothing";
}

TEST_F(TrapActivationTest, ALineUsedUpByOneCreatureStunsNoOtherInTheSameStep) {
    // The used-up line stays listed until the frame ends; the second creature must not spring it again.
    LayTrap({-2, 0}, {2, 0});
    PlaceSpider({-8, -8});
    engine::GameObject* first = SpawnWalker({-1, 0});
    engine::GameObject* second = SpawnWalker({1, 0});
    StepPhysics();
    EXPECT_TRUE(StatsOf(first)->IsStunned());
    EXPECT_FALSE(StatsOf(second)->IsStunned());
    EXPECT_EQ(_stuns, 1);
}

TEST_F(TrapActivationTest, AStunnedCreatureUsesUpALineWithoutRestartingItsStun) {
    DefaultNamespace::Trap* trap = LayTrap({-2, 0}, {2, 0});
    PlaceSpider({-8, -8});
    engine::GameObject* walker = SpawnWalker({0, -3});
    Step();  // it starts, and follows its stun flag from then on
    StatsOf(walker)->SetStunned(true);
    float stunnedAt = Now();
    Simulate(3.0f);

    Place(walker, {0, 0});
    StepPhysics();
    EXPECT_FALSE(Exists(trap));
    EXPECT_EQ(_stuns, 1);

    // The first stun ends 6 seconds after it began, not 6 seconds after the line.
    while (Now() < stunnedAt + Agents::AgentBase::StunDurationSeconds + 0.1f) Step();
    EXPECT_FALSE(StatsOf(walker)->IsStunned());
}

TEST_F(TrapActivationTest, ADeadCreatureStillSpringsLines) {
    DefaultNamespace::Trap* trap = LayTrap({-2, 0}, {2, 0});
    PlaceSpider({-8, -8});
    engine::GameObject* walker = SpawnWalker({0, -3});
    StatsOf(walker)->SetHealth(0.0f);
    Place(walker, {0, 0});
    StepPhysics();
    EXPECT_FALSE(Exists(trap));
}

}  // namespace
}  // namespace game_tests
