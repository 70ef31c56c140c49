/*
 * Static entry points that forward 2D shape queries and a contact pass to the physics world of one
 * scene. The overloads without a scene argument resolve the engine's active scene and hand over to
 * the overloads that take one. Those look the world up without creating it, so a scene that has
 * none gives null, zero or an untouched output list.
 */
#include "engine/physics/Physics2D.h"

#include "engine/scene/Engine.h"

namespace engine {

namespace {

// Asking must not create a world in a scene that has no colliders.
PhysicsWorld2D* WorldOf(Scene& scene) { return scene.FindService<PhysicsWorld2D>(); }

Scene* ActiveScene() {
    Engine* engine = Engine::Current();
    return engine ? &engine->ActiveScene() : nullptr;
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, QueryFilter filter) {
    Scene* scene = ActiveScene();
    return scene ? OverlapPoint(*scene, point, filter) : nullptr;
}

Collider2D* Physics2D::OverlapPoint(Scene& scene, Vector2 point, QueryFilter filter) {
    PhysicsWorld2D* world = WorldOf(scene);
    if (!world) return nullptr;
    std::vector<Collider2D*> found;
    // The count is tested first because front() on an empty vector is undefined.
    return world->OverlapPoint(point, found, filter) > 0 ? found.front() : nullptr;
}

int Physics2D::OverlapCircle(Vector2 center, float radiusWorld, std::vector<Collider2D*>& results,
                             QueryFilter filter) {
    Scene* scene = ActiveScene();
    return scene ? OverlapCircle(*scene, center, radiusWorld, results, filter) : 0;
}

int Physics2D::OverlapCircle(Scene& scene, Vector2 center, float radiusWorld, std::vector<Collider2D*>& results,
                             QueryFilter filter) {
    PhysicsWorld2D* world = WorldOf(scene);
    return world ? world->OverlapCircle(center, radiusWorld, results, filter) : 0;
}

void Physics2D::GatherShapes(Scene& scene, std::vector<ShapeInfo>& out, QueryFilter filter) {
    if (PhysicsWorld2D* world = WorldOf(scene)) world->GatherShapes(out, filter);
}

void Physics2D::Simulate(Scene& scene) {
    if (PhysicsWorld2D* world = WorldOf(scene)) world->Step();
}

}  // namespace engine
