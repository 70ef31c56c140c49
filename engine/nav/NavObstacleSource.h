#pragma once
// Where a surface's obstacles come from: the 2D colliders of its scene.
#include <vector>

#include "engine/nav/NavObstacle.h"

namespace engine {

class Scene;

struct NavObstacleGather {
    /// Colliders on objects that carry a navigation agent move with it, so they are not baked.
    bool skipAgentColliders = true;
};

/// Appends the active, enabled colliders of `scene` as obstacles, triggers flagged (the bake decides on
/// them), in the order the colliders joined the scene's physics world.
void GatherNavObstacles(Scene& scene, std::vector<NavObstacle>& out, NavObstacleGather options = {});

}  // namespace engine
