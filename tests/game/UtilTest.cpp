// Maths and random helpers: angle vectors, the segment-circle cull, rectangles, float tolerances and the
// weighted pick.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/Utilities/ExtensionMethods.h"
#include "game/Utilities/Util.h"

using engine::Rect;
using engine::Vector2;
using Utilities::ExtensionMethods;
using Utilities::Util;

namespace {

// Two kinds of range are checked: one whose ends are equal, which has a single possible result,
// and one whose ends are given in reverse order. The fixed seed makes each run check the same
// hundred draws.
TEST(UtilTest, RandomInAnEmptyRangeIsItsEnd) {
    engine::Random::InitState(7);
    EXPECT_EQ(Util::GetRandomInRange({2.5f, 2.5f}), 2.5f);
    for (int i = 0; i < 100; ++i) {
        // The larger end comes first here, so only the span between the two ends is required of
        // the result, whichever of them is passed first.
        float value = Util::GetRandomInRange({3.0f, 1.0f});
        EXPECT_GE(value, 1.0f);
        EXPECT_LE(value, 3.0f);
    }
}

// The tolerance of 1e-12 is far below the 4.37e-8 that float rounding leaves at 90 degrees, so a
// result tidied to exactly 0 would fail. Near 1, floats lie much farther apart than 1e-12, so
// those components have to match exactly.
TEST(UtilTest, VectorFromAngleIsTheFloatCosineAndSine) {
    struct Case {
        float degrees;
        Vector2 expected;
    };
    // cos(pi/2) in floats is -4.371139e-8, not 0; a whole turn more gives the same vector.
    const Case cases[] = {
        {0, {1, 0}},
        {90, {-4.371139e-8f, 1}},
        {450, {-4.371139e-8f, 1}},
        {-90, {-4.371139e-8f, -1}},
        {180, {-1, -8.742278e-8f}},
        {-720, {1, 0}},
    };
    for (const Case& c : cases) {
        Vector2 v = Util::GetVectorFromAngle(c.degrees);
        EXPECT_NEAR(v.x, c.expected.x, 1e-12f) << c.degrees;
        EXPECT_NEAR(v.y, c.expected.y, 1e-12f) << c.degrees;
    }
    // The whole turn has to come off before the cosine is taken: 5*pi/2 rounded to a float has a
    // different error from pi/2, and the tiny x would then differ.
    EXPECT_EQ(Util::GetVectorFromAngle(450), Util::GetVectorFromAngle(90));
}

// An input outside the source range carries on along the same line. 20 is twice the way through 0
// to 10 and gives 200; -1 is a tenth before the start, so on the falling range 100 to 0 it gives
// 100 + 10 = 110.
TEST(UtilTest, MapRangeDoesNotClamp) {
    EXPECT_EQ(Util::MapRange(5, 0, 10, 0, 100), 50.0f);
    EXPECT_EQ(Util::MapRange(20, 0, 10, 0, 100), 200.0f);
    EXPECT_EQ(Util::MapRange(-1, 0, 10, 100, 0), 110.0f);
}

TEST(UtilTest, FastCullLineSegmentCircle) {
    struct Case {
        const char* name;
        Vector2 a, b, center;
        float radius;
        bool expected;
    };
    // Touching counts as a hit, so a line at distance 1 from a circle of radius 1 is true and one
    // at 1.01 is false. The segment from (0.8, 0.8) gets past the bounds check, because its box
    // grown by 1 starts at -0.2, but its nearest point is about 1.13 away.
    const Case cases[] = {
        {"an end exactly on the circle", {3, 0}, {6, 0}, {0, 0}, 3, true},
        {"the other end exactly on the circle", {6, 0}, {0, 3}, {0, 0}, 3, true},
        {"passing through with both ends outside", {-5, 0.5f}, {5, 0.5f}, {0, 0}, 1, true},
        {"tangent to the circle", {-5, 1}, {5, 1}, {0, 0}, 1, true},
        {"passing just beside", {-5, 1.01f}, {5, 1.01f}, {0, 0}, 1, false},
        {"outside the grown bounds", {2, 2}, {4, 4}, {0, 0}, 1, false},
        {"inside the bounds, closest point an end", {0.8f, 0.8f}, {3, 3}, {0, 0}, 1, false},
        {"diagonal through the centre", {-2, -2}, {2, 2}, {0, 0}, 0.1f, true},
        // Culled as a point: both ends outside, shorter than 0.01, although it crosses the tiny circle.
        {"a near-point segment across a tiny circle", {-0.004f, 0}, {0.004f, 0}, {0, 0}, 0.001f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::FastCullLineSegmentCircle(c.a, c.b, c.center, c.radius), c.expected) << c.name;
}

// The expected values are x, y, width and height, so moving a lower edge has to change the size
// too: for (-1, 1), x goes from 0 to -1 and the width from 2 to 3. Moving x alone would pull the
// right edge in to 1.
TEST(ExtensionMethodsTest, EncompassGrowsToThePointAndKeepsTheFarEdges) {
    struct Case {
        Vector2 point;
        Rect expected;
    };
    const Rect rect{0, 0, 2, 2};
    const Case cases[] = {
        {{-1, 1}, {-1, 0, 3, 2}},   // left: the right edge stays at 2
        {{1, -3}, {0, -3, 2, 5}},   // below: the top edge stays at 2
        {{3, 4}, {0, 0, 3, 4}},     // right and above
        {{-1, 5}, {-1, 0, 3, 5}},
        {{1, 1}, rect},             // inside
        {{2, 0}, rect},             // on the edges
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtensionMethods::Encompass(rect, c.point), c.expected) << c.point.x << ", " << c.point.y;
    }
}

TEST(ExtensionMethodsTest, OverlapsCircleCountsTouching) {
    const Rect rect{0, 0, 2, 2};
    EXPECT_TRUE(ExtensionMethods::OverlapsCircle(rect, {3, 1}, 1));       // touches the right edge
    EXPECT_TRUE(ExtensionMethods::OverlapsCircle(rect, {1, -1}, 1));      // touches the bottom edge
    EXPECT_TRUE(ExtensionMethods::OverlapsCircle(rect, {1, 1}, 0.01f));   // centre inside
    EXPECT_FALSE(ExtensionMethods::OverlapsCircle(rect, {3.01f, 1}, 1));
    // Near a corner the true distance decides: (2.8, 2.8) is 0.8 off on both axes, about 1.13
    // away, while (2.6, 2.6) is about 0.85 away. A check against the rectangle grown by the radius
    // would accept both.
    EXPECT_FALSE(ExtensionMethods::OverlapsCircle(rect, {2.8f, 2.8f}, 1));  // near the corner, not touching
    EXPECT_TRUE(ExtensionMethods::OverlapsCircle(rect, {2.6f, 2.6f}, 1));
}

TEST(ExtensionMethodsTest, ApproximatelyEqualIsOnePartInAMillion) {
    // Powers of two are exact in floats, so the two values sit cleanly on either side of the
    // limit: 2^-20 is about 0.95e-6 and 2^-19 about 1.9e-6.
    const float justInside = 1.0f + std::ldexp(1.0f, -20);
    const float justOutside = 1.0f + std::ldexp(1.0f, -19);
    // Around zero a relative tolerance shrinks to nothing, so an absolute floor applies there. A
    // difference exactly equal to that floor already counts as unequal.
    const float floor = 8.0f * engine::Mathf::Epsilon();
    EXPECT_TRUE(ExtensionMethods::ApproximatelyEqual({1, 1}, {justInside, 1}));
    EXPECT_TRUE(ExtensionMethods::ApproximatelyEqual({1, 1}, {1, justInside}));
    EXPECT_FALSE(ExtensionMethods::ApproximatelyEqual({1, 1}, {justOutside, 1}));
    EXPECT_FALSE(ExtensionMethods::ApproximatelyEqual({1, 1}, {1, justOutside}));
    EXPECT_FALSE(ExtensionMethods::ApproximatelyEqual({0, 0}, {floor, 0}));
    EXPECT_FALSE(ExtensionMethods::ApproximatelyEqual({0, 0}, {0, -floor}));
    // The tolerance grows with the values: at 1000 one part in a million is 0.001, so a gap of
    // about 0.0005 passes although it would fail at 1.
    EXPECT_TRUE(ExtensionMethods::ApproximatelyEqual({1000, -3}, {1000.0005f, -3}));
}

// Negative zero compares equal to zero and passes, but even 1e-30 does not, so this cannot serve
// as a test for merely small vectors.
TEST(ExtensionMethodsTest, IsApproxZeroOnlyForZero) {
    EXPECT_TRUE(ExtensionMethods::IsApproxZero({0, 0}));
    EXPECT_TRUE(ExtensionMethods::IsApproxZero({-0.0f, 0}));
    EXPECT_FALSE(ExtensionMethods::IsApproxZero({0.000001f, 0}));
    EXPECT_FALSE(ExtensionMethods::IsApproxZero({0, -1e-30f}));
}

struct Weighted {
    int id = 0;
    float weight = 0;
};

float WeightOf(const Weighted& w) { return w.weight; }

// An empty list yields the element type's zero value, nullptr for pointers and 0 for int. The
// generator state must stay as it was, or an empty pick would shift every later random result.
TEST(SelectWeightedTest, AnEmptyListGivesTheZeroValueWithoutDrawing) {
    engine::Random::InitState(99);
    auto before = engine::Random::GetState();
    std::vector<const Weighted*> none;
    EXPECT_EQ(ExtensionMethods::SelectWeighted(none, [](const Weighted* w) { return w->weight; }), nullptr);
    std::vector<int> noInts;
    EXPECT_EQ(ExtensionMethods::SelectWeighted(noInts, [](int) { return 1.0f; }), 0);
    EXPECT_EQ(engine::Random::GetState(), before);
}

// The weights sum to 0, so the draw is 0 and the first running sum, also 0, already reaches it.
// This relies on the comparison including equality.
TEST(SelectWeightedTest, AllZeroWeightsPickTheFirst) {
    engine::Random::InitState(5);
    std::vector<Weighted> items{{1, 0}, {2, 0}, {3, 0}};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ExtensionMethods::SelectWeighted(items, WeightOf).id, 1);
}

TEST(SelectWeightedTest, TheDrawAgainstRunningSumsDecides) {
    // Weights 1 and 3: the first item for a draw of at most 1 out of [0, 4], the second otherwise.
    std::vector<Weighted> items{{1, 1}, {2, 3}};
    int firsts = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        float draw = engine::Random::Range(0.0f, 4.0f);
        auto afterOneDraw = engine::Random::GetState();

        // Seeding again rewinds the generator, so the pick meets the same draw that was just
        // predicted by hand. With running sums 1 and 4, a draw of 0.8 picks item 1 and a draw of
        // 2.5 picks item 2.
        engine::Random::InitState(seed);
        int picked = ExtensionMethods::SelectWeighted(items, WeightOf).id;
        EXPECT_EQ(picked, draw <= 1.0f ? 1 : 2) << "seed " << seed << " draw " << draw;
        EXPECT_EQ(engine::Random::GetState(), afterOneDraw) << "one draw per pick";
        firsts += picked == 1;
    }
    // A weight of 1 out of 4 makes about 50 of the 200 picks expected. The wide limits only catch
    // a badly skewed draw, and the fixed seeds keep the count the same on each run.
    EXPECT_GT(firsts, 20);   // about a quarter
    EXPECT_LT(firsts, 80);
}

// The first pass reads all four weights for the total, the second stops at the item that reaches
// the draw. With zero weights that is item 1, hence the single extra read at the end.
TEST(SelectWeightedTest, ReadsEveryWeightOnceThenOnlyUpToThePick) {
    std::vector<Weighted> items{{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    std::vector<int> reads;
    auto weight = [&](const Weighted& w) {
        reads.push_back(w.id);
        return w.weight;
    };
    engine::Random::InitState(3);
    EXPECT_EQ(ExtensionMethods::SelectWeighted(items, weight).id, 1);
    EXPECT_EQ(reads, (std::vector<int>{1, 2, 3, 4, 1}));
}

// One NaN makes the total and the draw NaN, and every ordered comparison with NaN is false. No
// running sum can then reach the draw, so the loop runs out and the last item is returned.
TEST(SelectWeightedTest, ANanWeightFallsThroughToTheLastItem) {
    std::vector<Weighted> items{{1, 1}, {2, std::numeric_limits<float>::quiet_NaN()}, {3, 1}};
    engine::Random::InitState(11);
    EXPECT_EQ(ExtensionMethods::SelectWeighted(items, WeightOf).id, 3);
}

}  // namespace
