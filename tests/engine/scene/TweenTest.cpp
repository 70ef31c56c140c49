/*
 * Runs tweens on the engine's stepped clock and reads back the local floats that their getters and
 * setters reach by reference. Steps are frames of 1/60 s, so the expected values follow from frame
 * counts. The cases go from plain progress and completion, through killing and linking to an
 * object, to routines that wait on a tween's completion. The easing curves are checked at the end
 * by direct calls, without the engine.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class Host : public Component {
    ENGINE_COMPONENT(Host)
};

using TweenTest = testing_support::EngineFixture;

TEST_F(TweenTest, ALinearTweenReachesItsEndAndCompletesOnce) {
    float value = 0;
    int completions = 0;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 10, 0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completions; });
    // 15 frames are 0.25 s, half of the duration, hence 5. The 30 that follow run well past the
    // end, so an overshoot or a second completion would show.
    Step(15);
    EXPECT_NEAR(value, 5, 0.01);
    Step(30);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SpeedBasedTakesItsDurationFromTheDistance) {
    float value = 2;
    // Speed-based, the last number is units per second: from 2 to 8 is 6 units, which at 3 a
    // second take 2 s.
    Tween t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 8, 3.0f).SetSpeedBased().SetEase(Ease::Linear);
    Step();
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
}

TEST_F(TweenTest, KillLeavesTheValueWhereItStands) {
    float value = 0;
    bool completed = false;
    Tween t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 1.0f).OnComplete([&] { completed = true; });
    Step(10);
    float stood = value;
    t.Kill();
    Step(100);
    EXPECT_FLOAT_EQ(value, stood);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PhysicsStepTweensAdvanceByTheStep) {
    float value = 0;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.1f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::PhysicsStep);
    Step(3);  // 3/60 s: two physics steps
    // Two steps of 0.02 s cover 0.4 of the 0.1 s; advancing by frames would have given 0.5.
    EXPECT_NEAR(value, 0.4f, 1e-5);
}

TEST_F(TweenTest, ALinkedTweenDiesWithItsObject) {
    GameObject* object = Create("a");
    float value = 0;
    Tween t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 1.0f).SetLink(*object);
    Destroy(object);
    Step(2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ARoutineAwaitsATweensCompletion) {
    auto* host = Create("host")->AddComponent<Host>();
    Step();
    float value = 0;
    bool after = false;
    auto routine = [&]() -> Routine {
        co_await Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.2f).Completion();
        after = true;
    };
    host->StartRoutine(routine());
    // The tween lasts 12 frames: the routine still waits after 6 and has gone on after 13.
    Step(6);
    EXPECT_FALSE(after);
    Step(7);
    EXPECT_TRUE(after);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, StoppingARoutineWhoseLocalKillsTheAwaitedTweenDoesNotResumeIt) {
    auto* host = Create("host")->AddComponent<Host>();
    Step();
    float value = 0;
    bool resumed = false;
    // Lives in the coroutine's frame, so its destructor kills the tween while that frame is being
    // destroyed. A kill that woke the waiting routine then would resume a dying coroutine.
    struct KillOnExit {
        Tween tween;
        ~KillOnExit() { tween.Kill(); }
    };
    auto routine = [&]() -> Routine {
        KillOnExit guard{Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 1.0f)};
        co_await guard.tween.Completion();
        resumed = true;
    };
    host->StartRoutine(routine());
    Step(3);
    host->StopAllRoutines();  // the guard kills the tween as the frame is torn down
    Step(3);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
    // Flash is left out because it ends at zero; it has its own checks below.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutSine, Ease::OutBack}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6);
    }
    // 1 - (1 - 0.5)² is 0.75, while the ease-in curve would give 0.25 here.
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
    // A flash reaches the end value and comes back.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f), 1, 1e-6);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1), 0, 1e-6);
}

}  // namespace
