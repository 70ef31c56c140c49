// The bee: it chases a spider strictly inside its chase distance, halts for an instant within stinger range,
// stops when the spider gets away, and starts over after a stun.
#include <gtest/gtest.h>

#include "CreatureKindSceneFixture.h"
#include "game/Agents/BeeAgent.h"

namespace game_tests {
namespace {

using engine::Vector2;
using engine::Vector3;

// Bees stand at the origin unless told otherwise, so the spider's coordinates in these tests read
// directly as its offset from the bee.
class BeeTest : public CreatureKindSceneFixture {
protected:
    Agents::BeeAgent* SpawnBee(Vector2 at = {0, 0}, const std::string& name = "Bee") {
        return SpawnAs<Agents::BeeAgent>(name, at);
    }
};

TEST_F(BeeTest, ChasesOnlyASpiderStrictlyInsideItsChaseDistance) {
    struct Case {
        float distance;
        bool chases;
    };
    // The pair brackets the limit: exactly 4.0 must leave the bee idle and 3.9 must start the
    // chase, so a comparison that included the limit would fail the first case.
    for (Case c : {Case{4.0f, false}, Case{3.9f, true}}) {
        SCOPED_TRACE(testing::Message() << "spider at " << c.distance);
        Agents::BeeAgent* bee = SpawnBee({0, 0});
        PlaceSpider({c.distance, 0});
        Simulate(1.0f);
        Vector2 at = PositionOf(*bee);
        if (c.chases) {
            EXPECT_FLOAT_EQ(bee->AiAgent()->speed, bee->ChaseMoveSpeed()) << "the chase sets its own speed";
            // The bee began 3.9 away, so ending closer than 1.5 takes more than 2.4 units of
            // travel within the second.
            EXPECT_LT(Distance(at, {c.distance, 0}), 1.5f) << "the bee did not come after the spider";
        } else {
            EXPECT_FLOAT_EQ(bee->AiAgent()->speed, 1.0f) << "a chase started at the very edge";
            EXPECT_LT(Distance(at, {0, 0}), 0.01f);
        }
        // Both cases share one scene: without this clean-up the next bee would start beside the
        // old one, with the spider still near.
        engine::Destroy(&bee->gameObject());
        PlaceSpider({-13, -13});
        Step();
    }
}

TEST_F(BeeTest, WithinStingerRangeItHaltsAndAimsAgainEveryFifthOfASecond) {
    Agents::BeeAgent* bee = SpawnBee({0, 0});
    engine::NavMeshAgent* agent = bee->AiAgent();
    PlaceSpider({0.3f, 0});
    Step();
    // The chase set its destination, found the spider within reach and the sting halted the agent.
    EXPECT_TRUE(agent->isStopped);
    EXPECT_TRUE(engine::VectorsEqual(agent->destination(), Vector3(0.3f, 0, 0)));

    // A spider that keeps still inside the range gets a fresh destination 0.2 s and a frame later.
    PlaceSpider({0, 0.3f});
    float waited = StepUntil([&] { return engine::VectorsEqual(agent->destination(), Vector3(0, 0.3f, 0)); }, 1.0f);
    EXPECT_GE(waited, 0.2f - 1e-4f);
    // The destination changing is the visible sign of a new aim. The upper bound is about 0.242 s,
    // the 0.2 s wait plus two and a half frames of slack.
    EXPECT_LT(waited, 0.2f + 2.5f / 60.0f);
    EXPECT_TRUE(agent->isStopped) << "still in range: halted again";
}

TEST_F(BeeTest, ASpiderThatGetsAwayIsNotFollowedToItsLastPlace) {
    Agents::BeeAgent* bee = SpawnBee({0, 0});
    engine::NavMeshAgent* agent = bee->AiAgent();
    PlaceSpider({3, 0});
    Simulate(0.5f);
    ASSERT_FALSE(agent->isStopped) << "the bee is chasing";

    // Out of range during the chase's wait: one more destination update, then the chase ends.
    PlaceSpider({10, 8});
    // Longer than the 0.2 s wait between aims, so the pending update has run and the chase has
    // seen that the spider is gone.
    Simulate(0.3f);
    EXPECT_TRUE(engine::VectorsEqual(agent->destination(), Vector3(10, 8, 0)));
    EXPECT_TRUE(agent->isStopped);
    Vector2 stoppedAt = PositionOf(*bee);
    // The agent still holds (10, 8) as its destination and only the halt keeps it from walking
    // there, so the position is watched for another second.
    Simulate(1.0f);
    EXPECT_LT(Distance(PositionOf(*bee), stoppedAt), 0.05f) << "the bee walked on to the spider's last place";
}

TEST_F(BeeTest, AStunEndsTheChaseAndTheBeeChasesAgainSixSecondsLater) {
    Agents::BeeAgent* bee = SpawnBee({0, 0});
    engine::NavMeshAgent* agent = bee->AiAgent();
    PlaceSpider({3, 0});
    Simulate(0.3f);
    StatsOf(&bee->gameObject())->SetStunned(true);
    Vector2 stunnedAt = PositionOf(*bee);
    // No step runs between the stun and these checks: the chase has to end within the SetStunned
    // call itself.
    EXPECT_TRUE(agent->isStopped);
    EXPECT_EQ(bee->RunningRoutineCount(), 1) << "only the stun is left";

    // Still inside the six-second stun. The next second brings the total to 6.5, which leaves the
    // new chase about half a second to close in.
    Simulate(5.5f);
    EXPECT_LT(Distance(PositionOf(*bee), stunnedAt), 0.05f) << "a stunned bee moved";
    Simulate(1.0f);
    EXPECT_FALSE(agent->isStopped);
    EXPECT_LT(Distance(PositionOf(*bee), {3, 0}), 1.0f) << "after the stun the chase starts again";
}

TEST_F(BeeTest, TheChasePausesTheWanderAndANewOneStartsWhereTheChaseEnded) {
    Agents::BeeAgent* bee = SpawnBee({0, 0}, "WanderingBee");
    Step();
    // Kept to tell a new wander from the old one resumed: the handle read after the chase has to
    // differ from this one.
    engine::RoutineHandle firstWander = bee->WanderHandle();
    ASSERT_TRUE(bee->IsRunning(firstWander));
    PlaceSpider({2, 0});
    Simulate(0.5f);
    EXPECT_FALSE(bee->IsRunning(firstWander)) << "the wander went on during the chase";

    PlaceSpider({12, 12});
    Simulate(0.3f);
    EXPECT_NE(bee->WanderHandle(), firstWander);
    EXPECT_TRUE(bee->IsRunning(bee->WanderHandle()));
    // The chase ends somewhere within the 0.3 s, so the new wander may already have moved the bee
    // a little; 0.5 leaves room for that.
    EXPECT_LT(Distance(bee->SpawnPosition(), PositionOf(*bee)), 0.5f) << "the new wander is anchored where it stood";
}

TEST_F(BeeTest, WithoutASpiderTheBeeNeverLeavesItsIdleState) {
    Agents::BeeAgent* bee = SpawnBee({0, 0});
    Step();
    // Removed after the bee has started, so the bee must cope with a spider that vanishes during
    // play. Spider() must not be used after this.
    engine::Destroy(&Spider().gameObject());
    Simulate(1.0f);
    EXPECT_FLOAT_EQ(bee->AiAgent()->speed, 1.0f);
    EXPECT_LT(Distance(PositionOf(*bee), {0, 0}), 0.01f);
}

}  // namespace
}  // namespace game_tests
