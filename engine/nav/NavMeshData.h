#pragma once
// One baked navigation mesh and the Detour query that reads it. Built on any thread, then used only on the
// main thread (the query keeps scratch state).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/core/Result.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavCornerGraph;

/// A point on one mesh: the polygon holding it (0 for none) and the point itself.
struct NavLocation {
    uint32_t polyRef = 0;
    Vector2 point{0.0f};
    /// From the queried point to `point`, on the game plane.
    float distance = 0.0f;
    /// How far `point` lies inside its polygon at the least, as MoveAlongSurface worked it out (0: not known).
    /// A walker's next steps within it stay in the polygon without a test.
    float clearance = 0.0f;
    explicit operator bool() const { return polyRef != 0; }
};

/// One triangle of the walkable surface, for debug drawing (z = 0).
struct NavMeshDebugTriangle {
    Vector3 a, b, c;
};

/// One polygon edge; boundary edges have walkable ground on one side only.
struct NavMeshDebugEdge {
    Vector3 a, b;
    bool isBoundary = false;
};

class NavMeshData {
public:
    /// Whether a nearest search first looks in a small box around the point, which settles it for points on
    /// the mesh or next to it with the same answer; off, every search runs over its whole reach (for tests
    /// that compare the two).
    static inline bool searchNearbyFirst = true;

    /// Takes ownership of Detour tile data made by dtCreateNavMeshData (freed on failure too).
    static Result<std::unique_ptr<NavMeshData>> FromDetourData(unsigned char* data, int size, Rect bounds);
    /// One tile's Detour data, made by dtCreateNavMeshData with its place in a TileGrid.
    struct Tile {
        unsigned char* data = nullptr;
        int size = 0;
    };
    /// How the tiles of one mesh lie: square tiles from `origin` (Recast space), at most `tiles` of them.
    struct TileGrid {
        float origin[3] = {0, 0, 0};
        float tileSize = 0.0f;
        int tiles = 1;
        int polygonsPerTile = 0;
    };
    /// One mesh of several tiles joined at their edges; takes ownership of every tile's data (freed on
    /// failure too).
    static Result<std::unique_ptr<NavMeshData>> FromDetourTiles(const std::vector<Tile>& tiles, const TileGrid& grid,
                                                                Rect bounds);
    /// A mesh with nothing walkable: every query on it finds nothing.
    static std::unique_ptr<NavMeshData> MakeEmpty(Rect bounds);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// Unique per mesh for the run, never 0.
    uint32_t id() const { return _id; }
    Rect bounds() const { return _bounds; }
    int polygonCount() const { return _polygonCount; }
    bool empty() const { return _polygonCount == 0; }

    /// Nearest mesh point within `maxDistance` of `point` on walkable areas of `areaMask`.
    NavLocation FindNearest(Vector2 point, float maxDistance, int areaMask);
    /// `searchDistance`: how far off the mesh the start and the end may lie. A complete path over every area
    /// is the shortest route on the mesh (through its reflex corners); other masks, and ends on islands of
    /// their own, follow Detour's polygon corridor.
    void CalculatePath(Vector2 from, Vector2 to, int areaMask, float searchDistance, NavMeshPath& path);
    /// True when the boundary stops the ray before `to`.
    bool Raycast(NavLocation start, Vector2 from, Vector2 to, int areaMask, NavMeshHit& hit);
    /// Slides from `start` toward `to` along the surface; the result is always on the mesh.
    /// `keepClearance` works out the result's clearance when it lies in the polygon it started in: worth it
    /// for a walker of small relative moves, which then mostly skips the test, not for an agent steering
    /// along a path, whose route runs by polygon edges.
    NavLocation MoveAlongSurface(const NavLocation& start, Vector2 to, int areaMask, bool keepClearance = false);
    /// False once the polygon no longer belongs to this mesh.
    bool IsValidPoly(uint32_t polyRef) const;

    void AppendDebugTriangles(std::vector<NavMeshDebugTriangle>& out) const;
    void AppendDebugEdges(std::vector<NavMeshDebugEdge>& out) const;

private:
    /// FindNearest without its memory of answers.
    NavLocation SearchNearest(Vector2 point, float maxDistance, int areaMask);
    NavMeshData(Rect bounds);
    /// The query, the polygon count and the corner graph of a mesh whose tiles are in.
    static Result<std::unique_ptr<NavMeshData>> Finish(std::unique_ptr<NavMeshData> made);
    /// Whether the mesh's corners give a route between the two clearly shorter than the `cornerCount`
    /// corridor corners in `_straight`; the route is then in `_route`.
    bool FindShorterRoute(NavLocation start, NavLocation end, int cornerCount);
    /// The polygon that the whole nearest search within `reach` of `center` (Recast space) would answer, with
    /// its nearest point in `nearest`, when a small box around the point settles it; 0 when it does not.
    uint32_t FindNearby(const float* center, float reach, const dtQueryFilter& filter, float* nearest) const;

    /// Copies every polygon's outline into `_outline*`, once the tiles are in.
    void BuildOutlines();
    /// The index of `polyRef`'s outline, or -1 when it names no polygon of this mesh.
    int OutlineOf(uint32_t polyRef) const;
    /// Whether the point (Recast x and z) lies inside the outline, exactly as Detour's own test decides it.
    bool IsInsideOutline(int outline, float x, float z) const;
    /// For a point inside the outline, at most its distance to the outline's nearest edge.
    float DistanceToOutline(int outline, Vector2 point) const;

    static constexpr int kMaxPathPolys = 512;
    static constexpr int kMaxCorners = 256;
    static constexpr int kMaxVisited = 64;

    uint32_t _id;
    Rect _bounds;
    int _polygonCount = 0;
    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    /// The mesh's reflex corners and their sight lines, found when the mesh is made.
    std::unique_ptr<NavCornerGraph> _corners;
    // Every polygon's outline on the ground plane, packed: a walker's step tests the polygon it stands on by
    // reading one short run of memory instead of Detour's tile structures.
    struct OutlineTile {
        uint32_t salt = 0;
        uint32_t firstOutline = 0;
        uint32_t polygonCount = 0;  // 0 for an empty tile slot
    };
    std::vector<OutlineTile> _outlineTiles;  // by Detour tile index
    std::vector<uint32_t> _outlineStart;     // per outline, its first vertex; one more entry closes the last
    std::vector<Vector2> _outlineVertices;   // Recast x and z
    std::vector<float> _outlineEdgeScale;    // per vertex, 1 / the length of the edge ending there (or 0)
    // Scratch for the queries, sized once so a query never allocates.
    std::vector<uint32_t> _polys;
    std::vector<float> _straight;
    std::vector<Vector2> _route;
    /// The last answers of FindNearest, by the exact question: a rope asks from the same post every step.
    struct NearestAnswer {
        Vector2 point{0.0f};
        float maxDistance = -1.0f;  // no question asks this
        int areaMask = 0;
        bool nearbyFirst = false;
        NavLocation location;
    };
    std::array<NearestAnswer, 2> _nearestAnswers;
    size_t _nextNearestAnswer = 0;
};

}  // namespace engine
