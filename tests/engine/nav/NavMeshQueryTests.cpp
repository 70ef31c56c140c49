// Paths, raycasts and samples on a baked level, and what they do with points nowhere near it.
#include <cmath>
#include <limits>
#include <vector>

#include "NavTestLevel.h"

using namespace engine;
using navtest::NavLevelTest;

namespace {

// Measures in the ground plane only: z is dropped from both points, so two positions at different
// heights can still be 0 apart. Tests that care about height check z separately.
float Dist(Vector3 a, Vector3 b) { return Magnitude(ToVector2(a) - ToVector2(b)); }

}  // namespace

// The straight line between the ends runs through the box's centre, so a complete path needs at
// least one corner besides its two ends. The corner count is asserted before front() and back(),
// which must not be called on an empty list.
TEST_F(NavLevelTest, PathAroundTheBoxBendsAtItsCorners) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.cornerCount(), 3);
    EXPECT_LT(Dist(path.corners().front(), {-10, 0, 0}), 1e-3f);
    EXPECT_LT(Dist(path.corners().back(), {10, 0, 0}), 1e-3f);
    // Every interior corner keeps the agent radius off the box (4 + 0.5), give or take a voxel.
    for (int i = 1; i + 1 < path.cornerCount(); ++i) {
        Vector3 c = path.corners()[i];
        // The larger of |x| and |y| measures against a square around the origin, so one check
        // serves all four sides, but only while the box is axis-aligned and centred there. A
        // corner at (4.5, -4.5) gives 4.5 and passes; one at (4, 1) gives 4 and fails.
        EXPECT_GT(std::max(std::abs(c.x), std::abs(c.y)), 4.3f) << "corner " << i;
        EXPECT_EQ(c.z, 0.0f);
    }
}

TEST_F(NavLevelTest, ClearStraightPathHasTwoCorners) {
    NavMeshPath path;
    // Both ends are given at z = 3, above the ground at 0. The call must still succeed, and the
    // end corner is compared through Dist, which ignores height.
    ASSERT_TRUE(NavMesh::CalculatePath({-20, -20, 3}, {-20, -10, 3}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.cornerCount(), 2);
    EXPECT_LT(Dist(path.corners()[1], {-20, -10, 0}), 1e-3f);
}

// An unreachable target near the mesh is still a success: CalculatePath returns true and only the
// status tells that the path falls short. Callers that need to arrive must check the status as
// well as the return value.
TEST_F(NavLevelTest, PathIntoAnObstacleIsPartialAndEndsOutsideIt) {
    NavMeshPath path;
    const Vector3 insideTargets[] = {{0, 0, 0}, {1, 2, 0}, {12, 12, 0}};
    for (Vector3 target : insideTargets) {
        ASSERT_TRUE(NavMesh::CalculatePath({-20, -20, 0}, target, NavMesh::AllAreas, path)) << target.x;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial) << target.x;
        EXPECT_GE(path.cornerCount(), 2);
        // The bound is loose on purpose of the geometry: with the 0.5 agent radius, walkable
        // ground is about 4.5 from the box centre, 2.5 from (1, 2) and 3.5 from the circle's
        // centre.
        EXPECT_GT(Dist(path.corners().back(), target), 0.5f);
    }
}

TEST_F(NavLevelTest, PathBetweenIslandsIsPartial) {
    // A wall across the whole area leaves two islands.
    auto obstacles = navtest::LevelObstacles();
    // At 60 wide the wall spans x from -30 to 30, beyond the area's edges at -25 and 25, so no gap
    // is left at either end. The start at y = -22 lies south of it and the target at y = -10
    // north.
    obstacles.push_back(NavObstacle::MakeBox({0, -18}, {60, 1}));
    Rebake(obstacles);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-20, -22, 0}, {-20, -10, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners().back().y, -18.0f);
}

TEST_F(NavLevelTest, RaycastReportsTheBoundaryAndItsNormal) {
    struct Case {
        const char* name;
        Vector3 from, to;
        Vector2 expectedHit, expectedNormal;
    };
    // Expected hits are the faces moved by the agent radius: the area edge 25 - 0.5 = 24.5, the
    // box face 4 + 0.5 = 4.5. Normals point from the boundary back into walkable ground, so the
    // ray going west expects (1, 0).
    const Case cases[] = {
        {"area edge west", {-20, -20, 0}, {-40, -20, 0}, {-24.5f, -20}, {1, 0}},
        {"area edge north", {-20, 20, 0}, {-20, 30, 0}, {-20, 24.5f}, {0, -1}},
        {"box west face", {-10, 1, 0}, {0, 1, 0}, {-4.5f, 1}, {-1, 0}},
        {"box south face", {1, -10, 0}, {1, 0, 0}, {1, -4.5f}, {0, -1}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        // Raycast returns true when the ray is blocked, not when the way is clear; hit.hit must
        // agree.
        EXPECT_TRUE(NavMesh::Raycast(c.from, c.to, hit)) << c.name;
        EXPECT_TRUE(hit.hit) << c.name;
        EXPECT_LT(Magnitude(ToVector2(hit.position) - c.expectedHit), navtest::kCellTolerance) << c.name;
        EXPECT_LT(Magnitude(ToVector2(hit.normal) - c.expectedNormal), 0.05f) << c.name;
        EXPECT_NEAR(hit.distance, Dist(c.from, hit.position), 1e-4f) << c.name;
    }
}

TEST_F(NavLevelTest, RaycastAtTheCircleGetsARadialNormal) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast({12, 0, 0}, {12, 12, 0}, hit));
    EXPECT_NEAR(hit.position.y, 12 - 3.5f, 0.2f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 0.15f);
    EXPECT_NEAR(Magnitude(ToVector2(hit.normal)), 1.0f, 1e-4f);
}

TEST_F(NavLevelTest, ClearRayHitsNothingAndEndsAtItsTarget) {
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::Raycast({-20, -20, 0}, {-10, -20, 0}, hit));
    EXPECT_FALSE(hit.hit);
    // A miss still fills in the position: it is the ray's target, so a caller can use it without
    // testing for a hit first.
    EXPECT_LT(Dist(hit.position, {-10, -20, 0}), 1e-4f);
}

TEST_F(NavLevelTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-20, -20, 0}, hit, 1.0f));
    EXPECT_LT(Dist(hit.position, {-20, -20, 0}), 1e-4f);
    EXPECT_NEAR(hit.distance, 0.0f, 1e-4f);
    // The box centre is 4.5 from walkable ground.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 0}, hit, 1.0f));
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(NavMesh::SamplePosition({0, 1, 0}, hit, 6.0f));
    // From (0, 1) the north edge at y = 4.5 is 3.5 away, the east and west edges 4.5 and the south
    // edge 5.5. Starting off centre makes the nearest edge unambiguous, so y can be checked too.
    EXPECT_NEAR(hit.distance, 3.5f, navtest::kCellTolerance);
    EXPECT_NEAR(hit.position.y, 4.5f, navtest::kCellTolerance);
}

TEST_F(NavLevelTest, QueriesFarFromTheMeshGiveDefinedEmptyResults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN needs its own case because ordered comparisons with it are false, so a check for "too
    // far" alone would let it through. (-60, 0) is finite and 35 past the west edge. Unlike
    // targets inside an obstacle, these must fail outright rather than give a partial path.
    const Vector3 badPoints[] = {{1000, 1000, 0}, {nan, 0, 0}, {0, inf, 0}, {-60, 0, 0}};
    for (Vector3 bad : badPoints) {
        NavMeshPath path;
        EXPECT_FALSE(NavMesh::CalculatePath(bad, {-20, -20, 0}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_EQ(path.cornerCount(), 0);
        EXPECT_FALSE(NavMesh::CalculatePath({-20, -20, 0}, bad, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::Raycast(bad, {-20, -20, 0}, hit));
        EXPECT_FALSE(hit.hit);
        EXPECT_FALSE(NavMesh::SamplePosition(bad, hit, 1.0f));
    }
    NavMeshHit hit;
    // The point itself is walkable, so only the negative distance can make this fail.
    EXPECT_FALSE(NavMesh::SamplePosition({-20, -20, 0}, hit, -1.0f));
}

TEST_F(NavLevelTest, AreaMaskWithoutTheWalkableAreaFindsNothing) {
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({-20, -20, 0}, {-20, -10, 0}, 0, path));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({-20, -20, 0}, hit, 1.0f, 0));
    // Same point and distance with bit 0 set succeeds, which shows that the mask of 0 caused the
    // failure above.
    EXPECT_TRUE(NavMesh::SamplePosition({-20, -20, 0}, hit, 1.0f, 1));
}

TEST_F(NavLevelTest, PathReusesItsStorage) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
    const Vector3* storage = path.corners().data();
    for (int i = 0; i < 10; ++i) {
        // Each of these lines passes through the origin, so the box blocks all ten and the paths
        // keep having to bend. The corner buffer from the first call must serve them all: growing
        // into a new allocation would change the pointer.
        ASSERT_TRUE(NavMesh::CalculatePath({-10, float(i), 0}, {10, -float(i), 0}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.corners().data(), storage);
    }
}

TEST_F(NavLevelTest, NearestSearchGivesTheSameAnswerWithOrWithoutTheNearbyShortcut) {
    // Points over the whole level and just past it, densest along the box's and the circle's edges, where
    // the polygon nearest a point is decided by a hair; every reach below, at and above the shortcut's box.
    std::vector<Vector2> points;
    for (float x = -26.0f; x <= 26.0f; x += 0.37f)
        for (float y = -26.0f; y <= 26.0f; y += 0.41f) points.emplace_back(x, y);
    for (float t = -5.5f; t <= 5.5f; t += 0.031f)
        for (float off : {4.45f, 4.5f, 4.55f, 4.6f, 4.7f, 4.8f}) {
            points.emplace_back(t, off);
            points.emplace_back(-off, t);
        }
    for (float a = 0.0f; a < 6.2832f; a += 0.02f)
        for (float r : {3.3f, 3.5f, 3.55f, 3.6f, 3.7f, 3.9f})
            points.emplace_back(12.0f + r * std::cos(a), 12.0f + r * std::sin(a));

    struct Answer {
        bool found;
        uint32_t polyRef;
        Vector2 point;
        float distance;
    };
    // Runs every point through Locate with the shortcut on or off. The switch is a static member
    // shared by everything that searches, so it is set back to true before returning; otherwise
    // later tests would run without the shortcut.
    auto answers = [&](float reach, bool shortcut) {
        NavMeshData::searchNearbyFirst = shortcut;
        std::vector<Answer> out;
        for (Vector2 p : points) {
            NavMeshPoint found = NavMesh::Locate(p, reach);
            out.push_back({static_cast<bool>(found), found.location.polyRef, found.location.point,
                           found.location.distance});
        }
        NavMeshData::searchNearbyFirst = true;
        return out;
    };
    for (float reach : {0.1f, 0.25f, 0.3f, 1.0f, 5.0f}) {
        std::vector<Answer> whole = answers(reach, false), shortcut = answers(reach, true);
        int mismatches = 0;
        for (size_t i = 0; i < points.size() && mismatches < 5; ++i) {
            const Answer &a = whole[i], &b = shortcut[i];
            // Misses are compared field by field as well, so both searches must leave the same
            // polygon, point and distance when nothing is found. The distance has no tolerance.
            bool same = a.found == b.found && a.polyRef == b.polyRef && a.point == b.point && a.distance == b.distance;
            if (!same) ++mismatches;
            EXPECT_TRUE(same) << "reach " << reach << " at (" << points[i].x << ", " << points[i].y << "): polygon "
                              << a.polyRef << " vs " << b.polyRef << ", distance " << a.distance << " vs " << b.distance;
        }
    }
}

TEST_F(NavLevelTest, AWalkerCarryingItsLocationEndsEveryStepWhereOneLocatedAfreshWould) {
    // A location handed from step to step carries how far inside its polygon it lies, and steps within that
    // need no test; the same steps from a location that knows nothing (and so goes through the polygon test
    // or Detour) must end on the same polygon at the same point, bit for bit, up to every kind of edge.
    struct Walk {
        Vector2 start;
        float headingDegrees, turnDegrees, stepWorld;
    };
    const Walk walks[] = {
        {{-8, -1}, 0.0f, 0.4f, 0.03f},    // into the box's west face
        {{6, 6}, 45.0f, -0.3f, 0.05f},    // past the box's corner toward the circle
        {{12, 7}, 90.0f, 0.8f, 0.02f},    // round and into the circle
        {{20, -20}, -45.0f, 0.2f, 0.1f},  // into the area's corner
        {{-24, 3}, 180.0f, 1.5f, 0.5f},   // long steps along the west edge
    };
    int withoutTest = 0;
    for (const Walk& walk : walks) {
        SCOPED_TRACE(testing::Message() << "walk from (" << walk.start.x << ", " << walk.start.y << ")");
        NavMeshPoint found = NavMesh::Locate(walk.start, 1.0f);
        ASSERT_TRUE(found);
        NavLocation carried = found.location;
        float heading = walk.headingDegrees;
        for (int i = 0; i < 800; ++i) {
            Vector2 to = carried.point + walk.stepWorld * Mathf::CosSin(heading * Mathf::Deg2Rad);
            NavLocation fresh = carried;
            // Zero clearance stands for a location that knows nothing about its surroundings.
            // Everything else is copied, so both moves start from the same point and polygon.
            fresh.clearance = 0.0f;
            if (carried.clearance > 0.0f) ++withoutTest;
            NavLocation next = found.mesh->MoveAlongSurface(carried, to, NavMesh::AllAreas, true);
            NavLocation expected = found.mesh->MoveAlongSurface(fresh, to, NavMesh::AllAreas);
            ASSERT_EQ(next.polyRef, expected.polyRef) << "step " << i;
            // Comparing bits is stricter than ==: 0 and -0 count as different, and a NaN equals
            // only the same NaN.
            ASSERT_EQ(Mathf::Bits(next.point.x), Mathf::Bits(expected.point.x)) << "step " << i;
            ASSERT_EQ(Mathf::Bits(next.point.y), Mathf::Bits(expected.point.y)) << "step " << i;
            ASSERT_EQ(Mathf::Bits(next.distance), Mathf::Bits(expected.distance)) << "step " << i;
            // The walk goes on from the carried result, clearance included, so an error in the
            // clearance can build up over the 800 steps and show as a mismatch later.
            carried = next;
            heading += walk.turnDegrees;
        }
    }
    // Five walks of 800 steps make 4000, so more than a quarter must begin with positive
    // clearance. Without this, a clearance stuck at 0 would make both locations alike and the
    // comparisons would prove little.
    EXPECT_GT(withoutTest, 1000) << "most steps of a walk should need no test";
}
