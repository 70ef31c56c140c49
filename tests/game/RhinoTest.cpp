// The rhino beetle: it aims at a spider strictly inside its attack distance, rushes along the aimed heading
// with a falling speed whatever the spider does meanwhile, rests, and charges again.
#include <gtest/gtest.h>

#include <cmath>

#include "CreatureKindSceneFixture.h"
#include "game/Agents/RhinoAgent.h"

namespace game_tests {
namespace {

using engine::Vector2;

// The fixture rhino keeps the class defaults: 6 units of reach, 1.2 s of aim, a 1.2 s rush from 8 units per
// second with a quadratic ease-out (about 3.2 units), 2 s of rest.
constexpr float kAim = 1.2f, kRush = 1.2f, kRest = 2.0f, kRushLength = 8.0f * 1.2f / 3.0f;

class RhinoTest : public CreatureKindSceneFixture {
protected:
    Agents::RhinoAgent* SpawnRhino(Vector2 at) { return SpawnAs<Agents::RhinoAgent>("Rhino", at); }
};

TEST_F(RhinoTest, ChargesInALineAlongTheLastAimAndIsNotTurnedByASpiderSteppingAside) {
    Agents::RhinoAgent* rhino = SpawnRhino({-6, 0});
    PlaceSpider({-1, 0});
    Step();
    EXPECT_TRUE(rhino->IsCharging());

    // Aiming: it stands still.
    Simulate(kAim - 0.1f);
    EXPECT_LT(Distance(PositionOf(*rhino), {-6, 0}), 0.01f) << "it moved while aiming";
    // The rush has begun once the aim is over; the spider steps aside at once.
    Simulate(0.2f);
    PlaceSpider({-3, 5});
    Simulate(kRush);
    Vector2 end = PositionOf(*rhino);
    EXPECT_NEAR(end.x - (-6.0f), kRushLength, 0.25f);
    EXPECT_NEAR(end.y, 0.0f, 0.01f) << "the rush turned after the spider";
}

TEST_F(RhinoTest, TheAimFollowsTheSpiderUntilTheRushStarts) {
    Agents::RhinoAgent* rhino = SpawnRhino({0, 0});
    PlaceSpider({4, 0});
    Simulate(0.5f);
    PlaceSpider({0, 4});  // a quarter turn; the aim turns toward it over the rest of the pre-delay
    Simulate(kAim);
    float heading = engine::AngleZ(rhino->TargetRotation());
    EXPECT_NEAR(heading, 90.0f, 1.0f);
    Simulate(kRush);
    Vector2 end = PositionOf(*rhino);
    EXPECT_GT(end.y, 2.5f);
    EXPECT_LT(std::fabs(end.x), 0.3f);
}

TEST_F(RhinoTest, ASpiderAtExactlyTheAttackDistanceIsNotCharged) {
    Agents::RhinoAgent* rhino = SpawnRhino({0, 0});
    PlaceSpider({6, 0});
    Simulate(3.0f);
    EXPECT_FALSE(rhino->IsCharging());
    EXPECT_LT(Distance(PositionOf(*rhino), {0, 0}), 0.01f);
}

TEST_F(RhinoTest, RestsAfterTheRushAndChargesAgainWhileTheSpiderStaysInReach) {
    Agents::RhinoAgent* rhino = SpawnRhino({-8, 0});
    PlaceSpider({-4, 0});
    Simulate(kAim + kRush + 0.1f);
    ASSERT_FALSE(rhino->IsCharging()) << "resting";
    Vector2 rested = PositionOf(*rhino);
    Simulate(kRest - 0.3f);
    EXPECT_LT(Distance(PositionOf(*rhino), rested), 0.01f) << "it moved while resting";

    // The second charge aims afresh at the spider, now behind it.
    PlaceSpider(rested - Vector2(3, 0));
    Simulate(0.4f);
    EXPECT_TRUE(rhino->IsCharging());
    Simulate(kAim + kRush);
    EXPECT_LT(PositionOf(*rhino).x, rested.x - 2.5f) << "the second rush did not head back at the spider";
}

TEST_F(RhinoTest, AStunEndsTheRushAtOnceAndTheRhinoStartsOverAfterwards) {
    Agents::RhinoAgent* rhino = SpawnRhino({-6, 0});
    PlaceSpider({-1, 0});
    Simulate(kAim + 0.2f);
    ASSERT_GT(PositionOf(*rhino).x, -5.9f) << "rushing";
    StatsOf(&rhino->gameObject())->SetStunned(true);
    EXPECT_FALSE(rhino->IsCharging());
    Vector2 stunnedAt = PositionOf(*rhino);
    Simulate(1.0f);
    EXPECT_LT(Distance(PositionOf(*rhino), stunnedAt), 0.01f) << "the rush went on pushing a stunned rhino";

    Simulate(5.2f);
    EXPECT_TRUE(rhino->IsCharging()) << "after the stun it charges the spider still in reach";
}

TEST_F(RhinoTest, DeathMidRushStopsItForGood) {
    Agents::RhinoAgent* rhino = SpawnRhino({-6, 0});
    PlaceSpider({-1, 0});
    Simulate(kAim + 0.2f);
    StatsOf(&rhino->gameObject())->SetHealth(0.0f);
    Vector2 diedAt = PositionOf(*rhino);
    Simulate(4.0f);
    EXPECT_FALSE(rhino->IsCharging());
    EXPECT_LT(Distance(PositionOf(*rhino), diedAt), 0.01f);
}

}  // namespace
}  // namespace game_tests
