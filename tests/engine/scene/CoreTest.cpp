// Approximate comparison, the global generator, events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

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

TEST(RandomTest, AFloatRangeHitsBothEndsExactlyAndNeverStraysBeyondThem) {
    // The plain min + (max - min) * t lands one ulp past the far end at t = 1 for ranges like these.
    const float ranges[][2] = {{-15.4f, 17.0f}, {-8.6f, 4.1f}, {-40.8f, -10.3f}, {33.5f, -8.7f},
                               {19.2f, 1.8f},   {0.0f, 1.0f}, {0.6f, 1.2f},     {3.0f, 1e-3f}};
    for (const auto& r : ranges) {
        const float min = r[0], max = r[1];
        SCOPED_TRACE(testing::Message() << "[" << min << ", " << max << "]");
        EXPECT_EQ(RandomStream::RangeAt(min, max, 0.0f), min);
        EXPECT_EQ(RandomStream::RangeAt(min, max, 1.0f), max);
        // Every value the generator's unit draw can take: k / (2^23 - 1).
        const float lo = std::min(min, max), hi = std::max(min, max);
        float previous = RandomStream::RangeAt(min, max, 0.0f);
        uint32_t outside = 0, backwards = 0;
        for (uint32_t k = 1; k <= 0x7FFFFFu; ++k) {
            float value = RandomStream::RangeAt(min, max, static_cast<float>(k) / 8388607.0f);
            outside += value < lo || value > hi;
            // Monotonic from min towards max: the two halves meet without a step back.
            backwards += min <= max ? value < previous : value > previous;
            previous = value;
        }
        EXPECT_EQ(outside, 0u);
        EXPECT_EQ(backwards, 0u);
    }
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

TEST(RandomTest, ARunSeedFixesTheGlobalSequenceAndEverySeedStream) {
    struct Draws {
        std::vector<uint32_t> global, levels, particles;
        bool operator==(const Draws&) const = default;
    };
    // Streams are drawn in different interleavings: each yields the same sequence all the same.
    auto run = [](uint32_t seed, bool interleave) {
        Random::StartRun(seed);
        Draws d;
        for (int i = 0; i < 8; ++i) {
            d.levels.push_back(Random::NextSeed("levels"));
            if (interleave) d.particles.push_back(Random::NextSeed("particles"));
            d.global.push_back(Random::NextUInt());
        }
        if (!interleave)
            for (int i = 0; i < 8; ++i) d.particles.push_back(Random::NextSeed("particles"));
        return d;
    };
    Draws first = run(5, false);
    EXPECT_EQ(Random::RunSeed(), 5u);
    EXPECT_EQ(run(5, true), first) << "a stream's seeds move neither other streams nor the global generator";
    Random::StartRun(5);
    std::vector<uint32_t> global;
    for (int i = 0; i < 8; ++i) global.push_back(Random::NextUInt());
    EXPECT_EQ(global, first.global) << "handing out seeds draws nothing from the global generator";

    Draws other = run(6, false);
    EXPECT_NE(other.global, first.global);
    EXPECT_NE(other.levels, first.levels);
    EXPECT_NE(first.levels, first.particles) << "two streams of one run differ";
    // Well spread: eight seeds of a stream are eight different values, not a counter.
    EXPECT_EQ(std::set<uint32_t>(first.levels.begin(), first.levels.end()).size(), 8u);
    // Seeds 0 and 1 and the stream's first seeds stay apart too (a plain sum of seed and index would not).
    Random::StartRun(0);
    Random::NextSeed("levels");
    uint32_t secondOfRunZero = Random::NextSeed("levels");
    Random::StartRun(1);
    EXPECT_NE(Random::NextSeed("levels"), secondOfRunZero);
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
