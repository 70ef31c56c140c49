// The tether rope's points, length and budget in the yard, in its three modes: physics with the pull
// (Yard), a plain polyline with the pull (YardPlainPull) and a plain polyline without it (YardLoose).
// The fixture spider has MaxRope 10 and charges 0.5 per world unit, so it has 20 units of rope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "RopeSceneFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace game_tests {
namespace {

float Planar(engine::Vector3 a, engine::Vector3 b) {
    return engine::Magnitude(engine::ToVector2(b - a));
}

class RopePointsTest : public RopeSceneFixture {
protected:
    engine::LineRenderer& Line() {
        return *Spider().transform().Find("Tether")->gameObject().GetComponent<engine::LineRenderer>();
    }
    engine::ParticleSystem& Particles() {
        return *Spider().transform().Find("Overshoot")->gameObject().GetComponent<engine::ParticleSystem>();
    }
};

struct SampleCase {
    float distance;
    size_t points;  ///< the spawn point, the samples every 0.5 units short of the spider, then the spider
};

class RopeSampleTest : public RopePointsTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(RopeSampleTest, AStraightRopeIsTheSpawnPointThenSamplesEveryHalfUnitThenTheSpider) {
    Open("Yard");
    const SampleCase& c = GetParam();
    PlaceSpider(Spawn + Vector2(c.distance, 0.0f));

    const auto& points = TheRope().RopePoints();
    ASSERT_EQ(points.size(), c.points);
    Vector3 spawn(Spawn.x, Spawn.y, 0.0f);
    EXPECT_EQ(points[0].Position, spawn);
    EXPECT_TRUE(points[0].Fixed);
    if (c.points > 1) {
        EXPECT_EQ(points.back().Position, Spider().transform().position());
        EXPECT_TRUE(points.back().Fixed);
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            EXPECT_FALSE(points[i].Fixed) << i;
            EXPECT_NEAR(points[i].Position.x - Spawn.x, 0.5f * static_cast<float>(i), 1e-5f) << i;
        }
    }
    // The whole stretch is charged, and nothing else.
    EXPECT_FLOAT_EQ(Spider().Rope(), 10.0f - c.distance * 0.5f);
    EXPECT_FLOAT_EQ(TheRope().ChargedLength(), c.distance);
    EXPECT_EQ(TheRope().RopeSplinePoints().size(), points.size());
    EXPECT_EQ(Line().positionCount(), static_cast<int>(points.size()));
}

INSTANTIATE_TEST_SUITE_P(Distances, RopeSampleTest,
                         ::testing::Values(SampleCase{0.0f, 1}, SampleCase{1.0f, 3}, SampleCase{1.01f, 4},
                                           SampleCase{6.0f, 13}));

struct ModeCase {
    const char* scene;
    bool charged;  ///< Rope is written at all
};

class RopeModeTest : public RopePointsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RopeModeTest, TheBudgetIsTheMaximumLessTheWholeRopeTimesTheMultiplier) {
    const ModeCase& c = GetParam();
    Open(c.scene);
    // Spider().SetRope stands for a reward: a rope that writes Rope keeps the change on top of MaxRope.
    float before = Spider().Rope();
    Spider().SetRope(42.0f);
    float sense = CatchFromSpawn(PostA);
    Circle(PostA, 3.0f, BearingFrom(PostA), sense * 60.0f);
    ASSERT_EQ(TheRope().Targets().size(), 2u);

    if (!c.charged) {
        EXPECT_EQ(Spider().Rope(), 42.0f) << "a plain rope without the pull must leave the budget alone";
        return;
    }
    // Spawn point, the wrap points one radius out, then the spider: every link counts.
    const Rope::TargetKnot& knot = LastKnot();
    Vector3 centre(PostA.x, PostA.y, 0.0f);
    float length = Planar(Vector3(Spawn.x, Spawn.y, 0.0f), centre + knot.Directions.front());
    for (size_t j = 1; j < knot.Directions.size(); ++j)
        length += Planar(centre + knot.Directions[j - 1], centre + knot.Directions[j]);
    length += Planar(centre + knot.Directions.back(), Spider().transform().position());
    EXPECT_NEAR(TheRope().ChargedLength(), length, 1e-4f);
    EXPECT_NEAR(Spider().Rope(), std::max(10.0f + (42.0f - before) - length * 0.5f, 0.0f), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, RopeModeTest,
                         ::testing::Values(ModeCase{"Yard", true}, ModeCase{"YardPlainPull", true},
                                           ModeCase{"YardLoose", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

struct RopeChangeCase {
    const char* name;
    float change;  ///< added to Rope from outside the rope, as a stat change does
};

class RopeChangeTest : public RopePointsTest, public ::testing::WithParamInterface<RopeChangeCase> {};

TEST_P(RopeChangeTest, AChangeOfRopeFromOutsideStaysInTheBudgetUntilItIsSpent) {
    const RopeChangeCase& c = GetParam();
    Open("Yard");
    PlaceSpider(Spawn + Vector2(6.0f, 0.0f));
    ASSERT_FLOAT_EQ(Spider().Rope(), 7.0f);
    Spider().SetRope(Spider().Rope() + c.change);

    _game->Simulate(2.0f);
    EXPECT_FLOAT_EQ(Spider().Rope(), 7.0f + c.change) << "the change did not last";
    EXPECT_FLOAT_EQ(TheRope().SpareRope(), c.change);

    // Walking on spends it like the rest of the budget, and the pull starts only where the raised budget ends.
    float reach = (10.0f + c.change) / 0.5f;
    PlaceSpider(Spawn + Vector2(reach - 1.0f, 0.0f));
    EXPECT_NEAR(Spider().Rope(), 0.5f, 1e-4f);
    EXPECT_EQ(TheRope().Overshoot(), 0.0f);
    PlaceSpider(Spawn + Vector2(reach + 1.0f, 0.0f));
    EXPECT_EQ(Spider().Rope(), 0.0f);
    EXPECT_GT(TheRope().Overshoot(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Changes, RopeChangeTest,
                         ::testing::Values(RopeChangeCase{"Reward", 5.0f}, RopeChangeCase{"Penalty", -3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PullCase {
    const char* scene;
    bool pulls;
};

class RopePullTest : public RopePointsTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(RopePullTest, AnOverdrawnRopePullsTheSpiderBackTowardTheBudget) {
    const PullCase& c = GetParam();
    Open(c.scene);
    PlaceSpider({14.0f, 0.0f});  // 22 units out: 1 budget unit over
    if (c.pulls) {
        // 1 budget unit over on the first step; a second step in the same frames may already have pulled.
        EXPECT_GT(TheRope().Overshoot(), 0.5f);
        EXPECT_LE(TheRope().Overshoot(), 1.0f + 1e-4f);
        EXPECT_EQ(Spider().Rope(), 0.0f);
        EXPECT_FLOAT_EQ(Particles().emission.rateOverTime, TheRope().Overshoot());
    }
    _game->Simulate(2.0f);

    Vector2 at = SpiderPosition();
    EXPECT_NEAR(at.y, 0.0f, 1e-3f) << "pulled straight back toward the spawn point";
    if (!c.pulls) {
        EXPECT_FLOAT_EQ(at.x, 14.0f);
        EXPECT_EQ(TheRope().Overshoot(), 0.0f);
        EXPECT_EQ(Particles().emission.rateOverTime, 0.0f);
        return;
    }
    // The pull fades with the square of the overshoot: it settles just outside 20 units, never inside.
    EXPECT_LT(at.x, 12.6f);
    EXPECT_GT(at.x, 12.0f);
    EXPECT_LT(TheRope().Overshoot(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, RopePullTest,
                         ::testing::Values(PullCase{"Yard", true}, PullCase{"YardPlainPull", true},
                                           PullCase{"YardLoose", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(RopePointsTest, SimulatedPointsFollowTheRopePointsByCountAndAreDrawnFlat) {
    Open("Yard");
    PlaceSpider(Spawn + Vector2(6.0f, 0.0f));
    PlaceSpider(Spawn + Vector2(3.0f, 1.0f));  // fewer points: the surplus goes
    EXPECT_EQ(TheRope().RopeSplinePoints().size(), TheRope().RopePoints().size());
    PlaceSpider(Spawn + Vector2(9.0f, -2.0f));  // more: new ones join at their homes
    ASSERT_EQ(TheRope().RopeSplinePoints().size(), TheRope().RopePoints().size());
    // Held still, the rope settles on its rope points: the links' pull toward each other leaves each point
    // well within its half-unit sample spacing.
    _game->Simulate(1.0f);
    float worst = 0.0f;
    for (const auto& point : TheRope().RopeSplinePoints())
        worst = std::max(worst, engine::Magnitude(point.Position - point.Home));
    EXPECT_LT(worst, 0.15f);
    const auto& drawn = Line().positions();
    ASSERT_EQ(drawn.size(), TheRope().RopeSplinePoints().size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].z, 0.0f);
        EXPECT_EQ(engine::ToVector2(drawn[i]), TheRope().RopeSplinePoints()[i].Position);
    }
}


struct AnchorCase {
    const char* name;
    float maxRope;  ///< the budget once the rope is wound: enough, or a unit short of it
};

class RopeAnchorTest : public RopePointsTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RopeAnchorTest, TheDrawnRopeStartsOnTheSpawnPointWrapsOnThePostAndEndsOnTheSpider) {
    const AnchorCase& c = GetParam();
    Open("Yard");
    Spider().SetMaxRope(1000.0f);
    float sense = CatchFromSpawn(PostA);
    Circle(PostA, 3.0f, BearingFrom(PostA), sense * 420.0f);  // a full loop and part of a second
    ASSERT_EQ(TheRope().Targets().size(), 3u);
    if (c.maxRope > 0.0f) Spider().SetMaxRope(c.maxRope);
    else Spider().SetMaxRope(TheRope().ChargedLength() * 0.5f - 1.0f);
    for (int i = 0; i < 10; ++i) PhysicsStep();
    EXPECT_EQ(TheRope().Overshoot() > 0.0f, c.maxRope <= 0.0f) << "the rope is not " << c.name;

    const auto& drawn = TheRope().RopePointPositions();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_LE(Planar(drawn.front(), Vector3(Spawn.x, Spawn.y, 0.0f)), 0.05f);
    EXPECT_LE(Planar(drawn.back(), Spider().transform().position()), 0.1f);
    // Every wrap point of every loop is drawn on its layer's circle round the post.
    for (const auto& knot : TheRope().Targets()) {
        if (knot->Type != KnotType::Target) continue;
        float radius = knot->Metadata.Radius + 0.2f * static_cast<float>(knot->Index - 1);
        for (Vector3 direction : knot->Directions) {
            Vector3 wrap = Vector3(PostA.x, PostA.y, 0.0f) + direction * radius;
            float nearest = 1e9f;
            for (Vector3 p : drawn) nearest = std::min(nearest, Planar(p, wrap));
            EXPECT_LE(nearest, 0.1f) << "layer " << knot->Index;
        }
    }
    EXPECT_NEAR(DrawnLength(), TheRope().ChargedLength(), 0.05f * TheRope().ChargedLength());
}

INSTANTIATE_TEST_SUITE_P(Tension, RopeAnchorTest,
                         ::testing::Values(AnchorCase{"slack", 1000.0f}, AnchorCase{"taut", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RopePointsTest, WithNoBudgetAtAllTheSpiderIsHeldAtTheSpawnPoint) {
    Open("Yard");
    Spider().SetMaxRope(0.0f);
    PlaceSpider(Spawn + Vector2(3.0f, 2.0f));
    _game->Simulate(2.0f);
    ExpectNoNaN("with a zero budget");
    EXPECT_EQ(Spider().Rope(), 0.0f);
    EXPECT_LT(engine::Magnitude(SpiderPosition() - Spawn), 2.0f) << "the pull let the spider go";
    // Standing on the spawn point itself: a rope of no length, no direction to pull in.
    PlaceSpider(Spawn);
    _game->Simulate(0.5f);
    ExpectNoNaN("on the spawn point");
    EXPECT_LT(engine::Magnitude(SpiderPosition() - Spawn), 1e-4f);
}

TEST_F(RopePointsTest, ASpiderDestroyedWhilePulledBackLeavesNothingBehindBroken) {
    Open("Yard");
    PlaceSpider({14.0f, 0.0f});  // overdrawn: the pull is on
    ASSERT_GT(TheRope().Overshoot(), 0.0f);
    engine::Destroy(&Spider().gameObject());
    PhysicsStep();
    _game->Simulate(0.5f);
    ExpectNoNaN("after the spider went");
    EXPECT_EQ(Scene().FindObjectOfType<Rope>(true), nullptr);
}

}  // namespace
}  // namespace game_tests
