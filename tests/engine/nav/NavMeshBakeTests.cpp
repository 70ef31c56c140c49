// What a bake makes of its settings and its obstacles, good and bad.
#include "NavTestLevel.h"

using namespace engine;
using navtest::NavLevelTest;

// A bad setting comes back as an error result rather than a crash or an empty mesh. The obstacle
// list is empty, so only the settings can be at fault, and the last entry is well formed apart
// from its extent.
TEST(NavMeshBake, AreaWithoutSizeIsAnError) {
    const NavMeshBuildSettings bad[] = {
        {.size = {0, 10}},
        {.size = {10, -1}},
        {.size = {std::numeric_limits<float>::quiet_NaN(), 10}},
        {.size = {10, 10}, .cellSize = 0},
        {.size = {10, 10}, .agentRadius = -1},
        {.size = {100000, 10}},
    };
    for (const auto& settings : bad) {
        auto baked = BakeNavMesh(settings, {});
        // The assertion leaves the test at once, because the next line reads an error message that
        // exists only when the bake failed.
        ASSERT_FALSE(baked.Ok()) << settings.size.x << " x " << settings.size.y;
        EXPECT_NE(baked.ErrorMessage().find("navigation"), std::string::npos) << baked.ErrorMessage();
    }
}

TEST(NavMeshBake, FullyObstructedAreaGivesAnEmptyMesh) {
    // The box reaches 10 from the origin and the area only 5, so no ground is left. That still
    // counts as a successful bake.
    auto baked = BakeNavMesh({.size = {10, 10}}, {NavObstacle::MakeBox({0, 0}, {20, 20})});
    ASSERT_TRUE(baked.Ok());
    EXPECT_TRUE(baked.Value()->empty());
    // The local's address serves as the owner key. Installing the mesh makes the queries below run
    // against an empty mesh rather than none.
    NavMesh::Install(&baked, std::move(baked.Value()));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 1, 0}, NavMesh::AllAreas, path));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100));
    // A plain TEST has no fixture to clean up, so without this the mesh would stay installed for
    // later tests.
    NavMesh::RemoveAll();
}

TEST(NavMeshBake, AreaSmallerThanTheAgentGivesAnEmptyMesh) {
    // The radius is taken off both sides: 0.5 - 2 * 0.5 is negative, so no ground remains.
    auto baked = BakeNavMesh({.size = {0.5f, 0.5f}, .agentRadius = 0.5f}, {});
    ASSERT_TRUE(baked.Ok());
    EXPECT_TRUE(baked.Value()->empty());
}

TEST_F(NavLevelTest, ObstaclesOutsideTheAreaOrMalformedAreIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first two are well formed but end far outside the area. The other four sit on the
    // straight line tested below, so honouring one could bend the path.
    Rebake({NavObstacle::MakeBox({500, 500}, {10, 10}), NavObstacle::MakeCircle({-100, 0}, 5),
            NavObstacle::MakeBox({nan, 0}, {4, 4}), NavObstacle::MakeCircle({0, 0}, nan),
            NavObstacle::MakeBox({0, 0}, {0, 4}), NavObstacle::MakeCircle({0, 0}, -2)});
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.cornerCount(), 2);
}

TEST_F(NavLevelTest, ObstacleStraddlingTheEdgeIsClipped) {
    Rebake({NavObstacle::MakeBox({-25, 0}, {10, 10})});
    NavMeshHit hit;
    // The ray would leave the area at about x = -24.5, so a hit near -19.5 can only come from the
    // clipped box.
    ASSERT_TRUE(NavMesh::Raycast({-10, 0, 0}, {-30, 0, 0}, hit));
    EXPECT_NEAR(hit.position.x, -19.5f, navtest::kCellTolerance);  // the box reaches x = -20, grown by 0.5
}

TEST_F(NavLevelTest, TriggerObstaclesObstructOnlyWhenTheSurfaceSaysSo) {
    const std::vector<NavObstacle> obstacles = {NavObstacle::MakeBox({0, 0}, {8, 8}, 0, /*isTrigger*/ true)};
    for (bool triggersObstruct : {false, true}) {
        NavMeshBuildSettings settings = navtest::LevelSettings();
        settings.triggersObstruct = triggersObstruct;
        Rebake(obstacles, settings);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
        // One comparison covers both rounds: two corners when triggers are ignored, more when they
        // obstruct.
        EXPECT_EQ(path.cornerCount() > 2, triggersObstruct);
    }
}

TEST_F(NavLevelTest, RotatedBoxIsCarvedAtItsAngle) {
    // A long thin wall turned 45 degrees: a ray along x meets its face where the turned wall crosses y = -3.
    Rebake({NavObstacle::MakeBox({0, 0}, {30, 1}, 45)});
    NavMeshHit hit;
    // Half the thickness plus the radius is 1 at right angles to the wall, which is sqrt(2) = 1.41
    // measured along x.
    ASSERT_TRUE(NavMesh::Raycast({-15, -3, 0}, {10, -3, 0}, hit));
    // The wall's lower face runs along y = x - 0.5 * sqrt(2); grown by 0.5 it reaches x = -3 - 1.41.
    EXPECT_NEAR(hit.position.x, -3.0f - 1.4142f, 0.2f);
    // The ray comes from the left and meets the upper left face, whose outward normal is (-sin 45,
    // cos 45).
    EXPECT_NEAR(hit.normal.x, -0.7071f, 0.1f);
    EXPECT_NEAR(hit.normal.y, 0.7071f, 0.1f);
}

TEST_F(NavLevelTest, DebugViewListsTheWalkableSurface) {
    std::vector<NavMeshDebugTriangle> triangles;
    std::vector<NavMeshDebugEdge> edges;
    NavMesh::DebugTriangles(triangles);
    NavMesh::DebugEdges(edges);
    ASSERT_FALSE(triangles.empty());
    float area = 0;
    for (const auto& t : triangles) {
        Vector2 ab = ToVector2(t.b - t.a), ac = ToVector2(t.c - t.a);
        // Half the cross product of two sides is the triangle's area, and the absolute value makes
        // the winding irrelevant.
        area += std::abs(ab.x * ac.y - ab.y * ac.x) * 0.5f;
    }
    // Everything grows by the radius in whole cells (0.6): 48.8 x 48.8 walkable, less the grown box
    // (9.2 x 9.2) and the grown circle (pi * 3.6^2).
    EXPECT_NEAR(area, 48.8f * 48.8f - 9.2f * 9.2f - 3.14159f * 3.6f * 3.6f, 10.0f);
    int boundary = 0;
    for (const auto& e : edges) boundary += e.isBoundary;
    // The area's outline and the box need at least four edges each, and the circle adds more.
    // Staying below the total shows that inner edges are listed too.
    EXPECT_GT(boundary, 8);
    EXPECT_LT(boundary, static_cast<int>(edges.size()));
}

namespace {

/// Points of a grid over the level, and whether each is on the mesh.
std::vector<std::pair<Vector2, bool>> GroundSamples() {
    std::vector<std::pair<Vector2, bool>> samples;
    for (float y = -24.37f; y < 25.0f; y += 0.73f) {
        for (float x = -24.41f; x < 25.0f; x += 0.73f) {
            NavMeshHit hit;
            samples.push_back({{x, y}, NavMesh::SamplePosition({x, y, 0}, hit, 0.01f)});
        }
    }
    return samples;
}

float PathLength(const NavMeshPath& path) {
    float length = 0;
    for (int i = 1; i < path.cornerCount(); ++i) length += Magnitude(path.corners()[i] - path.corners()[i - 1]);
    return length;
}

}  // namespace

// Tiles baked side by side must make one mesh: the same ground as one tile, joined at every seam, with paths
// as short and no corner where a path runs straight across a seam.
TEST_F(NavLevelTest, TilesBakedSideBySideMakeOneMesh) {
    auto obstacles = navtest::LevelObstacles();
    obstacles.push_back(NavObstacle::MakeBox({-12, 6}, {3, 14}, 30));  // across a seam, turned
    NavMeshBuildSettings settings = navtest::LevelSettings();
    Rebake(obstacles, settings);
    auto whole = GroundSamples();
    const Vector3 routes[][2] = {
        {{-23, -23, 0}, {23, 23, 0}}, {{-20, 10, 0}, {20, -10, 0}}, {{-5, 20, 0}, {5, -20, 0}}};
    std::vector<float> lengths;
    NavMeshPath path;
    for (auto& route : routes) {
        ASSERT_TRUE(NavMesh::CalculatePath(route[0], route[1], NavMesh::AllAreas, path));
        lengths.push_back(PathLength(path));
    }

    for (int tiles : {2, 3}) {
        SCOPED_TRACE(tiles);
        settings.tilesPerSide = tiles;
        Rebake(obstacles, settings);
        // The same ground, but for the outlines' simplification, which may place an edge another cell out.
        auto tiled = GroundSamples();
        int differ = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            if (tiled[i].second == whole[i].second) continue;
            NavMeshHit hit;
            Vector3 p(whole[i].first, 0.0f);
            bool nearEdge = NavMesh::SamplePosition(p, hit, 0.45f) && Magnitude(hit.position - p) < 0.45f;
            EXPECT_TRUE(nearEdge) << "(" << p.x << ", " << p.y << ") is " << (whole[i].second ? "" : "not ")
                                  << "ground in one tile and the other way in " << tiles;
            ++differ;
        }
        EXPECT_LT(differ, static_cast<int>(whole.size()) / 100);
        for (size_t i = 0; i < std::size(routes); ++i) {
            ASSERT_TRUE(NavMesh::CalculatePath(routes[i][0], routes[i][1], NavMesh::AllAreas, path));
            EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "route " << i << " stops at a seam";
            EXPECT_NEAR(PathLength(path), lengths[i], 0.02f * lengths[i]) << "route " << i;
        }
        ASSERT_TRUE(NavMesh::CalculatePath({-10, -18, 0}, {10, -18, 0}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.cornerCount(), 2) << "straight across the seam";
    }
    settings.tilesPerSide = 9;
    EXPECT_FALSE(BakeNavMesh(settings, obstacles).Ok());
}
