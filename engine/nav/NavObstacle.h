#pragma once
// What a navigation bake sees of the world: flat obstacle shapes and the settings of one bake. Kept free of
// the collider components so the baker can be fed by anything (colliders, tests, tools).
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One obstacle footprint on the game plane, in world units.
struct NavObstacle {
    enum Kind { Box, Circle };
    Kind kind = Box;
    Vector2 center{0.0f};
    /// Box: full width and height (negative values count by their magnitude). Unused by circles.
    Vector2 size{0.0f};
    /// Box: rotation about +z in degrees, counter-clockwise.
    float angleDegrees = 0.0f;
    /// Circle: radius in world units. Unused by boxes.
    float radius = 0.0f;
    bool isTrigger = false;

    static NavObstacle MakeBox(Vector2 center, Vector2 size, float angleDegrees = 0.0f, bool isTrigger = false) {
        return {.kind = Box, .center = center, .size = size, .angleDegrees = angleDegrees, .isTrigger = isTrigger};
    }
    static NavObstacle MakeCircle(Vector2 center, float radius, bool isTrigger = false) {
        return {.kind = Circle, .center = center, .radius = radius, .isTrigger = isTrigger};
    }
};

/// How one surface is baked. Sizes in world units.
struct NavMeshBuildSettings {
    /// Centre and full size of the baked rectangle; a size of zero or less on either axis is an error.
    Vector2 center{0.0f};
    Vector2 size{0.0f};
    /// Obstacles grow by this much, and so does the gap kept to the edge of the area.
    float agentRadius = 0.5f;
    /// Edge of one voxel; smaller follows round obstacles more closely and bakes slower (a quarter of the
    /// cell size costs about four times as much). Obstacles grow by the radius rounded up to whole cells.
    float cellSize = 0.2f;
    /// Whether trigger shapes obstruct like solid ones.
    bool triggersObstruct = false;
    /// Walkable islands smaller than this (square world units) are dropped as noise.
    float minRegionAreaWorld = 0.25f;
    /// Tiles along each side, baked side by side on the machine's cores and joined at their edges: 2 bakes
    /// a large area in a third of the time. The polygons (and so the finer points of paths and slides) come
    /// out a little differently along the seams, so a level chooses it, as it chooses its cell size.
    int tilesPerSide = 1;
};

}  // namespace engine
