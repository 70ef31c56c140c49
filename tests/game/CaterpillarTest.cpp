// The caterpillar: it crawls straight away from a spider strictly inside its flee distance, and walks back
// home once it has strayed and the spider is at least two units beyond that.
#include <gtest/gtest.h>

#include "CreatureKindSceneFixture.h"
#include "game/Agents/CaterpillarAgent.h"

namespace game_tests {
namespace {

using engine::Vector2;
using engine::Vector3;

class CaterpillarTest : public CreatureKindSceneFixture {
protected:
    Agents::CaterpillarAgent* SpawnCaterpillar(Vector2 home) {
        Agents::CaterpillarAgent* caterpillar = SpawnAs<Agents::CaterpillarAgent>("Caterpillar", home);
        Step();  // it keeps as home where it stands when it starts
        return caterpillar;
    }
    /// Puts the caterpillar somewhere else without its knowing: its home stays.
    void Displace(Agents::CaterpillarAgent& caterpillar, Vector2 to) {
        ASSERT_TRUE(caterpillar.AiAgent()->Warp(Vector3(to.x, to.y, 0)));
    }
};

TEST_F(CaterpillarTest, FleesStraightAwayOnlyFromASpiderStrictlyInsideItsFleeDistance) {
    struct Case {
        float distance;
        Vector2 direction;  // from the caterpillar to the spider
        bool flees;
    };
    const Vector2 diagonal = engine::Normalized(Vector2(-1, -1));
    for (Case c : {Case{4.0f, {-1, 0}, false}, Case{3.5f, diagonal, true}}) {
        SCOPED_TRACE(testing::Message() << "spider at " << c.distance);
        Agents::CaterpillarAgent* caterpillar = SpawnCaterpillar({0, 0});
        PlaceSpider(c.direction * c.distance);
        Simulate(0.1f);
        Vector2 moved = PositionOf(*caterpillar);
        if (c.flees) {
            // 3 units per second for 0.1 s, straight away from the spider.
            EXPECT_NEAR(engine::Magnitude(moved), 0.3f, 0.04f);
            EXPECT_GT(glm::dot(engine::Normalized(moved), -c.direction), 0.999f) << "not straight away";
        } else {
            EXPECT_LT(engine::Magnitude(moved), 0.001f) << "it fled a spider at the very edge";
        }
        engine::Destroy(&caterpillar->gameObject());
        PlaceSpider({-13, -13});
        Step();
    }
}

TEST_F(CaterpillarTest, TheFlightEndsOnceTheSpiderIsFarEnough) {
    Agents::CaterpillarAgent* caterpillar = SpawnCaterpillar({0, 0});
    PlaceSpider({-2, 0});
    // From 2 to 4 units away at 3 units per second: about two thirds of a second.
    float fled = StepUntil([&] { return Distance(PositionOf(*caterpillar), {-2, 0}) >= 4.0f; }, 3.0f);
    EXPECT_NEAR(fled, 2.0f / 3.0f, 0.1f);
    Vector2 stoppedAt = PositionOf(*caterpillar);
    Simulate(0.5f);
    EXPECT_LT(Distance(PositionOf(*caterpillar), stoppedAt), 0.07f) << "it went on fleeing a spider out of range";
}

TEST_F(CaterpillarTest, WalksHomeOnceStrayedWithTheSpiderFarAway) {
    Agents::CaterpillarAgent* caterpillar = SpawnCaterpillar({1, 1});
    EXPECT_TRUE(engine::VectorsEqual(caterpillar->Home(), Vector2(1, 1)));
    Displace(*caterpillar, {5, 1});
    // 4 units at the agent's speed of 2: about two seconds.
    float walked = StepUntil([&] { return Distance(PositionOf(*caterpillar), {1, 1}) < 0.2f; }, 5.0f);
    EXPECT_LT(walked, 3.0f) << "it never came home";
    Step();
    EXPECT_TRUE(caterpillar->AiAgent()->isStopped) << "the walk home ends with the agent stopped";
}

TEST_F(CaterpillarTest, TheWalkHomeLetsTheWanderGoOn) {
    // Unlike the flight, the walk home is not a pause of the wander: the same wander runs through it, with
    // the anchor it started with (a restarted wander would anchor where the walk ended).
    auto* caterpillar = SpawnAs<Agents::CaterpillarAgent>("WanderingCaterpillar", {1, 1});
    Step();
    const engine::RoutineHandle wander = caterpillar->WanderHandle();
    ASSERT_TRUE(caterpillar->IsRunning(wander));
    const Vector2 anchor = caterpillar->SpawnPosition();
    Displace(*caterpillar, {6, 1});
    Simulate(0.5f);
    ASSERT_FALSE(caterpillar->AiAgent()->isStopped) << "walking home";
    EXPECT_TRUE(caterpillar->IsRunning(wander)) << "the walk home stopped the wander";
    float walked = StepUntil([&] { return caterpillar->AiAgent()->isStopped; }, 5.0f);
    EXPECT_LT(walked, 4.0f) << "it never came home";
    EXPECT_EQ(caterpillar->WanderHandle(), wander) << "a new wander started after the walk home";
    EXPECT_TRUE(caterpillar->IsRunning(wander));
    EXPECT_EQ(caterpillar->SpawnPosition(), anchor);
}

TEST_F(CaterpillarTest, ASpiderInTheBandBetweenFleeingAndReturningStartsNoWalkHomeButLetsOneGoOn) {
    // Flee distance 4, so the band is [4, 6): no flight, no new walk home.
    Agents::CaterpillarAgent* caterpillar = SpawnCaterpillar({0, 0});
    Displace(*caterpillar, {4, 0});
    PlaceSpider({4, 5});
    Simulate(1.0f);
    EXPECT_LT(Distance(PositionOf(*caterpillar), {4, 0}), 0.01f) << "a walk home started with the spider close";

    // Far away: the walk home starts; back in the band: it goes on.
    PlaceSpider({4, 12});
    Simulate(0.3f);
    PlaceSpider(PositionOf(*caterpillar) + Vector2(0, 5));
    float walked = StepUntil([&] { return Distance(PositionOf(*caterpillar), {0, 0}) < 0.2f; }, 4.0f);
    EXPECT_LT(walked, 3.0f) << "the spider in the band broke off the walk home";
}

TEST_F(CaterpillarTest, ASpiderComingCloseBreaksOffTheWalkHomeAndTheCaterpillarFlees) {
    Agents::CaterpillarAgent* caterpillar = SpawnCaterpillar({0, 0});
    Displace(*caterpillar, {6, 0});
    Simulate(0.3f);
    ASSERT_FALSE(caterpillar->AiAgent()->isStopped) << "walking home";
    Vector2 at = PositionOf(*caterpillar);
    PlaceSpider(at - Vector2(2, 0));  // between it and home
    Simulate(0.3f);
    EXPECT_TRUE(caterpillar->AiAgent()->isStopped);
    EXPECT_GT(PositionOf(*caterpillar).x, at.x + 0.5f) << "it did not turn away from the spider";
}

}  // namespace
}  // namespace game_tests
