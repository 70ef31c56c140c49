#pragma once
// Results of navigation queries, reusable from call to call without allocating.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus {
    /// The path ends at the requested end point.
    PathComplete,
    /// The end point cannot be reached; the path ends at the reachable point nearest to it.
    PathPartial,
    /// No path: the start or the end is not near any installed mesh.
    PathInvalid,
};

/// A calculated path. Keep one and pass it to every query: its corner storage is reused.
class NavMeshPath {
public:
    NavMeshPath() { _corners.reserve(kReservedCorners); }

    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    /// World positions on z = 0: the first is the start, the last the end (both clamped onto the mesh).
    const std::vector<Vector3>& corners() const { return _corners; }
    int cornerCount() const { return static_cast<int>(_corners.size()); }
    /// The mesh the path was made on (0 for none): a path goes stale once that mesh is replaced.
    uint32_t meshId() const { return _meshId; }

    void ClearCorners() {
        _corners.clear();
        status = NavMeshPathStatus::PathInvalid;
        _meshId = 0;
    }

private:
    friend class NavMeshData;
    static constexpr int kReservedCorners = 64;
    std::vector<Vector3> _corners;
    uint32_t _meshId = 0;
};

/// What a raycast or a position sample found.
struct NavMeshHit {
    /// World position on z = 0: the hit point, the nearest mesh point, or the ray's end when nothing was hit.
    Vector3 position{0.0f};
    /// Raycast: the normal of the boundary edge that stopped the ray, pointing back into the mesh.
    Vector3 normal{0.0f};
    /// Distance from the query's start to `position`.
    float distance = 0.0f;
    bool hit = false;
};

}  // namespace engine
