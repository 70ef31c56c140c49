// Routes across a mesh take the near way round: within 5% of the shortest route on the mesh, which is no
// shorter than the straight line between the ends.
#include <cmath>
#include <string>
#include <vector>

#include "NavTestLevel.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

float RouteLength(const NavMeshPath& path) {
    float length = 0.0f;
    for (int i = 1; i < path.cornerCount(); ++i)
        length += Magnitude(ToVector2(path.corners()[i]) - ToVector2(path.corners()[i - 1]));
    return length;
}

struct RouteCase {
    const char* name;
    std::vector<NavObstacle> obstacles;
    Vector2 from, to;
    /// The shortest route by hand: around the obstacles grown by the agent radius (0.4 here).
    float shortest;
};

class NavRouteTest : public navtest::NavLevelTest, public ::testing::WithParamInterface<RouteCase> {
protected:
    void SetUp() override {}
};

TEST_P(NavRouteTest, TakesTheNearWayRound) {
    const RouteCase& c = GetParam();
    ASSERT_NE(Rebake(c.obstacles, {.center = {0, 0}, .size = {34, 24}, .agentRadius = 0.4f}), nullptr);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({c.from.x, c.from.y, 0}, {c.to.x, c.to.y, 0}, NavMesh::AllAreas, path));
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    const float length = RouteLength(path);
    const float straight = Magnitude(c.to - c.from);
    std::string corners;
    for (Vector3 p : path.corners()) corners += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    EXPECT_GE(length, straight - 1e-3f) << "no route beats the straight line; corners" << corners;
    EXPECT_LE(length, c.shortest * 1.05f) << "straight line " << straight << "; corners" << corners;
    // Every leg stays on the ground: points along it lie on the mesh.
    for (int i = 1; i < path.cornerCount(); ++i) {
        for (float t : {0.25f, 0.5f, 0.75f}) {
            Vector3 p = path.corners()[i - 1] + (path.corners()[i] - path.corners()[i - 1]) * t;
            NavMeshHit hit;
            EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.01f)) << "leg " << i << " at " << t << ";" << corners;
        }
    }
}

// Obstacles grow by the agent radius, 0.4: the yard's wall north of its spawn point, 5 x 1 at (-8, 5), spans
// [-10.9, -5.1] x [4.1, 5.9]; the block, 8 x 8 at the origin, spans [-4.4, 4.4] on both axes; the long wall,
// 24 x 1 at (-2, 0), leaves a gap of 2.6 at the west edge of the 34 x 24 area and one of 6.6 at the east.
std::vector<NavObstacle> YardWall() { return {NavObstacle::MakeBox({-8, 5}, {5, 1})}; }
std::vector<NavObstacle> Block() { return {NavObstacle::MakeBox({0, 0}, {8, 8})}; }
std::vector<NavObstacle> LongWall() { return {NavObstacle::MakeBox({-2, 0}, {24, 1})}; }
std::vector<NavObstacle> Field() {
    return {NavObstacle::MakeBox({-8, 5}, {5, 1}), NavObstacle::MakeBox({0, 0}, {8, 8}),
            NavObstacle::MakeBox({9, -6}, {1, 8}), NavObstacle::MakeCircle({10, 6}, 2)};
}
float Leg(Vector2 a, Vector2 b) { return Magnitude(b - a); }
float Via(std::initializer_list<Vector2> points) {
    float length = 0.0f;
    for (auto it = points.begin() + 1; it != points.end(); ++it) length += Leg(*(it - 1), *it);
    return length;
}

// The first two are the yard's own case: Detour's corridor went round the far (west) end, 11.7 units.
INSTANTIATE_TEST_SUITE_P(
    Yards, NavRouteTest,
    ::testing::Values(
        RouteCase{"WallNearEndEast", YardWall(), {-8, 0}, {-6, 7},
                  Via({{-8, 0}, {-5.1f, 4.1f}, {-5.1f, 5.9f}, {-6, 7}})},
        RouteCase{"WallNearEndEastBack", YardWall(), {-6, 7}, {-8, 0},
                  Via({{-8, 0}, {-5.1f, 4.1f}, {-5.1f, 5.9f}, {-6, 7}})},
        RouteCase{"WallNearEndWest", YardWall(), {-8, 0}, {-10, 7},
                  Via({{-8, 0}, {-10.9f, 4.1f}, {-10.9f, 5.9f}, {-10, 7}})},
        RouteCase{"WallNearEndWestBack", YardWall(), {-10, 7}, {-8, 0},
                  Via({{-8, 0}, {-10.9f, 4.1f}, {-10.9f, 5.9f}, {-10, 7}})},
        RouteCase{"BlockOverTheTop", Block(), {-6, 3}, {6, 3}, Via({{-6, 3}, {-4.4f, 4.4f}, {4.4f, 4.4f}, {6, 3}})},
        RouteCase{"BlockDiagonal", Block(), {-6, -2}, {2, 6}, Via({{-6, -2}, {-4.4f, 4.4f}, {2, 6}})},
        RouteCase{"LongWallNarrowGap", LongWall(), {-12, -3}, {-12, 3},
                  Via({{-12, -3}, {-14.4f, -0.9f}, {-14.4f, 0.9f}, {-12, 3}})},
        RouteCase{"LongWallWideGap", LongWall(), {8, -3}, {8, 3},
                  Via({{8, -3}, {10.4f, -0.9f}, {10.4f, 0.9f}, {8, 3}})},
        RouteCase{"FieldAcross", Field(), {-14, 0}, {14, 0},
                  Via({{-14, 0}, {-4.4f, -4.4f}, {4.4f, -4.4f}, {8.1f, -1.6f}, {14, 0}})},
        RouteCase{"StraightWhenClear", Field(), {-14, -8}, {5, -9}, Leg({-14, -8}, {5, -9})}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A field of walls, every way across it ----

struct Box {
    Vector2 min, max;
};

/// Whether the segment passes through the open inside of the box (touching its edge is allowed).
bool Crosses(Vector2 a, Vector2 b, const Box& box) {
    // Clip the segment to the slab of each axis, shrunk a hair so a leg along an edge does not count.
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        float from = a[axis], delta = b[axis] - a[axis];
        float lo = box.min[axis] + 1e-4f, hi = box.max[axis] - 1e-4f;
        if (std::fabs(delta) < 1e-9f) {
            if (from <= lo || from >= hi) return false;
            continue;
        }
        float t0 = (lo - from) / delta, t1 = (hi - from) / delta;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave) return false;
    }
    return true;
}

/// The shortest way round boxes on the open plane: through their corners, wherever two see each other.
float ShortestAround(const std::vector<Box>& boxes, Vector2 from, Vector2 to) {
    std::vector<Vector2> nodes{from, to};
    for (const Box& b : boxes)
        for (Vector2 c : {b.min, Vector2(b.max.x, b.min.y), b.max, Vector2(b.min.x, b.max.y)}) nodes.push_back(c);
    auto sees = [&](Vector2 a, Vector2 b) {
        for (const Box& box : boxes)
            if (Crosses(a, b, box)) return false;
        return true;
    };
    std::vector<float> cost(nodes.size(), 1e9f);
    std::vector<bool> done(nodes.size(), false);
    cost[0] = 0.0f;
    for (;;) {
        int next = -1;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!done[i] && (next < 0 || cost[i] < cost[next])) next = static_cast<int>(i);
        if (next < 0 || cost[next] >= 1e9f) return -1.0f;
        if (next == 1) return cost[1];
        done[next] = true;
        for (size_t j = 0; j < nodes.size(); ++j)
            if (!done[j] && sees(nodes[next], nodes[j]))
                cost[j] = std::min(cost[j], cost[next] + Magnitude(nodes[j] - nodes[next]));
    }
}

class NavFieldTest : public navtest::NavLevelTest {
protected:
    void SetUp() override {}
};

TEST_F(NavFieldTest, EveryRouteAcrossAFieldOfWallsIsWithinFivePercentOfTheShortest) {
    // Walls of every shape across the yard; a route is checked against the shortest way round the walls grown
    // by the agent radius, which the baked ground follows to within a voxel.
    const std::vector<Vector2> centres = {{-10, 5}, {-4, -4}, {2, 3}, {9, -5}, {10, 6}, {-12, -6}, {4, -8}, {-3, 8}};
    const std::vector<Vector2> sizes = {{5, 1}, {1, 7}, {6, 2}, {1, 8}, {4, 4}, {3, 1}, {7, 1}, {1, 4}};
    std::vector<NavObstacle> obstacles;
    std::vector<Box> grown;
    for (size_t i = 0; i < centres.size(); ++i) {
        obstacles.push_back(NavObstacle::MakeBox(centres[i], sizes[i]));
        grown.push_back({centres[i] - sizes[i] * 0.5f - Vector2(0.4f), centres[i] + sizes[i] * 0.5f + Vector2(0.4f)});
    }
    ASSERT_NE(Rebake(obstacles, {.center = {0, 0}, .size = {34, 24}, .agentRadius = 0.4f}), nullptr);

    RandomStream rng(7);
    int bent = 0;
    for (int attempt = 0; attempt < 400 && bent < 60; ++attempt) {
        Vector2 from(rng.Range(-16.0f, 16.0f), rng.Range(-11.0f, 11.0f));
        Vector2 to(rng.Range(-16.0f, 16.0f), rng.Range(-11.0f, 11.0f));
        auto clear = [&](Vector2 p) {
            for (const Box& b : grown)
                if (p.x > b.min.x - 0.3f && p.x < b.max.x + 0.3f && p.y > b.min.y - 0.3f && p.y < b.max.y + 0.3f)
                    return false;
            return true;
        };
        if (!clear(from) || !clear(to)) continue;
        float shortest = ShortestAround(grown, from, to);
        // Only routes that must bend, and long enough for a voxel's give to stay within the margin.
        if (shortest < 8.0f || shortest < Magnitude(to - from) + 0.5f) continue;
        ++bent;
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({from.x, from.y, 0}, {to.x, to.y, 0}, NavMesh::AllAreas, path));
        ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
        EXPECT_LE(RouteLength(path), shortest * 1.05f)
            << "from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
    }
    EXPECT_GE(bent, 40) << "too few routes that bend";
}

}  // namespace
