// The spider's sounds on the real Meadow, read off the silent audio library: footsteps of the walk, the
// roll's dash, the silk loop while drawing, and the sounds of creatures hurt or captured and of line cuts.
#include <gtest/gtest.h>

#include <cmath>

#include "FieldValues.h"
#include "SpiderAnimationScenario.h"
#include "engine/audio/AudioTransform.h"

namespace {

using engine::AudioCallKind;
using engine::Vector3;
constexpr float kPi = 3.1415927f;

class SpiderSoundTest : public game_tests::SpiderScenarioFixture {
protected:
    void SetUp() override {
        OpenOnMesh();
        Audio().ClearCalls();
    }
    const void* SpiderAnchor() { return engine::AnchorOf(Spider().transform()).key; }
};

TEST_F(SpiderSoundTest, FootstepsFollowTheWalkAndStopForARoll) {
    game_tests::FieldValues tuning;
    tuning.Apply(Walk());
    const float stepSpeed = tuning.read.at("_stepSpeed");
    int raised = 0;
    Walk().OnStep().Add([&](float) { ++raised; });

    float startX = SpiderPosition().x;
    Press("<Keyboard>/d");
    Step(66);
    float walked = SpiderPosition().x - startX;
    int footsteps = Count(AudioCallKind::Play, "Footstep");
    EXPECT_EQ(footsteps, raised);
    EXPECT_EQ(footsteps, static_cast<int>(std::floor(walked * stepSpeed / kPi)))
        << "one footstep each " << kPi / stepSpeed << " units walked";
    EXPECT_GE(footsteps, 3) << "a second of walking should be heard";
    EXPECT_EQ(Count(AudioCallKind::PlayAt, "Footstep") + Count(AudioCallKind::PlayAttached, "Footstep"), 0)
        << "footsteps have no position";

    // The roll: one Dash where the spider stood when it began, and not a footstep while it slides.
    Audio().ClearCalls();
    Vector3 before = SpiderPosition();
    Press("<Keyboard>/space");
    Step();
    auto dashes = Audio().CallsOf(AudioCallKind::PlayAt);
    ASSERT_EQ(dashes.size(), 1u);
    EXPECT_EQ(dashes[0].name, "Dash");
    EXPECT_NEAR(dashes[0].position.x, before.x, 1e-4f) << "played as the roll starts, before the frame's move";
    Release("<Keyboard>/space");
    // Move stays held, so the walk amount grows through the roll; still no footstep until it has ended.
    int frames = 0;
    for (; Movement().IsRolling() && frames < 120; ++frames) {
        EXPECT_EQ(Count(AudioCallKind::Play, "Footstep"), 0) << "roll frame " << frames;
        Step();
    }
    EXPECT_GT(frames, 5);
}

TEST_F(SpiderSoundTest, ARefusedRollIsSilentAndARollOnTheSpotIsHeard) {
    Spider().SetRoll(false);
    Press("<Keyboard>/space");
    Step();
    Release("<Keyboard>/space");
    Step();
    EXPECT_EQ(Count(AudioCallKind::PlayAt, "Dash"), 0);

    Spider().SetRoll(true);
    Press("<Keyboard>/space");  // no Move input: the roll goes nowhere, but it was a roll
    Step();
    EXPECT_EQ(Count(AudioCallKind::PlayAt, "Dash"), 1);
}

TEST_F(SpiderSoundTest, TheSilkLoopRunsExactlyWhileDrawing) {
    Press("<Keyboard>/d");
    Press("<Keyboard>/shift");
    Step();
    ASSERT_TRUE(Wire().IsDrawing());
    auto loops = Audio().CallsOf(AudioCallKind::PlayAttached);
    ASSERT_EQ(loops.size(), 1u) << "started on the first frame of the line";
    EXPECT_EQ(loops[0].name, "SpiderlLayingSilkloop");
    EXPECT_EQ(loops[0].anchor, SpiderAnchor());
    Step(10);
    EXPECT_EQ(Count(AudioCallKind::PlayAttached, "SpiderlLayingSilkloop"), 1) << "one loop, not one a frame";

    // A loop whose sound went away is started again on the next frame while drawing goes on.
    Audio().EndSound(loops[0].handle);
    Step();
    EXPECT_EQ(Count(AudioCallKind::PlayAttached, "SpiderlLayingSilkloop"), 2);

    // Whatever ends the line ends the loop on the next frame, at once and on the spider.
    Wire().CancelDrawing();
    Step();
    auto stops = Audio().CallsOf(AudioCallKind::StopByAnchor);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].name, "SpiderlLayingSilkloop");
    EXPECT_EQ(stops[0].anchor, SpiderAnchor());
    Step(5);
    EXPECT_EQ(Count(AudioCallKind::StopByAnchor), 1);
    EXPECT_EQ(Count(AudioCallKind::PlayAttached, "SpiderlLayingSilkloop"), 2) << "silent until the next line";
}

TEST_F(SpiderSoundTest, RingsAndCutsSoundOnTheCreatureOrWhereTheLineBroke) {
    engine::GameObject* bug = Game().Scene().CreateGameObject("Bug");
    bug->transform().SetPosition({3, 4, 0});
    const void* bugAnchor = engine::AnchorOf(bug->transform()).key;

    // Hurt without capture: Hurt only, following the creature.
    Wire().OnHurt().Invoke(&bug->transform());
    auto calls = Audio().Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, AudioCallKind::PlayAttached);
    EXPECT_EQ(calls[0].name, "Hurt");
    EXPECT_EQ(calls[0].anchor, bugAnchor);

    // A capture: Hurt, then Trap, both on the creature.
    Audio().ClearCalls();
    Wire().OnCapture().Invoke(&bug->transform());
    calls = Audio().Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "Hurt");
    EXPECT_EQ(calls[1].name, "Trap");
    for (const auto& c : calls) {
        EXPECT_EQ(c.kind, AudioCallKind::PlayAttached);
        EXPECT_EQ(c.anchor, bugAnchor);
    }

    // A cut: RopeHit at the cut point, on the ground plane.
    Audio().ClearCalls();
    Wire().OnLineCut().Invoke({1.5f, -2.0f});
    calls = Audio().Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, AudioCallKind::PlayAt);
    EXPECT_EQ(calls[0].name, "RopeHit");
    EXPECT_EQ(calls[0].position, Vector3(1.5f, -2.0f, 0.0f));
}

}  // namespace
