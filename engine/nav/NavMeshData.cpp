#include "engine/nav/NavMeshData.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/nav/NavCoords.h"
#include "engine/nav/NavCornerGraph.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavQueryFilter.h"

static_assert(std::is_same_v<dtPolyRef, uint32_t>, "the engine uses 32-bit Detour polygon references");

namespace engine {

namespace {

std::atomic<uint32_t> g_nextMeshId{1};

/// Ground sits at one height, so a thin vertical search box is enough.
constexpr float kVerticalExtent = 1.0f;
/// A requested end further than this from the reached end makes the path partial.
constexpr float kReachedTolerance = 0.01f;
/// Detour searches nodes per query; the level meshes stay well below this.
constexpr int kMaxSearchNodes = 4096;
/// A corridor route at most this many times the straight line is kept without searching the corners: no
/// route is shorter than the straight line, so it is within 5% of the shortest already.
constexpr float kNearlyStraight = 1.05f;
/// Half-width (world units) of the box searched first for the polygon nearest a point: a point on the mesh
/// or next to it is answered from the few polygons around it.
constexpr float kNearReach = 0.25f;

}  // namespace

NavMeshData::NavMeshData(Rect bounds)
    : _id(g_nextMeshId.fetch_add(1)), _bounds(bounds), _corners(std::make_unique<NavCornerGraph>()) {
    _polys.resize(kMaxPathPolys);
    _straight.resize(kMaxCorners * 3);
}

NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

std::unique_ptr<NavMeshData> NavMeshData::MakeEmpty(Rect bounds) {
    return std::unique_ptr<NavMeshData>(new NavMeshData(bounds));
}

Result<std::unique_ptr<NavMeshData>> NavMeshData::FromDetourData(unsigned char* data, int size, Rect bounds) {
    std::unique_ptr<NavMeshData> result(new NavMeshData(bounds));
    result->_mesh = dtAllocNavMesh();
    if (!result->_mesh) {
        dtFree(data);
        return Error{"out of memory for the navigation mesh"};
    }
    // From here on the mesh owns the data, also when init fails.
    if (dtStatusFailed(result->_mesh->init(data, size, DT_TILE_FREE_DATA))) {
        return Error{"Detour rejected the baked tile"};
    }
    return Finish(std::move(result));
}

Result<std::unique_ptr<NavMeshData>> NavMeshData::FromDetourTiles(const std::vector<Tile>& tiles, const TileGrid& grid,
                                                                  Rect bounds) {
    size_t added = 0;
    auto freeRest = [&] {
        for (size_t i = added; i < tiles.size(); ++i) dtFree(tiles[i].data);
    };
    std::unique_ptr<NavMeshData> result(new NavMeshData(bounds));
    result->_mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    dtVcopy(params.orig, grid.origin);
    params.tileWidth = grid.tileSize;
    params.tileHeight = grid.tileSize;
    params.maxTiles = std::max(grid.tiles, 1);
    params.maxPolys = std::max(grid.polygonsPerTile, 1);
    if (!result->_mesh || dtStatusFailed(result->_mesh->init(&params))) {
        freeRest();
        return Error{result->_mesh ? "Detour cannot hold that many tiles and polygons"
                                   : "out of memory for the navigation mesh"};
    }
    for (; added < tiles.size(); ++added) {
        // The mesh owns each tile's data once it took it; the rest are freed here on a failure.
        const Tile& tile = tiles[added];
        if (dtStatusFailed(result->_mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(tiles[added].data);
            ++added;
            freeRest();
            return Error{"Detour rejected a baked tile"};
        }
    }
    return Finish(std::move(result));
}

Result<std::unique_ptr<NavMeshData>> NavMeshData::Finish(std::unique_ptr<NavMeshData> result) {
    result->_query = dtAllocNavMeshQuery();
    if (!result->_query || dtStatusFailed(result->_query->init(result->_mesh, kMaxSearchNodes))) {
        return Error{"Detour could not set up the mesh query"};
    }
    const dtNavMesh& mesh = *result->_mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) result->_polygonCount += tile->header->polyCount;
    }
    // Here, where the bake finishes (on its worker thread), not in the first query that needs it.
    result->_corners->Build(mesh, *result->_query);
    result->BuildOutlines();
    result->_route.reserve(static_cast<size_t>(result->_corners->cornerCount()) + 2);
    return result;
}

void NavMeshData::BuildOutlines() {
    const dtNavMesh& mesh = *_mesh;
    _outlineTiles.assign(static_cast<size_t>(mesh.getMaxTiles()), OutlineTile{});
    _outlineStart.clear();
    _outlineVertices.clear();
    _outlineEdgeScale.clear();
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        OutlineTile& entry = _outlineTiles[static_cast<size_t>(t)];
        entry.salt = tile->salt;
        entry.firstOutline = static_cast<uint32_t>(_outlineStart.size());
        entry.polygonCount = static_cast<uint32_t>(tile->header->polyCount);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            _outlineStart.push_back(static_cast<uint32_t>(_outlineVertices.size()));
            const size_t first = _outlineVertices.size();
            for (int i = 0; i < poly.vertCount; ++i) {
                const float* v = &tile->verts[poly.verts[i] * 3];
                _outlineVertices.emplace_back(v[0], v[2]);
            }
            // One over the length of the edge that ends at each vertex; 0 for an edge of no length, which
            // makes the clearance 0 (nothing is skipped) rather than undefined.
            for (size_t i = first, j = _outlineVertices.size() - 1; i < _outlineVertices.size(); j = i++) {
                const float length = Magnitude(_outlineVertices[i] - _outlineVertices[j]);
                _outlineEdgeScale.push_back(length > 0.0f ? 1.0f / length : 0.0f);
            }
        }
    }
    _outlineStart.push_back(static_cast<uint32_t>(_outlineVertices.size()));
}

int NavMeshData::OutlineOf(uint32_t polyRef) const {
    if (!_mesh || !polyRef) return -1;
    unsigned int salt = 0, tileIndex = 0, polyIndex = 0;
    _mesh->decodePolyId(polyRef, salt, tileIndex, polyIndex);
    // The checks Detour makes before it hands out a polygon.
    if (tileIndex >= _outlineTiles.size()) return -1;
    const OutlineTile& tile = _outlineTiles[tileIndex];
    if (tile.polygonCount == 0 || tile.salt != salt || polyIndex >= tile.polygonCount) return -1;
    return static_cast<int>(tile.firstOutline + polyIndex);
}

bool NavMeshData::IsInsideOutline(int outline, float x, float z) const {
    const Vector2* v = &_outlineVertices[_outlineStart[static_cast<size_t>(outline)]];
    const int count = static_cast<int>(_outlineStart[static_cast<size_t>(outline) + 1] -
                                       _outlineStart[static_cast<size_t>(outline)]);
    // Detour's crossing test (dtPointInPolygon) term for term, so that a point on an edge falls the same way.
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const Vector2 vi = v[i], vj = v[j];
        if (((vi.y > z) != (vj.y > z)) && (x < (vj.x - vi.x) * (z - vi.y) / (vj.y - vi.y) + vi.x)) inside = !inside;
    }
    return inside;
}

float NavMeshData::DistanceToOutline(int outline, Vector2 point) const {
    // The distance to each edge's line, which is never more than the distance to the edge itself (and, the
    // polygons being convex, the least of them is the distance to the outline): no division, no root.
    const size_t first = _outlineStart[static_cast<size_t>(outline)];
    const size_t count = _outlineStart[static_cast<size_t>(outline) + 1] - first;
    const Vector2* v = &_outlineVertices[first];
    const float* scale = &_outlineEdgeScale[first];
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const Vector2 edge = v[i] - v[j], along = point - v[j];
        nearest = std::min(nearest, std::fabs(edge.x * along.y - edge.y * along.x) * scale[i]);
    }
    return nearest;
}

namespace {
// What a location's clearance must keep beyond a step for the step to need no test: far more than the
// rounding of the crossing test and of the clearance kept from step to step, at any distance from the origin.
float ClearanceMargin(Vector2 point) { return 1e-4f + 1e-5f * (std::fabs(point.x) + std::fabs(point.y)); }
}  // namespace

bool NavMeshData::IsValidPoly(uint32_t polyRef) const { return _mesh && polyRef && _mesh->isValidPolyRef(polyRef); }

NavLocation NavMeshData::FindNearest(Vector2 point, float maxDistance, int areaMask) {
    if (empty() || !(maxDistance >= 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.y)) return {};
    // The mesh never changes, so the same question has the same answer. Compared as bits: -0 asks anew.
    auto same = [](float a, float b) { return Mathf::Bits(a) == Mathf::Bits(b); };
    for (const NearestAnswer& known : _nearestAnswers) {
        if (same(known.point.x, point.x) && same(known.point.y, point.y) && same(known.maxDistance, maxDistance) &&
            known.areaMask == areaMask && known.nearbyFirst == searchNearbyFirst)
            return known.location;
    }
    NavLocation location = SearchNearest(point, maxDistance, areaMask);
    _nearestAnswers[_nextNearestAnswer] = {point, maxDistance, areaMask, searchNearbyFirst, location};
    _nextNearestAnswer = (_nextNearestAnswer + 1) % _nearestAnswers.size();
    return location;
}

NavLocation NavMeshData::SearchNearest(Vector2 point, float maxDistance, int areaMask) {
    // A search box larger than the mesh finds nothing more; keeping it bounded keeps the query cheap.
    float reach = std::min(maxDistance, _bounds.width + _bounds.height) + 1e-3f;
    float center[3], nearest[3];
    nav::ToRecast(point, center);
    const dtQueryFilter& filter = nav::SharedFilter(areaMask);
    dtPolyRef ref = FindNearby(center, reach, filter, nearest);
    if (!ref) {
        float extents[3] = {reach, kVerticalExtent, reach};
        if (dtStatusFailed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref) return {};
    }
    NavLocation location{ref, nav::FromRecast(nearest), 0.0f};
    location.distance = Magnitude(location.point - point);
    if (location.distance > maxDistance) return {};
    return location;
}

dtPolyRef NavMeshData::FindNearby(const float* center, float reach, const dtQueryFilter& filter,
                                  float* nearest) const {
    if (!searchNearbyFirst || reach <= kNearReach) return 0;
    // A smaller box meets the polygons of a larger one in the same order, and Detour keeps the first of the
    // best. A polygon outside a box of half-width r lies at least r away, so it ranks at least r squared:
    // a best found within the box that ranks clearly below that is the one the whole search would answer.
    float extents[3] = {kNearReach, kVerticalExtent, kNearReach};
    dtPolyRef ref = 0;
    bool isOverPoly = false;
    if (dtStatusFailed(_query->findNearestPoly(center, extents, &filter, &ref, nearest, &isOverPoly)) || !ref)
        return 0;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(_mesh->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    // Detour's own ranking: standing on a polygon within climbing height counts as distance 0.
    float diff[3];
    dtVsub(diff, center, nearest);
    float rank = dtVlenSqr(diff);
    if (isOverPoly) {
        float above = std::fabs(diff[1]) - tile->header->walkableClimb;
        rank = above > 0.0f ? above * above : 0.0f;
    }
    // Half the bound, so no rounding of Detour's arithmetic can bring a polygon outside the box level with it.
    return 2.0f * rank < kNearReach * kNearReach ? ref : 0;
}

void NavMeshData::CalculatePath(Vector2 from, Vector2 to, int areaMask, float searchDistance, NavMeshPath& path) {
    path.ClearCorners();
    NavLocation start = FindNearest(from, searchDistance, areaMask);
    NavLocation end = FindNearest(to, searchDistance, areaMask);
    if (!start || !end) return;

    // Polygon corridor
    const dtQueryFilter& filter = nav::SharedFilter(areaMask);
    float startPos[3], endPos[3];
    nav::ToRecast(start.point, startPos);
    nav::ToRecast(end.point, endPos);
    int polyCount = 0;
    dtStatus status = _query->findPath(start.polyRef, end.polyRef, startPos, endPos, &filter, _polys.data(),
                                       &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return;
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (_polys[polyCount - 1] != end.polyRef) {
        // The end lies on another island: aim for the point of the last reached polygon nearest to it.
        float clamped[3];
        if (dtStatusFailed(_query->closestPointOnPoly(_polys[polyCount - 1], endPos, clamped, nullptr))) return;
        dtVcopy(endPos, clamped);
        partial = true;
    }

    // Corners along the corridor
    int cornerCount = 0;
    status = _query->findStraightPath(startPos, endPos, _polys.data(), polyCount, _straight.data(), nullptr,
                                      nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(status) || cornerCount == 0) return;
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) partial = true;
    // The corridor's corners are the tightest route through those polygons, which need not be the shortest
    // way: a bent route over every area is measured against the one through the mesh's corners.
    if (!partial && areaMask == NavMesh::AllAreas && FindShorterRoute(start, end, cornerCount)) {
        for (Vector2 corner : _route) path._corners.push_back(nav::ToWorld(corner));
    } else {
        for (int i = 0; i < cornerCount; ++i) path._corners.push_back(nav::ToWorld(nav::FromRecast(&_straight[i * 3])));
    }
    // A corner the path runs straight through is none (a corridor crossing between tiles at a polygon's
    // vertex leaves one there).
    auto& corners = path._corners;
    for (size_t i = 1; i + 1 < corners.size();) {
        Vector2 in = ToVector2(corners[i] - corners[i - 1]), out = ToVector2(corners[i + 1] - corners[i]);
        if (in.x * out.y - in.y * out.x == 0.0f && glm::dot(in, out) > 0.0f) {
            corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Start and end in the same place still make a segment of two corners.
    if (path._corners.size() == 1) path._corners.push_back(path._corners.back());
    if (Magnitude(nav::FromRecast(endPos) - to) > kReachedTolerance) partial = true;
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    path._meshId = _id;
}

bool NavMeshData::FindShorterRoute(NavLocation start, NavLocation end, int cornerCount) {
    if (cornerCount < 3) return false;
    float corridor = 0.0f;
    for (int i = 1; i < cornerCount; ++i)
        corridor += Magnitude(nav::FromRecast(&_straight[i * 3]) - nav::FromRecast(&_straight[(i - 1) * 3]));
    if (corridor <= Magnitude(end.point - start.point) * kNearlyStraight) return false;
    return _corners->ShortestRoute(start, end, corridor - kReachedTolerance, _route) >= 0.0f;
}

bool NavMeshData::Raycast(NavLocation start, Vector2 from, Vector2 to, int areaMask, NavMeshHit& hit) {
    hit = NavMeshHit{};
    hit.position = nav::ToWorld(to);
    hit.distance = Magnitude(to - from);
    if (!start || !std::isfinite(to.x) || !std::isfinite(to.y)) return false;
    float startPos[3], endPos[3], normal[3] = {0, 0, 0};
    nav::ToRecast(start.point, startPos);
    nav::ToRecast(to, endPos);
    const dtQueryFilter& filter = nav::SharedFilter(areaMask);
    float t = FLT_MAX;
    int visited = 0;
    if (dtStatusFailed(_query->raycast(start.polyRef, startPos, endPos, &filter, &t, normal, _polys.data(),
                                       &visited, kMaxPathPolys)) ||
        t > 1.0f) {
        return false;
    }
    Vector2 point = start.point + (to - start.point) * t;
    Vector2 n = Normalized(nav::FromRecast(normal));
    // The normal must face back along the ray, into the walkable side, whatever the edge's winding.
    if (glm::dot(n, to - start.point) > 0.0f) n = -n;
    hit.position = nav::ToWorld(point);
    hit.normal = nav::ToWorld(n);
    hit.distance = Magnitude(point - from);
    hit.hit = true;
    return true;
}

NavLocation NavMeshData::MoveAlongSurface(const NavLocation& start, Vector2 to, int areaMask, bool keepClearance) {
    if (!start || !std::isfinite(to.x) || !std::isfinite(to.y)) return start;
    // A step that stays within the clearance the last one left ends well inside the polygon, where the test
    // below would answer the same: the point lies further from every edge than any rounding reaches.
    if (start.clearance > 0.0f) {
        const float moved = Magnitude(to - start.point);
        const float left = start.clearance - moved;
        if (left > ClearanceMargin(to)) return {start.polyRef, to, moved, left};
    }
    float startPos[3], endPos[3], result[3];
    nav::ToRecast(start.point, startPos);
    nav::ToRecast(to, endPos);
    // Most steps of a walker end inside the polygon they start in: Detour's search would answer the end
    // point itself on the same polygon, so that case is answered without it.
    if (int outline = OutlineOf(start.polyRef); outline >= 0 && IsInsideOutline(outline, endPos[0], endPos[2])) {
        NavLocation moved{start.polyRef, nav::FromRecast(endPos), 0.0f};
        moved.distance = Magnitude(moved.point - start.point);
        if (keepClearance) moved.clearance = DistanceToOutline(outline, moved.point);
        return moved;
    }
    const dtQueryFilter& filter = nav::SharedFilter(areaMask);
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    if (dtStatusFailed(_query->moveAlongSurface(start.polyRef, startPos, endPos, &filter, result, visited,
                                                &visitedCount, kMaxVisited)) ||
        visitedCount == 0) {
        return start;
    }
    NavLocation moved{visited[visitedCount - 1], nav::FromRecast(result), 0.0f};
    moved.distance = Magnitude(moved.point - start.point);
    return moved;
}

namespace {
// Every polygon of every tile, with its tile and its index within the tile.
template <typename Visit>
void ForEachPolygon(const dtNavMesh& mesh, Visit&& visit) {
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) visit(*tile, tile->polys[p], p);
    }
}
}  // namespace

void NavMeshData::AppendDebugTriangles(std::vector<NavMeshDebugTriangle>& out) const {
    if (!_mesh) return;
    ForEachPolygon(*_mesh, [&](const dtMeshTile& tile, const dtPoly& poly, int) {
        auto vertex = [&](int j) { return nav::ToWorld(nav::FromRecast(&tile.verts[poly.verts[j] * 3])); };
        // Polygons are convex, so a fan covers them.
        for (int j = 2; j < poly.vertCount; ++j) out.push_back({vertex(0), vertex(j - 1), vertex(j)});
    });
}

void NavMeshData::AppendDebugEdges(std::vector<NavMeshDebugEdge>& out) const {
    if (!_mesh) return;
    ForEachPolygon(*_mesh, [&](const dtMeshTile& tile, const dtPoly& poly, int p) {
        for (int j = 0; j < poly.vertCount; ++j) {
            int neighbour = poly.neis[j];
            // Shared edges are listed once, by the polygon with the lower index.
            if (neighbour != 0 && !(neighbour & DT_EXT_LINK) && neighbour - 1 < p) continue;
            const float* a = &tile.verts[poly.verts[j] * 3];
            const float* b = &tile.verts[poly.verts[(j + 1) % poly.vertCount] * 3];
            out.push_back({nav::ToWorld(nav::FromRecast(a)), nav::ToWorld(nav::FromRecast(b)), neighbour == 0});
        }
    });
}

}  // namespace engine
