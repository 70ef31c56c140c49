// Creatures cutting the silk line while it is drawn, and the cut itself: the armour silk takes one cut,
// a lost line fires the cut event at the cut's midpoint, and every cut by a creature costs the spider the
// creature's Damage and logs the spider's health.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrapSceneFixture.h"
#include "engine/core/Log.h"
#include "game/Managers/AbilityType.h"

namespace game_tests {
namespace {

using engine::Vector2;

class WireCutTest : public TrapSceneFixture {
protected:
    void SetUp() override {
        OpenTrapScene("Yard");
        Wire().OnLineCut().AddListener([this](Vector2 at) { _cuts.push_back(at); });
    }
    /// A line along y = 0 from x = 1 to x = 5, one point a unit, still being drawn. It keeps clear of the
    /// origin, where a new cutter's first test starts.
    void DrawStraightLine() {
        DrawAlong({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
        ASSERT_TRUE(Wire().IsDrawing());
        ASSERT_EQ(Wire().Points().size(), 5u);
    }
    std::vector<std::string> InfoLines(const engine::LogCapture& log) const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Info) lines.push_back(entry.message);
        return lines;
    }
    std::vector<Vector2> _cuts;
};

TEST_F(WireCutTest, ACreatureWalkingAcrossTheLineCutsItAndTheSpiderPaysItsDamage) {
    DrawStraightLine();
    engine::GameObject* cutter = Spawn("Cutter", {2.5f, -1});
    StepPhysics();  // its first test runs from (0, 0), short of the line
    ASSERT_TRUE(Wire().IsDrawing());

    engine::LogCapture log;
    Place(cutter, {2.5f, 1});
    StepPhysics();
    EXPECT_FALSE(Wire().IsDrawing());
    EXPECT_TRUE(Wire().Points().empty());
    ASSERT_EQ(_cuts.size(), 1u);
    EXPECT_EQ(_cuts[0], Vector2(2.5f, 0)) << "the midpoint of the creature's step";
    EXPECT_FLOAT_EQ(Spider().Health(), 8.0f) << "10 less the cutter's Damage of 2; no penalty set";
    EXPECT_EQ(InfoLines(log), std::vector<std::string>{"8"});

    // Drawing stays off until Draw is pressed again.
    Place(cutter, {2.5f, -1});
    StepPhysics(2);
    EXPECT_FALSE(Wire().IsDrawing());
    EXPECT_EQ(_cuts.size(), 1u);
}

TEST_F(WireCutTest, ACrossingOfOnlyTheNewestSegmentCutsNothing) {
    DrawStraightLine();
    engine::GameObject* cutter = Spawn("Cutter", {4.5f, -1});
    StepPhysics();
    Place(cutter, {4.5f, 1});
    StepPhysics();
    EXPECT_TRUE(Wire().IsDrawing());
    EXPECT_TRUE(_cuts.empty());
    EXPECT_FLOAT_EQ(Spider().Health(), 10.0f);
}

struct PenaltyCase {
    float penalty;
    float healthAfter;
    const char* logged;
};

class WireCutPenaltyTest : public WireCutTest, public ::testing::WithParamInterface<PenaltyCase> {};

TEST_P(WireCutPenaltyTest, TheCutPenaltyAppliesOnlyAboveZero) {
    Spider().SetRopeCutPenalty(GetParam().penalty);
    DrawStraightLine();
    engine::GameObject* cutter = Spawn("Cutter", {2.5f, -1});
    StepPhysics();
    engine::LogCapture log;
    Place(cutter, {2.5f, 1});
    StepPhysics();
    ASSERT_EQ(_cuts.size(), 1u);
    EXPECT_FLOAT_EQ(Spider().Health(), GetParam().healthAfter);
    // The log line holds the health after both the penalty and the creature's Damage.
    EXPECT_EQ(InfoLines(log), std::vector<std::string>{GetParam().logged});
}

INSTANTIATE_TEST_SUITE_P(Penalties, WireCutPenaltyTest,
                         ::testing::Values(PenaltyCase{0.0f, 8.0f, "8"}, PenaltyCase{-1.0f, 8.0f, "8"},
                                           PenaltyCase{1.5f, 6.5f, "6.5"}));

TEST_F(WireCutTest, TheArmourSilkTakesTheFirstCutAndTheNextStepCutsTheLine) {
    Spider().SetArmorRope(1.0f);
    ASSERT_EQ(Spider().AbilityType(), AbilityType::ArmorRope);
    DrawStraightLine();
    engine::LogCapture log;
    // Radius mode: the point (1, 0) lies within 0.5 of the creature.
    Spawn("Toucher", {1, 0.4f});
    StepPhysics();
    EXPECT_EQ(Spider().AbilityType(), AbilityType::None);
    EXPECT_TRUE(Wire().IsDrawing()) << "the armour took the cut";
    EXPECT_EQ(Wire().Points().size(), 5u);
    EXPECT_TRUE(_cuts.empty());
    EXPECT_FLOAT_EQ(Spider().Health(), 9.0f) << "the spider pays for the armoured cut too";

    StepPhysics();
    EXPECT_FALSE(Wire().IsDrawing());
    ASSERT_EQ(_cuts.size(), 1u);
    EXPECT_FLOAT_EQ(Spider().Health(), 8.0f);
    EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"9", "8"}));
}

TEST_F(WireCutTest, InRadiusModeAPointExactlyAtTheRadiusIsTouchedAndTheCutRunsThroughIt) {
    DrawStraightLine();
    // (2, 0) is exactly 0.5 from the creature; the cut runs from (2, -0.5) through it to (2, 0.5), so its
    // midpoint is the touched point itself.
    Spawn("Toucher", {2, 0.5f});
    StepPhysics();
    EXPECT_FALSE(Wire().IsDrawing());
    ASSERT_EQ(_cuts.size(), 1u);
    EXPECT_EQ(_cuts[0], Vector2(2, 0));
}

TEST_F(WireCutTest, ACreatureWithoutDamageCutsWithoutHurtingAndTheHealthIsLoggedAllTheSame) {
    DrawStraightLine();
    engine::GameObject* toucher = Spawn("Toucher", {8, 8});
    StatsOf(toucher)->SetDamage(0.0f);
    StepPhysics();
    engine::LogCapture log;
    Place(toucher, {3, 0.2f});
    StepPhysics();
    ASSERT_EQ(_cuts.size(), 1u);
    EXPECT_FLOAT_EQ(Spider().Health(), 10.0f);
    EXPECT_EQ(InfoLines(log), std::vector<std::string>{"10"});
}

TEST_F(WireCutTest, NothingIsCutWhileTheSpiderIsNotDrawing) {
    engine::GameObject* cutter = Spawn("Cutter", {1.5f, -1});
    Spawn("Toucher", {0, 0});
    StepPhysics();
    Place(cutter, {1.5f, 1});
    StepPhysics(2);
    EXPECT_TRUE(_cuts.empty());
    EXPECT_FLOAT_EQ(Spider().Health(), 10.0f);
}

// The line's own tests, on a line laid by hand.
TEST_F(WireCutTest, TheLineTestsReadOnlyTheStoredPointsAndLeaveTheNewestSegmentOut) {
    DrawStraightLine();
    WireComponent& wire = Wire();
    // Crossing the oldest segment, touching an end, lying along it, and crossing only the newest one.
    EXPECT_TRUE(wire.DoesIntersectWire({1.5f, -1}, {1.5f, 1}));
    EXPECT_TRUE(wire.DoesIntersectWire({3, -1}, {3, 0}));
    EXPECT_TRUE(wire.DoesIntersectWire({0, 0}, {1.5f, 0})) << "an overlapping track counts";
    EXPECT_FALSE(wire.DoesIntersectWire({4.5f, -1}, {4.5f, 1}));

    Vector2 touched{9, 9};
    EXPECT_TRUE(wire.IsCircleOverlappingWire({1.2f, 0.1f}, 1.5f, touched));
    EXPECT_EQ(touched, Vector2(1, 0)) << "the oldest point within reach";
    // Across a segment midway between two points, reaching neither.
    EXPECT_FALSE(wire.IsCircleOverlappingWire({1.5f, 0}, 0.4f, touched));
    EXPECT_EQ(touched, Vector2(0, 0));
}

}  // namespace
}  // namespace game_tests
