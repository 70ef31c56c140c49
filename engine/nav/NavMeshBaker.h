#pragma once
// The bake itself: a flat Recast heightfield over the area, obstacles carved, eroded by the agent radius,
// turned into one Detour tile. Pure function of its inputs, so it runs on any thread.
#include <memory>
#include <vector>

#include "engine/core/Result.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavObstacle.h"

namespace engine {

/// Fails (with a message naming the fault) on an area without size or with more voxels than a bake allows.
/// Obstacles partly or wholly outside the area are clipped; malformed ones (non-finite) are skipped.
/// A fully obstructed area gives an empty mesh, not an error.
Result<std::unique_ptr<NavMeshData>> BakeNavMesh(const NavMeshBuildSettings& settings,
                                                 const std::vector<NavObstacle>& obstacles);

}  // namespace engine
