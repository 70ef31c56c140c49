// The strip builder's shape: shared vertices along straight runs and mitres, closed loops, dropped
// repeats, and that every triangle lies within the line's reach.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/LineMesh.h"

using namespace engine;

namespace {

std::vector<LinePoint> Points(std::initializer_list<Vector2> at, float halfWidth = 2.0f) {
    std::vector<LinePoint> points;
    for (Vector2 p : at) points.push_back({p, halfWidth, {}, 0.0f});
    return points;
}

// Returns the shortest distance from p to any segment, including the closing one for a loop.
// Neighbouring points must differ, because a segment of length zero would divide by zero.
float DistanceToPolyline(Vector2 p, const std::vector<LinePoint>& line, bool loop) {
    float best = 1e9f;
    size_t n = line.size();
    // Runs n - 1 times for an open line and n times for a loop. Adding on the left avoids the
    // unsigned wrap that n - 1 would give for an empty line.
    for (size_t i = 0; i + 1 < n + (loop ? 1 : 0); ++i) {
        Vector2 a = line[i].position, b = line[(i + 1) % n].position, d = b - a;
        float t = std::clamp(glm::dot(p - a, d) / glm::dot(d, d), 0.0f, 1.0f);
        best = std::min(best, glm::length(a + d * t - p));
    }
    return best;
}

TEST(LineMeshTest, StraightAndGentleTurnsShareOnePairPerPoint) {
    std::vector<Vertex> v;
    std::vector<int> i;
    BuildLineMesh(Points({{0, 0}, {10, 0}, {20, 2}, {30, 0}}), {}, v, i);
    // Four points with two vertices each make 8, and three segments of two triangles each make 18
    // indices.
    EXPECT_EQ(v.size(), 8u);
    EXPECT_EQ(i.size(), 18u);
}

TEST(LineMeshTest, RepeatedAndSinglePointsGiveNothingOrLess) {
    std::vector<Vertex> v;
    std::vector<int> i;
    BuildLineMesh(Points({{1, 1}, {1, 1}}), {}, v, i);
    // The repeat is dropped, and the single point that remains has no segment to draw.
    EXPECT_TRUE(i.empty());
    BuildLineMesh(Points({{0, 0}, {0, 0}, {5, 0}}), {}, v, i);
    EXPECT_EQ(v.size(), 4u);
}

TEST(LineMeshTest, LoopClosesBackToTheFirstPoint) {
    std::vector<Vertex> v;
    std::vector<int> i;
    // The fourth quad is the side from (0, 10) back to (0, 0), which the input does not spell out.
    BuildLineMesh(Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {.loop = true}, v, i);
    EXPECT_EQ(i.size(), 4u * 6u) << "four quads, no caps";
}

struct JoinCase {
    const char* name;
    LineMeshOptions options;
    std::vector<Vector2> points;
};

class LineMeshJoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(LineMeshJoinTest, EveryVertexStaysNearTheLine) {
    const JoinCase& c = GetParam();
    std::vector<LinePoint> line;
    for (Vector2 p : c.points) line.push_back({p, 2.0f, {}, 0.0f});
    std::vector<Vertex> v;
    std::vector<int> i;
    BuildLineMesh(line, c.options, v, i);
    ASSERT_FALSE(i.empty());
    // Stops at the first bad index, since a renderer would read past the vertices with it.
    for (int index : i) ASSERT_LT(index, static_cast<int>(v.size()));
    // Mitres may reach out to the mitre limit (2 half widths); nothing spikes further.
    for (const Vertex& vertex : v)
        EXPECT_LE(DistanceToPolyline(vertex.position, line, c.options.loop), 2.0f * 4.0f + 1e-3f);
}

// The hairpins turn back at an angle of about 0.02 radians, where an unlimited mitre of half width
// 2 would shoot out some 200 units. The last case reverses almost exactly and closes as a loop as
// well. The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineMeshJoinTest,
    ::testing::Values(JoinCase{"HairpinMitre", {}, {{0, 0}, {50, 0}, {0, 1}}},
                      JoinCase{"HairpinRound", {.cornerVertices = 4}, {{0, 0}, {50, 0}, {0, 1}}},
                      JoinCase{"RightAngles", {}, {{0, 0}, {10, 0}, {10, 10}, {20, 10}}},
                      JoinCase{"RoundCaps", {.capVertices = 6}, {{0, 0}, {10, 0}}},
                      JoinCase{"ReversalAndLoop", {.loop = true}, {{0, 0}, {10, 0}, {0, 0.001f}, {-5, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
