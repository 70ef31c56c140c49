// Where each wait resumes, nesting, stopping, and routines of destroyed components.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Starts coroutines on a host component, steps the engine and checks what ran and in which order.
// The host's callbacks and most routines append to one shared log, so an entry's neighbours show
// where in the frame a wait resumed. The fixture steps once to start the host and then empties the
// log, so a test sees only what it caused itself. Tests that need no order watch captured locals
// instead, which have to outlive the steps that resume the routine.
std::vector<std::string> g_log;

class Host : public Component {
    ENGINE_COMPONENT(Host)
public:
    void FixedUpdate() override { g_log.push_back("FixedUpdate"); }
    void Update() override { g_log.push_back("Update"); }
    void LateUpdate() override { g_log.push_back("LateUpdate"); }
};

class RoutineTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
        host = Create("host")->AddComponent<Host>();
        Step();  // started
        g_log.clear();
    }
    Host* host = nullptr;
};

// The strings are taken by value because the coroutine frame keeps its own copies. References to
// the caller's temporaries would dangle by the time a later Step resumes the routine.
Routine Mark(std::string before, std::string after) {
    g_log.push_back(before);
    co_await NextFrame{};
    g_log.push_back(after);
}

TEST_F(RoutineTest, StartingRunsAtOnceUpToTheFirstWait) {
    host->StartRoutine(Mark("begin", "end"));
    // No Step has run, so the entry can only come from inside StartRoutine.
    EXPECT_EQ(g_log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, OneFrameResumesAfterTheNextFramesUpdate) {
    host->StartRoutine(Mark("begin", "resumed"));
    g_log.clear();
    Step();
    // The whole log is compared, so the frame must also hold exactly one physics step.
    std::vector<std::string> expected{"FixedUpdate", "Update", "resumed", "LateUpdate"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(RoutineTest, OnePhysicsStepResumesAfterTheNextStepsFixedUpdates) {
    auto routine = []() -> Routine {
        co_await NextPhysicsStep{};
        g_log.push_back("step");
        // Checked inside the routine, since the delta is that of the physics step only while the
        // resume runs.
        EXPECT_FLOAT_EQ(Time::deltaTime, Time::fixedDeltaTime) << "a physics-step resume sees the step's delta";
    };
    host->StartRoutine(routine());
    Step(2);
    auto first = std::find(g_log.begin(), g_log.end(), "step");
    ASSERT_NE(first, g_log.end());
    EXPECT_EQ(*(first - 1), "FixedUpdate");
}

TEST_F(RoutineTest, APhysicsStepWaitNamingObjectsResumesAsAPlainOneAlsoWhenTheyAreGone) {
    // The objects a wait names are only asked for ahead of the resume: named, gone or null, the routines
    // resume in the same step and in the order they waited, many at once as in a swarm.
    GameObject* named = Create("named");
    auto routine = [](int index, const void* touches, const void* touchesToo) -> Routine {
        for (int step = 0; step < 3; ++step) {
            // Each pass waits again on the same addresses, so the second and third waits name the
            // object after it has been destroyed.
            co_await NextPhysicsStep{.touches = touches, .touchesToo = touchesToo};
            g_log.push_back(std::to_string(index) + "@" + std::to_string(step));
        }
    };
    for (int i = 0; i < 40; ++i) {
        // The two conditions give every mix of null and named: i = 0 has neither, 1 has both, 2
        // only the first, 3 only the second.
        const void* touches = i % 3 == 0 ? nullptr : static_cast<const void*>(named);
        const void* touchesToo = i % 2 == 0 ? nullptr : static_cast<const void*>(&named->transform());
        host->StartRoutine(routine(i, touches, touchesToo));
    }
    DestroyImmediate(named);  // the waits still name its memory
    g_log.clear();
    Step(3);
    std::vector<std::string> resumed;
    // Only the routines' entries contain '@', so this drops the host's callbacks.
    for (const std::string& entry : g_log)
        if (entry.find('@') != std::string::npos) resumed.push_back(entry);
    std::vector<std::string> expected;
    for (int step = 0; step < 3; ++step)
        for (int i = 0; i < 40; ++i) expected.push_back(std::to_string(i) + "@" + std::to_string(step));
    EXPECT_EQ(resumed, expected);
}

TEST_F(RoutineTest, SecondsResumeInTheFirstFrameThatReachesTheEnd) {
    double start = Time::time;
    double resumedAt = -1;
    // The body reaches its captures through the closure object, so the lambda has to stay a named
    // local until the routine is done.
    auto routine = [&]() -> Routine {
        co_await WaitForSeconds(0.5f);
        resumedAt = Time::time;
    };
    host->StartRoutine(routine());
    // At 60 frames a second, 29 frames make about 0.483 s, just short of the wait; the two further
    // ones reach about 0.517 s.
    Step(29);
    EXPECT_LT(resumedAt, 0);
    Step(2);
    EXPECT_GE(resumedAt - start, 0.5 - 1e-6);
    EXPECT_LT(resumedAt - start, 0.5 + 1.0 / 60.0 + 1e-6);
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto child = []() -> Routine {
        g_log.push_back("child begins");
        co_await NextFrame{};
        g_log.push_back("child ends");
    };
    auto parent = [&]() -> Routine {
        co_await child();
        g_log.push_back("parent goes on");
    };
    host->StartRoutine(parent());
    Step();
    auto childEnds = std::find(g_log.begin(), g_log.end(), "child ends");
    ASSERT_NE(childEnds, g_log.end());
    // Being neighbours in the log means the parent went on in the same frame, before the host's
    // LateUpdate.
    EXPECT_EQ(*(childEnds + 1), "parent goes on");
}

TEST_F(RoutineTest, StopAllStopsNestedRoutinesAndNothingElse) {
    Host* other = Create("other")->AddComponent<Host>();
    int childTicks = 0, otherTicks = 0;
    auto ticking = [](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    auto parent = [&]() -> Routine { co_await ticking(childTicks); };
    host->StartRoutine(parent());
    other->StartRoutine(ticking(otherTicks));
    Step(2);
    host->StopAllRoutines();
    int frozen = childTicks;
    Step(3);
    EXPECT_EQ(childTicks, frozen);
    // One tick on starting, two from Step(2) and three from Step(3), untouched by the other host's
    // stop.
    EXPECT_EQ(otherTicks, 6);
    // The one wait left is the other host's; the stopped child's wait is gone from the scheduler
    // too.
    EXPECT_EQ(RoutineScheduler::Instance().WaitingCount(), 1u);
}

TEST_F(RoutineTest, ADestroyedComponentsRoutinesNeverResume) {
    bool resumed = false;
    auto routine = [&]() -> Routine {
        co_await WaitForSeconds(0.1f);
        resumed = true;
    };
    host->StartRoutine(routine());
    Destroy(&host->gameObject());
    Simulate(1.0f);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    RoutineHandle self;
    int ticks = 0;
    auto routine = [&]() -> Routine {
        for (;;) {
            // The handle is assigned only once StartRoutine returns, after the first tick has run,
            // so the stop has to come on a later one. The body still goes on to the co_await,
            // where it stays: 3 ticks instead of 11.
            if (++ticks == 3) host->StopRoutine(self);
            co_await NextFrame{};
        }
    };
    self = host->StartRoutine(routine());
    Step(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(host->IsRunning(self));
}

TEST_F(RoutineTest, WhenAllResumesAfterBothEnd) {
    auto wait = [](float seconds, std::string name) -> Routine {
        co_await WaitForSeconds(seconds);
        g_log.push_back(name);
    };
    auto both = [&]() -> Routine {
        co_await WhenAll(wait(0.1f, "short"), wait(0.3f, "long"));
        g_log.push_back("both");
    };
    host->StartRoutine(both());
    Simulate(0.5f);
    std::vector<std::string> order;
    for (auto& s : g_log)
        if (s == "short" || s == "long" || s == "both") order.push_back(s);
    EXPECT_EQ(order, (std::vector<std::string>{"short", "long", "both"}));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndStopsItsParent) {
    auto failing = []() -> Routine {
        // The wait makes the exception arise during a Step rather than inside StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    bool parentResumed = false;
    auto parent = [&]() -> Routine {
        co_await failing();
        parentResumed = true;
    };
    LogCapture log;
    host->StartRoutine(parent());
    Step(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_FALSE(parentResumed);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

}  // namespace
