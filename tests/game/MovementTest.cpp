// The spider walking and rolling on a baked level: Move input at the spider's speed, rolls that slow down,
// bounce off the mesh's edge and ignore Move, and what a roll needs.
#include <gtest/gtest.h>

#include "FieldValues.h"
#include "MovementSceneFixture.h"
#include "engine/core/Time.h"
#include "game/Controllers/Actions.h"

namespace {

using engine::Vector3;

class MovementTest : public game_tests::PlayerSceneFixture {
protected:
    void SetUp() override {
        PlayerSceneFixture::SetUp();
        Load("Field");  // a 20 x 10 mesh around the spawn point at the origin, baked a frame after the build
        RunUntilOnMesh();
    }
};

TEST_F(MovementTest, HoldingRightForOneSecondWalksSpeedUnitsAlongX) {
    ASSERT_EQ(Spider()->Speed(), 5.0f);
    Vector3 start = SpiderPosition();
    Press("<Keyboard>/d");
    Step(60);
    EXPECT_FLOAT_EQ(engine::Time::smoothDeltaTime, 1.0f / 60.0f) << "a steady 60 fps smooths to itself";
    Vector3 moved = SpiderPosition() - start;
    EXPECT_NEAR(moved.x, 5.0f, 0.01f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    // The agent's velocity is the frame's distance, not a per-second value.
    EXPECT_NEAR(Agent().velocity.x, 5.0f / 60.0f, 1e-5f);
    EXPECT_EQ(Spider()->transform().rotation(), engine::Quaternion(1, 0, 0, 0)) << "the agent never turns it";

    // Release: the walk stops where it is.
    Release("<Keyboard>/d");
    Step();
    Vector3 stopped = SpiderPosition();
    Step(10);
    EXPECT_NEAR(SpiderPosition().x, stopped.x, 1e-4f);
}

TEST_F(MovementTest, ARollSlowsToAStopInHalfASecondAndIgnoresMove) {
    int jumps = 0;
    Mover().OnJump().AddListener([&] { ++jumps; });
    Spider()->transform().SetPosition({-6, 0, 0});  // room to roll: nothing is hit
    Step();
    Vector3 start = SpiderPosition();

    // Right then Jump in one frame: the roll goes right.
    Press("<Keyboard>/d");
    Press("<Keyboard>/space");
    Step();
    ASSERT_EQ(jumps, 1);
    ASSERT_TRUE(Mover().IsRolling());
    // The first frame moved at the full starting speed, then slowed by 20 * 1/60.
    EXPECT_NEAR(SpiderPosition().x - start.x, 10.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(Mover().RollVelocity().x, 10.0f - 20.0f / 60.0f, 1e-4f);

    // Turning to up-left while rolling changes nothing, and a second Jump is ignored.
    Release("<Keyboard>/d");
    Release("<Keyboard>/space");
    Press("<Keyboard>/w");
    Press("<Keyboard>/a");
    Step();
    Press("<Keyboard>/space");
    Step(27);
    EXPECT_EQ(jumps, 1);
    ASSERT_TRUE(Mover().IsRolling()) << "29 frames into the roll";
    Step();
    EXPECT_FALSE(Mover().IsRolling()) << "the 30th frame brings it to rest";
    EXPECT_EQ(Mover().RollVelocity(), Vector3(0.0f));

    Vector3 rolled = SpiderPosition() - start;
    // Sum of (10 - k/3) / 60 for k = 0..29.
    EXPECT_NEAR(rolled.x, 2.5833f, 0.002f);
    EXPECT_NEAR(rolled.y, 0.0f, 1e-4f);

    // Walking again: up-left, still held.
    Vector3 before = SpiderPosition();
    Step();
    EXPECT_LT(SpiderPosition().x, before.x);
    EXPECT_GT(SpiderPosition().y, before.y);
}

TEST_F(MovementTest, ARollIntoTheMeshEdgeComesBackMirrored) {
    // The mesh ends 0.4 inside the surface's right side at x = 10.
    Spider()->transform().SetPosition({8.5f, -2, 0});
    Step();
    Press("<Keyboard>/d");
    Press("<Keyboard>/w");
    Press("<Keyboard>/space");
    Step();
    ASSERT_TRUE(Mover().IsRolling());
    Vector3 first = Mover().RollVelocity();
    ASSERT_GT(first.x, 0.0f);
    ASSERT_NEAR(first.x, first.y, 1e-4f);

    float furthest = SpiderPosition().x;
    for (int i = 0; i < 40 && Mover().IsRolling(); ++i) {
        Step();
        furthest = std::max(furthest, SpiderPosition().x);
    }
    EXPECT_FALSE(Mover().IsRolling());
    EXPECT_LE(furthest, 9.6f + 1e-3f) << "the roll stays on the mesh";
    // Reflected on the edge's normal (-1, 0): x turned back, y went on.
    EXPECT_LT(SpiderPosition().x, 9.2f);
    EXPECT_GT(SpiderPosition().y, -2.0f + 1.5f);
}

TEST_F(MovementTest, WithoutRollJumpDoesNothing) {
    int jumps = 0;
    Mover().OnJump().AddListener([&] { ++jumps; });
    Spider()->SetRoll(false);
    Press("<Keyboard>/space");
    Step();
    EXPECT_EQ(jumps, 0);
    EXPECT_FALSE(Mover().IsRolling());
}

TEST_F(MovementTest, JumpStandingStillRollsNowhereAndEndsNextFrame) {
    int jumps = 0;
    Mover().OnJump().AddListener([&] { ++jumps; });
    Vector3 start = SpiderPosition();
    Press("<Keyboard>/space");
    Step();
    EXPECT_EQ(jumps, 1) << "the roll sound plays all the same";
    EXPECT_FALSE(Mover().IsRolling()) << "a zero roll ends in its first frame";
    EXPECT_EQ(SpiderPosition(), start);
}

TEST_F(MovementTest, WithoutDecelerationOnlyCancelRollEndsARollAndStopsTheAgent) {
    game_tests::FieldValues endless;
    endless.write = {{"_rollDecelleration", 0.0f}};
    endless.Apply(Mover());
    Press("<Keyboard>/a");
    Step(5);
    Press("<Keyboard>/space");
    Step(120);  // bouncing between the mesh's edges all the while
    ASSERT_TRUE(Mover().IsRolling());
    EXPECT_NEAR(engine::Magnitude(Mover().RollVelocity()), 10.0f, 1e-3f);
    Mover().CancelRoll();
    EXPECT_FALSE(Mover().IsRolling());
    EXPECT_EQ(Mover().RollVelocity(), Vector3(0.0f));
    EXPECT_EQ(Agent().velocity, Vector3(0.0f));
}

TEST_F(MovementTest, TheFourActionsAreEnabledOneByOneAndStayEnabledAfterTheSpiderGoes) {
    Actions* actions = nullptr;
    {
        auto* scope = Engine().PersistentScene().FindObjectOfType<engine::di::LifetimeScope>(true);
        ASSERT_TRUE(scope && scope->Container());
        actions = &scope->Container()->Resolve<Actions>();
    }
    auto player = actions->Player();
    for (auto* action : {&player.Move(), &player.Attack(), &player.Pointer(), &player.Jump()})
        EXPECT_TRUE(action->enabled()) << action->name();
    EXPECT_FALSE(player.Draw().enabled()) << "not the whole map";
    size_t listeners = player.Jump().performed.Count();

    engine::DestroyImmediate(&Spider()->gameObject());
    EXPECT_EQ(player.Jump().performed.Count(), listeners - 1);
    EXPECT_TRUE(player.Jump().enabled());
    Press("<Keyboard>/space");
    Step();  // no handler left to reach a destroyed spider
}

}  // namespace
