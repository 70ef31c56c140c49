// The silk line played through input: Shift held while the spider walks, rings, stops and releases.
#include <gtest/gtest.h>

#include "WireSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/render/DebugDraw.h"

namespace {

using engine::Vector2;
using wire_testing::WireSceneFixture;

class WireDrawingTest : public WireSceneFixture {
protected:
    void SetUp() override {
        WireSceneFixture::SetUp();
        Load();
    }
};

// A 3 x 3 square walked corner to corner in steps of one unit, back to where it began.
const std::vector<Vector2> Square = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3},
                                     {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}};

TEST_F(WireDrawingTest, WalkingASquareClosesARingAndTheLineRestartsEmpty) {
    PressDraw();
    WalkAlong(Square);
    ASSERT_EQ(_wire->Points().size(), Square.size()) << "no crossing before the spider comes back down";
    EXPECT_FLOAT_EQ(_wire->DrawDistance(), 11.0f);
    EXPECT_EQ(_wire->LineRenderer()->positionCount(), 12);

    // The newest segment (0,1)-(0,0), stretched to (0,-0.7), meets the oldest one, (0,0)-(1,0): the ring
    // runs from that segment's far end to the third-newest point.
    WalkTo({0, 0});
    ASSERT_EQ(_wire->Rings().size(), 1u);
    std::vector<Vector2> expected(Square.begin() + 1, Square.begin() + 11);
    EXPECT_EQ(_wire->Rings()[0], expected);
    EXPECT_TRUE(_wire->IsDrawing()) << "closing a ring keeps drawing";
    EXPECT_LE(_wire->Points().size(), 1u) << "the line restarts empty (a second step may already lay its start)";
    EXPECT_EQ(_wire->DrawDistance(), 0.0f);
    EXPECT_EQ(LineCopies(), 1) << "the whole line animates on a copy";
    EXPECT_EQ(RingFills(), 1) << "a ring of ten points gets its fill";

    // The next line starts where the spider stands and grows from there.
    WalkTo({0, -1});
    ASSERT_FALSE(_wire->Points().empty());
    EXPECT_EQ(_wire->Points().back(), Vector2(0, -1));
    EXPECT_LE(_wire->DrawDistance(), 1.0f);

    Simulate(0.7f);
    EXPECT_EQ(LineCopies(), 0) << "the copy is removed after the ring animation";
    Simulate(5.0f);
    EXPECT_EQ(RingFills(), 0) << "the fill removes itself when its fade is done";
}

TEST_F(WireDrawingTest, StandingStillLaysOnePointAndOnlyMovesBeyondTheOffsetLayMore) {
    PressDraw();
    for (int i = 0; i < 5; ++i) WalkTo({2, 2});
    EXPECT_EQ(_wire->Points().size(), 1u);
    EXPECT_EQ(_wire->DrawBounds(), (engine::Rect{2, 2, 0, 0}));

    WalkTo({2.5f, 2});  // exactly drawOffset away: not farther
    EXPECT_EQ(_wire->Points().size(), 1u);
    WalkTo({2.51f, 2});
    EXPECT_EQ(_wire->Points().size(), 2u);
    EXPECT_NEAR(_wire->DrawBounds().width, 0.51f, 1e-6f);
    EXPECT_NEAR(_wire->DrawDistance(), 0.51f, 1e-6f);
}

TEST_F(WireDrawingTest, ALineLongerThanMaxRopeLengthEndsAndStaysEndedWhileHeld) {
    PressDraw();
    for (int x = 0; x <= 20; ++x) WalkTo({static_cast<float>(x), 0});
    EXPECT_TRUE(_wire->IsDrawing()) << "exactly MaxRopeLength (20) keeps drawing";
    EXPECT_FLOAT_EQ(_wire->DrawDistance(), 20.0f);

    WalkTo({21, 0});
    EXPECT_FALSE(_wire->IsDrawing());
    EXPECT_TRUE(_wire->Points().empty());
    EXPECT_EQ(_wire->LineRenderer()->positionCount(), 0);
    EXPECT_EQ(LineCopies(), 1) << "the stopped line retracts on its copy";

    WalkTo({22, 0});
    EXPECT_TRUE(_wire->Points().empty()) << "a new press is needed";
}

TEST_F(WireDrawingTest, APressWithNoRopeLeftIsIgnoredAndItsReleaseStillMakesAnEmptyCopy) {
    _stats->SetRope(0.0f);
    PressDraw();
    WalkTo({0, 0});
    WalkTo({1, 0});
    EXPECT_FALSE(_wire->IsDrawing());
    EXPECT_TRUE(_wire->Points().empty());

    // Released while idle: CancelDrawing runs all the same, its copy shows nothing and goes.
    ReleaseDraw();
    Step();
    ASSERT_EQ(LineCopies(), 1);
    Simulate(0.3f);
    EXPECT_EQ(LineCopies(), 1) << "the empty copy lives for the animation's duration";
    Simulate(0.4f);
    EXPECT_EQ(LineCopies(), 0);
}

TEST_F(WireDrawingTest, WalkingBackAlongTheOwnTrackClosesARing) {
    PressDraw();
    WalkAlong({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {3, 0}});
    EXPECT_TRUE(_wire->Rings().empty()) << "(4,0)-(3,0) stretched to 2.3 reaches no tested segment";
    WalkTo({2, 0});
    ASSERT_EQ(_wire->Rings().size(), 1u) << "stretched to 1.3 it overlaps (1,0)-(2,0) on the same line";
    EXPECT_EQ(_wire->Rings()[0], (std::vector<Vector2>{{2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(RingFills(), 0) << "three points get no ring effects";
}

TEST_F(WireDrawingTest, FourPointsRunNoTestAndFivePointsTestOnlyTheFirstSegment) {
    PressDraw();
    // (2,2)-(1,-1) crosses (0,0)-(2,0), but with four points nothing is tested.
    WalkAlong({{0, 0}, {2, 0}, {2, 2}, {1, -1}});
    EXPECT_TRUE(_wire->Rings().empty());

    // A fresh line: the fifth point's segment crosses (1,0)-(1,3), which is too recent to be tested.
    ReleaseDraw();
    Step();
    PressDraw();
    WalkAlong({{0, 0}, {1, 0}, {1, 3}, {-0.5f, -0.5f}, {1.5f, 3.5f}});
    ASSERT_EQ(_wire->Points().size(), 5u);
    EXPECT_TRUE(_wire->Rings().empty());

    // With six points the same segment is tested and closes the ring of its far end and the point after.
    WalkTo({0.5f, 1.5f});
    ASSERT_EQ(_wire->Rings().size(), 1u);
    EXPECT_EQ(_wire->Rings()[0], (std::vector<Vector2>{{1, 3}, {-0.5f, -0.5f}}));
}

TEST_F(WireDrawingTest, ARingOnOneStraightLineShowsNoFillButItsLineStillAnimatesToTheEnd) {
    PressDraw();
    // Along the x axis, a step off it, then straight back across it onto (3,0): the ring is (3..6, 0).
    WalkAlong({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {6, 1}});
    WalkTo({0.75f, -0.5f});  // crosses the axis at x = 2.5
    ASSERT_EQ(_wire->Rings().size(), 1u);
    EXPECT_EQ(_wire->Rings()[0], (std::vector<Vector2>{{3, 0}, {4, 0}, {5, 0}, {6, 0}}));
    EXPECT_EQ(RingFills(), 0);
    std::vector<engine::ParticleSystem*> systems;
    Scene().FindObjectsOfType(systems, true);
    EXPECT_EQ(systems.size(), 2u + 2u) << "only the shared rope-start and cut effects (with a child each)";
    EXPECT_EQ(LineCopies(), 1);
    Simulate(0.7f);
    EXPECT_EQ(LineCopies(), 0);
}

TEST_F(WireDrawingTest, TheLineTakesTheMaterialOfTheAbilityHeldAtItsFirstPoint) {
    _stats->SetStunRope(1.0f);
    PressDraw();
    WalkTo({0, 0});
    EXPECT_EQ(_wire->LineRenderer()->materialName(), "SilkStun");
    _stats->SetThickRope(1.0f);
    WalkTo({1, 0});
    EXPECT_EQ(_wire->LineRenderer()->materialName(), "SilkStun") << "kept for the whole line";

    ReleaseDraw();
    Step();
    PressDraw();
    WalkTo({2, 0});
    EXPECT_EQ(_wire->LineRenderer()->materialName(), "SilkThick");
}

TEST_F(WireDrawingTest, TheDebugViewShowsTheLineInYellowAndEveryRingInRed) {
    engine::DebugDraw::SetEnabled(true);
    PressDraw();
    WalkAlong(Square);
    WalkTo({0, 0});
    WalkTo({0, -1});
    engine::DebugDraw::Clear();
    Step();
    int yellow = 0, red = 0;
    for (const auto& line : engine::DebugDraw::Lines()) {
        if (line.color == engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}) ++yellow;
        if (line.color == engine::Color{1.0f, 0.0f, 0.0f, 1.0f}) ++red;
    }
    engine::DebugDraw::SetEnabled(false);
    engine::DebugDraw::Clear();
    EXPECT_EQ(yellow, static_cast<int>(_wire->Points().size()) - 1);
    EXPECT_EQ(red, 10) << "the ten-point ring, closed back to its first point";
}

class WireBadDataTest : public WireSceneFixture {};

TEST_F(WireBadDataTest, MissingEffectsAndShortMaterialsAreNamedAtLoadAndDrawingDoesNotCrash) {
    engine::LogCapture log;
    Load("WireWithoutEffects");
    EXPECT_TRUE(log.Contains("WireComponent on 'Spider': _ropeMaterials holds 2 entries, needs 4")) << log.Text();
    for (const char* field : {"_lineCutEffect", "_ropeRingEffect", "_ropeRingEffectSprite", "_ropeStartEffect"})
        EXPECT_TRUE(log.Contains(std::string("VFXManager on 'VFX': ") + field + " is not set")) << field;

    // Armour silk has no material here: the line draws with the default one, and a ring still closes.
    _stats->SetArmorRope(1.0f);
    PressDraw();
    WalkAlong(Square);
    WalkTo({0, 0});
    EXPECT_EQ(_wire->Rings().size(), 1u);
    EXPECT_EQ(RingFills(), 0);
    Simulate(0.7f);
    EXPECT_EQ(LineCopies(), 0);
}

}  // namespace
