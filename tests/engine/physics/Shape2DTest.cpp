/*
 * Checks the geometry of circles and boxes without any engine running. A table of shape pairs goes
 * through Overlap in both argument orders, and separate tests cover a box's bounds, corners and
 * containment and the closest point on a shape. Rows that overlap must also have overlapping world
 * boxes, because the broad phase discards pairs by those boxes before the exact test.
 */
#include <gtest/gtest.h>

#include "engine/physics/Shape2D.h"

using engine::Vector2;
using engine::physics::Overlap;
using engine::physics::Shape2D;

namespace {

struct OverlapCase {
    const char* name;
    Shape2D a;
    Shape2D b;
    bool overlaps;
};

// Touching counts as overlap, and box sizes are full extents: a 2 x 2 box ends 1 from its centre,
// where the circle at 1.5 with radius 0.5 begins. Turned by 45 degrees, the same box covers |x| +
// |y| <= 1.414, so its tip at 1.414 meets the circle that starts at 1.4.
const OverlapCase kOverlapCases[] = {
    {"circles apart", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.01f, 0}, 1), false},
    {"circles touching", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2, 0}, 1), true},
    {"circle inside circle", Shape2D::Circle({0, 0}, 3), Shape2D::Circle({0.5f, 0}, 0.1f), true},
    {"zero circle on a circle's rim", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({0, 1}, 0), true},
    {"box and circle edge to edge", Shape2D::Box({0, 0}, {2, 2}), Shape2D::Circle({1.5f, 0}, 0.5f), true},
    // Near a corner the circle is farther than its box would suggest.
    {"circle off a box corner", Shape2D::Box({0, 0}, {2, 2}), Shape2D::Circle({1.4f, 1.4f}, 0.5f), false},
    {"circle inside a box", Shape2D::Box({0, 0}, {4, 4}), Shape2D::Circle({0.2f, -0.3f}, 0.1f), true},
    {"boxes touching", Shape2D::Box({0, 0}, {2, 2}), Shape2D::Box({2, 0}, {2, 2}), true},
    {"boxes apart on y", Shape2D::Box({0, 0}, {2, 2}), Shape2D::Box({0, 2.1f}, {2, 2}), false},
    {"negative size taken by magnitude", Shape2D::Box({0, 0}, {-2, -2}), Shape2D::Circle({1.2f, 0}, 0.3f), true},
    // A diamond's world box overlaps the other box, its edges do not.
    {"rotated box clear of a box beside its corner", Shape2D::Box({0, 0}, {2, 2}, 45),
     Shape2D::Box({1.3f, 1.3f}, {0.4f, 0.4f}), false},
    {"rotated box reaching a box on its axis", Shape2D::Box({0, 0}, {2, 2}, 45), Shape2D::Box({1.5f, 0}, {0.2f, 0.2f}),
     true},
    {"rotated box and a circle off its edge", Shape2D::Box({0, 0}, {2, 2}, 45), Shape2D::Circle({1.0f, 1.0f}, 0.35f),
     false},
    {"rotated box and a circle at its tip", Shape2D::Box({0, 0}, {2, 2}, 45), Shape2D::Circle({1.6f, 0}, 0.2f), true},
    // A quarter turn swaps width and height.
    {"quarter-turned tall box reaches sideways", Shape2D::Box({0, 0}, {1, 4}, 90), Shape2D::Circle({1.9f, 0}, 0.1f),
     true},
    {"quarter-turned tall box no longer reaches up", Shape2D::Box({0, 0}, {1, 4}, -270),
     Shape2D::Circle({0, 1.9f}, 0.1f), false},
};

class ShapeOverlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, IsSymmetricAndExact) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlap(c.a, c.b), c.overlaps) << c.name;
    // Mixed rows list the box first, so the swapped call is what covers a circle as the first
    // argument.
    EXPECT_EQ(Overlap(c.b, c.a), c.overlaps) << c.name << " (swapped)";
    // The broad phase relies on this: no exact overlap without an overlap of the world boxes.
    if (c.overlaps) {
        // Checked in one direction only: the diamond rows include shapes that miss each other
        // although their world boxes overlap.
        EXPECT_TRUE(c.a.Bounds().Overlaps(c.b.Bounds())) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShapeOverlap, testing::ValuesIn(kOverlapCases));

TEST(Shape2D, RotatedBoxBoundsAndCornersEncloseTheBox) {
    Shape2D box = Shape2D::Box({3, -1}, {2, 1}, 30);
    auto bounds = box.Bounds();
    for (Vector2 corner : box.Corners()) {
        // The corner is drawn 0.1 % towards the centre, as a rotated corner can round to just
        // outside the box.
        EXPECT_TRUE(box.ContainsPoint(corner * 0.999f + box.center * 0.001f));
        EXPECT_GE(corner.x, bounds.min.x - 1e-5f);
        EXPECT_LE(corner.x, bounds.max.x + 1e-5f);
        EXPECT_GE(corner.y, bounds.min.y - 1e-5f);
        EXPECT_LE(corner.y, bounds.max.y + 1e-5f);
    }
    // The 2-wide edge runs along 30 degrees: its end lies at centre + (cos 30, sin 30).
    Vector2 edgeEnd = box.center + Vector2{0.8660254f, 0.5f} * 0.99f;
    // A box turned clockwise instead would leave this point outside.
    EXPECT_TRUE(box.ContainsPoint(edgeEnd));
    // In the box's own frame this point lies cos 30 = 0.866 up, beyond the half height of 0.5.
    EXPECT_FALSE(box.ContainsPoint(box.center + Vector2{0, 1.0f}));
}

TEST(Shape2D, AxisAlignedCornersAreCounterClockwiseFromLowerLeft) {
    auto corners = Shape2D::Box({1, 1}, {2, 4}).Corners();
    // Centre (1, 1) with half size (1, 2) spans x 0 to 2 and y -1 to 3.
    EXPECT_EQ(corners[0], Vector2(0, -1));
    EXPECT_EQ(corners[1], Vector2(2, -1));
    EXPECT_EQ(corners[2], Vector2(2, 3));
    EXPECT_EQ(corners[3], Vector2(0, 3));
}

TEST(Shape2D, ClosestPointStaysOnTheShape) {
    Shape2D circle = Shape2D::Circle({0, 0}, 2);
    // A point already inside comes back unchanged rather than being pushed to the rim.
    EXPECT_EQ(circle.ClosestPoint({0.5f, 0.5f}), Vector2(0.5f, 0.5f));
    Vector2 onRim = circle.ClosestPoint({10, 0});
    EXPECT_FLOAT_EQ(onRim.x, 2);
    EXPECT_FLOAT_EQ(onRim.y, 0);
    Shape2D box = Shape2D::Box({0, 0}, {2, 2});
    // Each axis is clamped by itself, so a point off both sides lands on the corner.
    EXPECT_EQ(box.ClosestPoint({5, -5}), Vector2(1, -1));
}

}  // namespace
