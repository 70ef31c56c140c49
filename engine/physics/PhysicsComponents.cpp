/*
 * Puts the box and circle collider types into the shared component registry, before data naming
 * either one is read.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<BoxCollider2D>();
    registry.Register<CircleCollider2D>();
}

}  // namespace engine
