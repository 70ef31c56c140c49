#pragma once

namespace engine {

/// Makes BoxCollider2D and CircleCollider2D creatable from data by their type names.
void RegisterPhysicsComponents();

}  // namespace engine
