// The rope's spring relaxation on hand-made points: the home spring, the link solve with pinned ends, and
// whole steps.
#include <gtest/gtest.h>

#include <vector>

#include "game/Utilities/VelvetRope.h"

namespace game_tests {
namespace {

using engine::Vector2;
using Utilities::VelvetRope;
using Utilities::VelvetRopePoint;

VelvetRopePoint At(Vector2 p) { return {.Position = p, .Velocity = Vector2(0.0f), .Home = p, .Distance = 0.0f}; }

TEST(VelvetRopeTest, TheHomeSpringMovesByTheVelocityItHasJustGained) {
    VelvetRopePoint point{.Position = {0, 0}, .Velocity = {1, 0}, .Home = {2, 0}, .Distance = 0};
    point.UpdateHomeConstraint(10.0f, 2.0f, 0.1f);
    // v = 1 + (2 * 10 - 1 * 2) * 0.1 = 2.8, then x = 0.28.
    EXPECT_FLOAT_EQ(point.Velocity.x, 2.8f);
    EXPECT_FLOAT_EQ(point.Position.x, 0.28f);
    EXPECT_EQ(point.Velocity.y, 0.0f);
}

struct LinkCase {
    const char* name;
    Vector2 a, b;
    float distanceA, stiffness, restDistance;
    Vector2 expectedA, expectedB;
    bool pinnedA = false, pinnedB = false;
};

class VelvetRopeLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(VelvetRopeLinkTest, ALinkPullsItsFreeEndsAlongItByTheErrorTimesTheStiffness) {
    const LinkCase& c = GetParam();
    std::vector<VelvetRopePoint> points{At(c.a), At(c.b)};
    points[0].Distance = c.distanceA;
    points[0].Pinned = c.pinnedA;
    points[1].Pinned = c.pinnedB;
    VelvetRope rope(points);
    rope.SolveStretchConstraint(0, 1, c.stiffness, c.restDistance);
    EXPECT_NEAR(points[0].Position.x, c.expectedA.x, 1e-6f);
    EXPECT_NEAR(points[0].Position.y, c.expectedA.y, 1e-6f);
    EXPECT_NEAR(points[1].Position.x, c.expectedB.x, 1e-6f);
    EXPECT_NEAR(points[1].Position.y, c.expectedB.y, 1e-6f);
    EXPECT_EQ(points[0].Velocity, Vector2(0.0f));
    EXPECT_EQ(points[0].Home, c.a);
}

INSTANTIATE_TEST_SUITE_P(
    Links, VelvetRopeLinkTest,
    ::testing::Values(
        // Every Distance at 0: the target is 0, so stiffness 1 meets in the middle.
        LinkCase{"MeetInTheMiddle", {0, 0}, {2, 0}, 0.0f, 1.0f, 0.0f, {1, 0}, {1, 0}},
        LinkCase{"QuarterStiffness", {0, 0}, {0, 4}, 0.0f, 0.25f, 0.5f, {0, 0.5f}, {0, 3.5f}},
        // A base length longer than the gap pushes the ends apart.
        LinkCase{"PushApart", {0, 0}, {1, 0}, 3.0f, 1.0f, 1.0f, {-0.5f, 0}, {1.5f, 0}},
        LinkCase{"CoincidentEndsStay", {1, 1}, {1, 1}, 0.0f, 1.0f, 0.0f, {1, 1}, {1, 1}},
        // A pinned end does not give: the free end takes the whole correction.
        LinkCase{"PinnedStart", {0, 0}, {3, 0}, 1.0f, 0.5f, 0.0f, {0, 0}, {2, 0}, true, false},
        LinkCase{"PinnedEnd", {0, 0}, {3, 0}, 1.0f, 0.5f, 0.0f, {1, 0}, {3, 0}, false, true},
        LinkCase{"BothPinned", {0, 0}, {3, 0}, 1.0f, 1.0f, 0.0f, {0, 0}, {3, 0}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VelvetRopeTest, AStepSpringsEveryPointHomeThenSolvesTheLinksInOrder) {
    std::vector<VelvetRopePoint> points{At({0, 0}), At({1, 0}), At({3, 0})};
    points[1].Position = {1, 1};  // displaced from its home
    VelvetRope rope(points);

    rope.Simulate(0.1f, 10.0f, 0.0f, 0.0f, 0.0f, 2);  // links without stiffness: only the spring acts
    EXPECT_FLOAT_EQ(rope.RestLength(), 3.0f);
    EXPECT_FLOAT_EQ(points[1].Velocity.y, -1.0f);
    EXPECT_FLOAT_EQ(points[1].Position.y, 0.9f);
    EXPECT_EQ(points[0].Position, Vector2(0, 0));

    std::vector<VelvetRopePoint> none;
    VelvetRope empty(none);
    empty.Simulate(0.02f, 1.0f, 1.0f, 1.0f, 0.0f, 2);
    EXPECT_EQ(empty.RestLength(), 0.0f);
}

TEST(VelvetRopeTest, LinksKeepTheirHomeLengthsSoARopeHeldStillKeepsItsShape) {
    // Pinned ends, free points between, all at home: with links aiming at their home lengths the rope has
    // nothing to correct, however stiff the links.
    std::vector<VelvetRopePoint> points;
    for (int i = 0; i <= 6; ++i) points.push_back(At({0.5f * static_cast<float>(i), 0.25f * static_cast<float>(i % 2)}));
    points.front().Pinned = points.back().Pinned = true;
    VelvetRope rope(points);
    for (int step = 0; step < 100; ++step) rope.Simulate(0.02f, 120.0f, 14.0f, 0.6f, 0.0f, 2);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].Position.x, points[i].Home.x, 1e-4f) << i;
        EXPECT_NEAR(points[i].Position.y, points[i].Home.y, 1e-4f) << i;
    }
    EXPECT_NEAR(points[0].Distance, engine::Magnitude(points[1].Home - points[0].Home), 1e-6f);
    EXPECT_EQ(points.back().Distance, 0.0f);

    // A pinned point pulled off its home is put back at once; a free one springs back.
    points.front().Position = {-1.0f, -1.0f};
    points[3].Position += Vector2(0.0f, 0.5f);
    rope.Simulate(0.02f, 120.0f, 14.0f, 0.6f, 0.0f, 2);
    EXPECT_EQ(points.front().Position, points.front().Home);
    EXPECT_EQ(points.front().Velocity, Vector2(0.0f));
    EXPECT_GT(points[3].Position.y - points[3].Home.y, 0.1f);
    EXPECT_LT(points[3].Position.y - points[3].Home.y, 0.5f);
}

}  // namespace
}  // namespace game_tests
