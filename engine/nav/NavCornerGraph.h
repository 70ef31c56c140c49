#pragma once
// The shortest routes across one baked mesh. On flat ground a shortest route bends only at reflex corners of
// the walkable boundary (where the ground turns by more than half a turn round an obstacle), so the corners
// and which of them see one another are found once, when the mesh is made, and a route is the shortest way
// from sight line to sight line through them. Detour's corridor search prices polygons by the midpoints of
// their edges instead, and can take a wall round its far end.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavCornerGraph {
public:
    /// A mesh with more reflex corners than this keeps Detour's routes: a search may cast a ray from every
    /// corner it reaches to every other.
    static constexpr int kMaxCorners = 512;
    /// How far inside the ground a corner is taken, world units: a route keeps clear of the wall it bends
    /// round, and sight lines along a wall do not graze it.
    static constexpr float kCornerInsetWorld = 0.02f;

    /// Finds the corners of `mesh` with the mesh's own `query` (walkable polygons of every area); their sight
    /// lines are cast when a search first needs them. Leaves the graph empty when the mesh has too many.
    void Build(const dtNavMesh& mesh, const dtNavMeshQuery& query);

    int cornerCount() const { return static_cast<int>(_corners.size()); }
    const std::vector<Vector2>& corners() const { return _corners; }

    /// The shortest route from `from` to `to`, both located on the mesh, over polygons of every area, if it
    /// is shorter than `within` (a route already in hand): written to `route` (ends included) with its
    /// length returned; a negative result when there is none shorter.
    float ShortestRoute(NavLocation from, NavLocation to, float within, std::vector<Vector2>& route);

private:
    bool Sees(const NavLocation& from, Vector2 to) const;
    /// Whether corners `a` and `b` see each other, cast once and then remembered.
    bool CornersSee(int a, int b);
    /// Whether a leg along `direction` through `corner` grazes it rather than cutting into the obstacle.
    bool Tangent(int corner, Vector2 direction) const;
    /// Opens `corner` at `cost` by way of `previous` (a corner, or the start).
    void Offer(int corner, float cost, int previous);
    /// Offers `to` the way through the settled corner `from` at `cost`, when that is cheaper and the leg is
    /// walkable.
    void OfferLeg(int from, int to, float cost);
    void FindCorners(const dtNavMesh& mesh);

    const dtNavMeshQuery* _query = nullptr;
    std::vector<Vector2> _corners;
    std::vector<uint32_t> _cornerPolys;
    /// The obstacle's two edges at each corner, from the corner's mesh vertex to its neighbours.
    std::vector<std::pair<Vector2, Vector2>> _edges;
    /// Row-major, whether corner i sees corner j: not yet known, blocked or clear.
    std::vector<uint8_t> _sees;
    // Scratch of one route search, sized when the graph is built.
    std::vector<float> _cost;
    std::vector<int> _previous;
    std::vector<uint8_t> _settled;
    std::vector<float> _toEnd;
    std::vector<int> _candidates;
    /// Open corners by estimate (a heap; an entry whose corner has been offered better since is skipped).
    std::vector<std::pair<float, int>> _open;
};

}  // namespace engine
