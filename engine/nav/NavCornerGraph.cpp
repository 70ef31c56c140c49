#include "engine/nav/NavCornerGraph.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <unordered_map>

#include "engine/nav/NavCoords.h"
#include "engine/nav/NavQueryFilter.h"

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// A corner whose ground turns by less than this past a straight line is a wobble of the voxel outline,
/// not a corner worth bending round, radians.
constexpr float kReflexMarginRadians = 0.01f;
/// A sight line stopped closer than this to its end counts as reaching it (an end on the boundary itself).
constexpr float kSightSlackWorld = 1e-3f;
/// The sine of the angle within which a leg counts as running along an obstacle's edge.
constexpr float kAlongEdgeSine = 0.02f;
/// A sight line between two corners: not yet cast, blocked, clear.
constexpr uint8_t kUnknown = 0, kBlocked = 1, kClear = 2;
/// A corner's previous step in a search: the start itself, or the start not yet checked for sight.
constexpr int kFromStart = -1, kFromStartUnseen = -2;

Vector2 VertexAt(const dtMeshTile& tile, int index) { return nav::FromRecast(&tile.verts[index * 3]); }

/// Whether ground lies beyond edge `edge` of the polygon: a polygon of its own tile, or one linked across the
/// tile's edge (an edge on a tile's border faces a neighbour only where the next tile has ground there).
bool HasNeighbour(const dtMeshTile& tile, const dtPoly& poly, int edge) {
    unsigned short nei = poly.neis[edge];
    if (nei == 0) return false;
    if (!(nei & DT_EXT_LINK)) return true;
    for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile.links[l].next)
        if (tile.links[l].edge == edge) return true;
    return false;
}

/// Inline here: the search measures a leg for every pair of corners it weighs.
inline float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline float LengthSquared(Vector2 v) { return v.x * v.x + v.y * v.y; }

}  // namespace

void NavCornerGraph::Build(const dtNavMesh& mesh, const dtNavMeshQuery& query) {
    _query = &query;
    _corners.clear();
    _cornerPolys.clear();
    _edges.clear();
    FindCorners(mesh);
    const int n = cornerCount();
    if (n > kMaxCorners) {
        _corners.clear();
        _cornerPolys.clear();
        _edges.clear();
    }

    // Sight lines between corners are found as searches need them and kept: a bake that finds hundreds of
    // corners need not cast their number squared of rays before anyone asks for a route.
    const size_t count = _corners.size();
    _sees.assign(count * count, kUnknown);
    _cost.resize(count);
    _previous.resize(count);
    _settled.resize(count);
    _toEnd.resize(count);
    _candidates.reserve(count);
    // An entry per offer: a corner is offered at most once per settled corner, plus once from the start.
    _open.reserve(count * 4);
}

void NavCornerGraph::FindCorners(const dtNavMesh& mesh) {
    // A vertex's ground and outline, gathered over every tile: a vertex on the edge between two tiles is one
    // point of the ground, with polygons on both sides. Keyed by its cell on the mesh's grid, which every tile
    // shares (tile vertices sit on cell corners).
    struct Vertex {
        /// The ground's angle at the vertex: the polygons' corner angles there, summed.
        float groundRadians = 0.0f;
        int boundaryEdges = 0;
        Vector2 along[2] = {Vector2(0.0f), Vector2(0.0f)};
        bool visited = false;
    };
    const float* origin = mesh.getParams()->orig;
    auto key = [origin](const dtMeshTile& tile, int index) {
        const float* v = &tile.verts[index * 3];
        auto cell = [&](int axis) {
            return static_cast<uint32_t>(static_cast<int32_t>(std::lround((v[axis] - origin[axis]) *
                                                                          tile.header->bvQuantFactor)));
        };
        return (uint64_t{cell(0)} << 32) | cell(2);
    };
    std::unordered_map<uint64_t, Vertex> vertices;
    const dtQueryFilter filter = nav::MakeFilter(-1);
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Every area's ground: a polygon of any area carries its area's flag.
            if (poly.getType() != DT_POLYTYPE_GROUND || (poly.flags & filter.getIncludeFlags()) == 0) continue;
            const int sides = poly.vertCount;
            for (int j = 0; j < sides; ++j) {
                const int here = poly.verts[j];
                const int before = poly.verts[(j + sides - 1) % sides];
                const int after = poly.verts[(j + 1) % sides];
                Vector2 a = VertexAt(*tile, before) - VertexAt(*tile, here);
                Vector2 b = VertexAt(*tile, after) - VertexAt(*tile, here);
                float corner = Mathf::Atan2(std::fabs(a.x * b.y - a.y * b.x), glm::dot(a, b));
                vertices[key(*tile, here)].groundRadians += corner;
                // Edge j runs from vertex j to vertex j + 1; with no neighbour (in this tile or across its edge)
                // it is the ground's edge.
                if (!HasNeighbour(*tile, poly, j)) {
                    for (auto [end, other] : {std::pair{here, after}, std::pair{after, here}}) {
                        Vertex& v = vertices[key(*tile, end)];
                        if (v.boundaryEdges < 2) v.along[v.boundaryEdges] = VertexAt(*tile, other);
                        ++v.boundaryEdges;
                    }
                }
            }
        }
    }
    // In tile and vertex order, each point once.
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->vertCount; ++i) {
            auto found = vertices.find(key(*tile, i));
            if (found == vertices.end() || found->second.visited) continue;
            Vertex& v = found->second;
            v.visited = true;
            // A vertex where two outlines touch has more than two boundary edges: no clear inside to bend round.
            if (v.boundaryEdges != 2 || v.groundRadians <= Mathf::PI + kReflexMarginRadians) continue;
            Vector2 at = VertexAt(*tile, i);
            Vector2 outward = Normalized(v.along[0] - at) + Normalized(v.along[1] - at);
            if (Magnitude(outward) < 1e-4f) continue;
            // The two boundary edges open towards the obstacle; the ground lies the other way.
            Vector2 inside = at - Normalized(outward) * kCornerInsetWorld;
            float centre[3], extents[3] = {kCornerInsetWorld, 1.0f, kCornerInsetWorld}, nearest[3];
            nav::ToRecast(inside, centre);
            dtPolyRef ref = 0;
            if (dtStatusFailed(_query->findNearestPoly(centre, extents, &filter, &ref, nearest)) || !ref) continue;
            if (Magnitude(nav::FromRecast(nearest) - inside) > kCornerInsetWorld * 0.5f) continue;
            _corners.push_back(nav::FromRecast(nearest));
            _cornerPolys.push_back(ref);
            _edges.push_back({v.along[0] - at, v.along[1] - at});
        }
    }
}

bool NavCornerGraph::Sees(const NavLocation& from, Vector2 to) const {
    float start[3], end[3];
    nav::ToRecast(from.point, start);
    nav::ToRecast(to, end);
    const dtQueryFilter filter = nav::MakeFilter(-1);
    dtRaycastHit hit{};
    if (dtStatusFailed(_query->raycast(from.polyRef, start, end, &filter, 0, &hit))) return false;
    if (hit.t > 1.0f) return true;
    return (1.0f - hit.t) * Magnitude(to - from.point) <= kSightSlackWorld;
}

bool NavCornerGraph::Tangent(int corner, Vector2 direction) const {
    // A shortest route only grazes a corner: the obstacle's two edges there lie on one side of its line. An
    // edge within a degree or so of the line counts as on it (a leg along a wall, between two inset corners).
    const float directionSquared = LengthSquared(direction);
    auto side = [&](Vector2 edge) {
        float cross = direction.x * edge.y - direction.y * edge.x;
        return cross * cross <= kAlongEdgeSine * kAlongEdgeSine * directionSquared * LengthSquared(edge) ? 0.0f : cross;
    };
    return side(_edges[corner].first) * side(_edges[corner].second) >= 0.0f;
}

bool NavCornerGraph::CornersSee(int a, int b) {
    const size_t n = _corners.size();
    uint8_t& known = _sees[static_cast<size_t>(a) * n + static_cast<size_t>(b)];
    if (known == kUnknown) {
        // The ground is one flat layer, so seeing is mutual.
        known = Sees({_cornerPolys[a], _corners[a], 0.0f}, _corners[b]) ? kClear : kBlocked;
        _sees[static_cast<size_t>(b) * n + static_cast<size_t>(a)] = known;
    }
    return known == kClear;
}

float NavCornerGraph::ShortestRoute(NavLocation from, NavLocation to, float within, std::vector<Vector2>& route) {
    route.clear();
    if (!_query || !from || !to) return -1.0f;
    if (Sees(from, to.point)) {
        route.push_back(from.point);
        route.push_back(to.point);
        return Length(to.point - from.point);
    }

    // Only corners that could lie on a route shorter than `within` take part: those inside the ellipse
    // whose foci are the two ends. A good route in hand keeps the search to a few corners round it.
    const Vector2 start = from.point, end = to.point;
    _candidates.clear();
    _open.clear();
    for (int i = 0; i < cornerCount(); ++i) {
        const float toEnd = Length(end - _corners[i]);
        const float fromStart = Length(_corners[i] - start);
        if (fromStart + toEnd >= within) continue;
        _candidates.push_back(i);
        _toEnd[i] = toEnd;
        _settled[i] = 0;
        _previous[i] = kFromStartUnseen;
        _cost[i] = kInfinity;
        // Straight from the start, as long as no one has looked: the ray is cast when the search gets there.
        // A corner the straight line would cut into is no bend of a shortest route from the start.
        if (Tangent(i, _corners[i] - start)) Offer(i, fromStart, kFromStartUnseen);
    }

    // A* through the corners, the straight line to the end as the estimate; a corner's sight of the end is
    // asked only when the search reaches it, and a sight line only when it could still give a shorter route.
    float best = within;
    int last = -1;
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), std::greater<>());
        const auto [estimate, next] = _open.back();
        _open.pop_back();
        if (_settled[next] || estimate != _cost[next] + _toEnd[next]) continue;  // settled, or offered better since
        if (estimate >= best) break;
        if (_previous[next] == kFromStartUnseen) {
            _previous[next] = kFromStart;
            if (!Sees(from, _corners[next])) {
                // Out of the start's sight: only a route through a corner already settled can reach it (the
                // settled corners' offers were turned down while the straight line still looked cheaper).
                _cost[next] = kInfinity;
                for (int k : _candidates)
                    if (_settled[k]) OfferLeg(k, next, _cost[k] + Length(_corners[next] - _corners[k]));
                continue;
            }
        }
        _settled[next] = 1;
        const Vector2 here = _corners[next];
        if (Tangent(next, end - here) && Sees(to, here)) {
            best = estimate;
            last = next;
            continue;  // nothing through this corner beats going straight on from it
        }
        for (int j : _candidates) {
            if (_settled[j]) continue;
            const float cost = _cost[next] + Length(_corners[j] - here);
            if (cost < _cost[j] && cost + _toEnd[j] < best) OfferLeg(next, j, cost);
        }
    }
    if (last < 0) return -1.0f;

    // Back from the last corner, then turned round.
    route.push_back(end);
    for (int i = last; i != kFromStart; i = _previous[i]) route.push_back(_corners[i]);
    route.push_back(start);
    std::reverse(route.begin(), route.end());
    return best;
}

void NavCornerGraph::Offer(int corner, float cost, int previous) {
    _cost[corner] = cost;
    _previous[corner] = previous;
    _open.emplace_back(cost + _toEnd[corner], corner);
    std::push_heap(_open.begin(), _open.end(), std::greater<>());
}

void NavCornerGraph::OfferLeg(int from, int to, float cost) {
    if (cost >= _cost[to]) return;
    const Vector2 leg = _corners[to] - _corners[from];
    // Cheapest tests first: the two tangents, then the sight line (cast once per pair, then remembered).
    if (!Tangent(from, leg) || !Tangent(to, leg) || !CornersSee(from, to)) return;
    Offer(to, cost, from);
}

}  // namespace engine
