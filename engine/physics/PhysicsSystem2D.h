#pragma once
#include "engine/scene/Engine.h"

namespace engine {

/// Runs the trigger-contact pass of every loaded scene that has colliders, after each physics step
/// (the loop's PhysicsStep hook); the persistent scene first. Each scene is its own world: shapes in
/// two scenes never meet. Add one to the engine: `engine.AddSystem(&physicsSystem)`.
class PhysicsSystem2D final : public EngineSystem {
public:
    void PhysicsStep() override;
};

}  // namespace engine
