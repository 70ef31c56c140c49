// The exact segment test behind ring closing and line cuts.
#include <gtest/gtest.h>

#include "game/WireComponent.h"

namespace {

using engine::Vector2;

// One row of the table: segment p runs from p1 to p2, segment q from q1 to q2. Touching counts as
// meeting, so rows that share a single end point expect true.
struct SegmentCase {
    const char* name;
    Vector2 p1, p2, q1, q2;
    bool meets;
};

// The two "would cross beyond" rows separate segments from the infinite lines through them. For
// (0,0)-(1,1) and (3,0)-(0,3) the lines cross at (1.5,1.5), past p's end, so the answer is false.
// In the next row they cross at (1,1), but q stops at (0.9,1.1).
const SegmentCase Cases[] = {
    {"proper crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
    {"apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false},
    {"would cross beyond p's end", {0, 0}, {1, 1}, {3, 0}, {0, 3}, false},
    {"would cross beyond q's end", {0, 0}, {2, 2}, {0, 2}, {0.9f, 1.1f}, false},
    {"end touches the other's middle", {0, 0}, {2, 0}, {1, 0}, {1, 1}, true},
    {"ends touch", {0, 0}, {1, 0}, {1, 0}, {2, 1}, true},
    {"parallel and apart", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
    {"collinear, overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
    {"collinear, q inside p", {0, 0}, {4, 0}, {1, 0}, {2, 0}, true},
    {"collinear, p inside q", {1, 0}, {2, 0}, {0, 0}, {4, 0}, true},
    {"collinear, touching at one end", {0, 0}, {1, 0}, {1, 0}, {2, 0}, true},
    {"collinear, apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false},
    {"collinear vertical, reversed", {0, 3}, {0, 1}, {0, 2}, {0, -1}, true},
    {"degenerate q on p", {0, 0}, {2, 2}, {1, 1}, {1, 1}, true},
    {"degenerate q outside p's box", {0, 0}, {2, 2}, {3, 1}, {3, 1}, false},
};

class WireSegmentsTest : public testing::TestWithParam<SegmentCase> {};

TEST_P(WireSegmentsTest, MeetsExactlyWhenTheSegmentsShareAPoint) {
    const SegmentCase& c = GetParam();
    EXPECT_EQ(WireComponent::DoSegmentsIntersect(c.p1, c.p2, c.q1, c.q2), c.meets) << c.name;
    // The answer does not depend on which segment comes first, nor on their directions.
    EXPECT_EQ(WireComponent::DoSegmentsIntersect(c.q1, c.q2, c.p1, c.p2), c.meets) << c.name << " (swapped)";
    // Both segments are turned round at once while p stays the first argument, so this checks
    // direction apart from order.
    EXPECT_EQ(WireComponent::DoSegmentsIntersect(c.p2, c.p1, c.q2, c.q1), c.meets) << c.name << " (reversed)";
}

// Each row runs as its own test, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Table, WireSegmentsTest, testing::ValuesIn(Cases));

}  // namespace
