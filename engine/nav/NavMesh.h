#pragma once
// Queries over every installed navigation mesh (one per baked surface). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

/// A point located on one installed mesh.
struct NavMeshPoint {
    NavMeshData* mesh = nullptr;
    NavLocation location;
    explicit operator bool() const { return mesh && location; }
};

class NavMesh {
public:
    /// Area mask with every area included.
    static constexpr int AllAreas = -1;
    /// How far off the mesh the start and end of a path may lie and still be taken onto it.
    static inline float pathSearchDistanceWorld = 5.0f;
    /// How far off the mesh a ray may start and still be cast from the nearest mesh point.
    static inline float raycastStartToleranceWorld = 0.1f;

    /// Fills `path` (status and corners) and returns whether a path (complete or partial) was found.
    /// Only the xy of the points count. A start or end further than `pathSearchDistanceWorld` from every mesh
    /// gives PathInvalid with no corners.
    static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
    /// True when the mesh's boundary stops the ray before `to`; `hit` gets the point and the boundary normal.
    /// A ray starting off the mesh hits nothing.
    static bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask = AllAreas);
    /// True when a mesh point lies within `maxDistance` of `point`; `hit.position` is the nearest one.
    static bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);

    /// The walkable surface of every installed mesh as triangles (z = 0), for debug drawing.
    static void DebugTriangles(std::vector<NavMeshDebugTriangle>& out);
    /// Polygon outlines of every installed mesh, boundary edges flagged.
    static void DebugEdges(std::vector<NavMeshDebugEdge>& out);

    // Installation, by the surfaces (and by tests that bake directly).

    /// Installs `mesh` for `owner`, replacing the owner's previous mesh.
    static NavMeshData* Install(const void* owner, std::unique_ptr<NavMeshData> mesh);
    /// Takes the owner's mesh away; paths made on it go stale.
    static void Remove(const void* owner);
    static void RemoveAll();
    static bool IsInstalled(uint32_t meshId);
    static NavMeshData* FindMesh(uint32_t meshId);
    static int installedCount();
    /// Changes on every install and removal.
    static uint64_t generation();

    /// Nearest point of any installed mesh within `maxDistance`.
    static NavMeshPoint Locate(Vector2 point, float maxDistance, int areaMask = AllAreas);
};

}  // namespace engine
