#pragma once
// Scene queries for game code and tools. Each call reads the colliders' shapes as they stand at the call,
// so a query right after a move sees the move. Without a scene argument the engine's active scene is
// asked (none running: nothing is found).
//
// For the navigation baker: `Physics2D::GatherShapes(scene, shapes)` lists every active, enabled
// collider of the scene as a world-space box (four corners) or circle (centre and radius), with its
// trigger flag, in the order the colliders joined; a filter keeps only solids or only triggers.
#include <vector>

#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

class Physics2D {
public:
    /// The first collider (in join order) whose shape contains the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, QueryFilter filter = {});
    static Collider2D* OverlapPoint(Scene& scene, Vector2 point, QueryFilter filter = {});
    /// Appends every collider overlapping the circle (edges touching count); returns how many.
    static int OverlapCircle(Vector2 center, float radiusWorld, std::vector<Collider2D*>& results,
                             QueryFilter filter = {});
    static int OverlapCircle(Scene& scene, Vector2 center, float radiusWorld, std::vector<Collider2D*>& results,
                             QueryFilter filter = {});
    /// Appends the scene's active, enabled shapes (see the note at the top).
    static void GatherShapes(Scene& scene, std::vector<ShapeInfo>& out, QueryFilter filter = {});
    /// One contact pass of the scene now, as the loop runs after each physics step (tests and tools).
    static void Simulate(Scene& scene);
};

}  // namespace engine
