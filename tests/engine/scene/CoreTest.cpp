// Approximate comparison, the global generator, events.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

// The offsets are powers of two because they add to 1 exactly. They bracket the tolerance near 1:
// about 9.5e-7 still counts as equal, about 1.9e-6 does not. Near zero a relative tolerance would
// vanish, so a floor applies, and a difference of exactly 8 epsilons is already too much.
TEST(MathTest, ApproximatelyIsRelativeWithATinyFloor) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + std::ldexp(1.0f, -20)));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0f + std::ldexp(1.0f, -19)));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 8.0f * Mathf::Epsilon()));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 7.0f * Mathf::Epsilon()));
    EXPECT_TRUE(VectorsEqual(Vector2(1, 1), Vector2(1 + 5e-6f, 1)));
    EXPECT_FALSE(VectorsEqual(Vector2(1, 1), Vector2(1 + 2e-5f, 1)));
}

// Ties go to the even neighbour, unlike std::round, which would give 3 and -3 for 2.5 and -2.5.
TEST(MathTest, RoundingIsHalfToEven) {
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
}

// Lengths 1 and 3 blend to 2, and the direction turns halfway to 45 degrees, so x equals y. A
// straight linear blend would give (0.5, 1.5) instead.
TEST(MathTest, SlerpTurnsTheDirectionAndBlendsTheLength) {
    Vector3 v = Slerp({1, 0, 0}, {0, 3, 0}, 0.5f);
    EXPECT_NEAR(Magnitude(v), 2.0f, 1e-5);
    EXPECT_NEAR(v.x, v.y, 1e-5);
}

// The fixed seed makes the draws repeatable, and 2000 of them are ample to hit each of the three
// values. An empty integer range returns its lower bound.
TEST(RandomTest, IntegerRangesExcludeTheUpperBoundFloatRangesIncludeBoth) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(2.0f, 1.0f);  // either order
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_FLOAT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

// The state is taken before the draw, so restoring it replays the same number, compared exactly
// and not with a tolerance.
TEST(RandomTest, StateCanBeSavedAndRestored) {
    Random::InitState(42);
    Random::State saved = Random::GetState();
    float a = Random::Value();
    Random::SetState(saved);
    EXPECT_EQ(Random::Value(), a);
    Vector2 inside = Random::InsideUnitCircle();
    EXPECT_LE(SqrMagnitude(inside), 1.0f);
    EXPECT_NEAR(Magnitude(Random::OnUnitSphere()), 1.0f, 1e-5);
}

TEST(EventTest, ListenersRunInOrderAndMayBeRemovedWhileRaising) {
    Event<int> event;
    std::vector<int> calls;
    // Declared before the first listener, which captures it by reference, and filled in before the
    // first Invoke.
    ListenerId second = 0;
    event.Add([&](int v) {
        calls.push_back(v);
        event.Remove(second);
    });
    second = event.Add([&](int v) { calls.push_back(v * 10); });
    event.Add([&](int v) { calls.push_back(v * 100); });
    // The first listener removes the second before its turn, so 10 is missing and the third still
    // adds 100. The next call removes the same id again, which has no effect.
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 100, 2, 200}));
    Event<> empty;
    empty.Invoke();  // raising an empty list does nothing
}

// Entries are captured after formatting, so "bad 42" can be searched for. Counting by level leaves
// the info entry out.
TEST(LogTest, CapturesSeeEveryEntry) {
    LogCapture capture;
    Log::Info("Level Cleared");
    Log::Error("bad {}", 42);
    EXPECT_EQ(capture.Count("Level Cleared"), 1);
    EXPECT_TRUE(capture.Contains("bad 42"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}
