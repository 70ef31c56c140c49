#pragma once
#include "engine/scene/Engine.h"

namespace engine {

/// The navigation module's share of the loop: completes the bakes started in the previous frame as a frame
/// begins, and steps the agents in the physics step. Add it before the physics system, so agents have
/// moved when trigger contacts are found: `engine.AddSystem(&navSystem)`.
class NavSystem final : public EngineSystem {
public:
    NavSystem();
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    void BeginFrame() override;
    void PhysicsStep() override;

    /// Whether a NavSystem exists (bakes then complete at frame starts only).
    static bool IsRunning();
};

/// Makes NavMeshSurface and NavMeshAgent creatable from data by their type names.
void RegisterNavComponents();

}  // namespace engine
