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

    /// Waiting (the default), a bake completes as the frame after it started begins, the worker waited for if
    /// it is slow, so a run replays frame for frame. Not waiting, a mesh is installed as the first frame
    /// after its worker is done begins and no frame ever waits: what real-time play wants, where the frame
    /// a mesh arrives on matters less than a steady frame rate (agents start when their mesh is in).
    void SetWaitForBakes(bool wait) { _waitForBakes = wait; }
    bool WaitsForBakes() const { return _waitForBakes; }

    /// Whether a NavSystem exists (bakes then complete at frame starts only).
    static bool IsRunning();

private:
    bool _waitForBakes = true;
};

/// Makes NavMeshSurface and NavMeshAgent creatable from data by their type names.
void RegisterNavComponents();

}  // namespace engine
