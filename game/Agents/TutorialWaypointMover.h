#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"
#include "game/Agents/AgentBase.h"

namespace engine {
class GameObject;
}

namespace Agents {

/// The tutorial walker: walks its waypoints in order, over and over, by path finding at its agent's own
/// speed. The rule runs on the physics step outside the creature's routines, so a stun pauses it through
/// `IsStunned` rather than by stopping it, and the route goes on from the same waypoint afterwards.
class TutorialWaypointMover : public AgentBase {
    ENGINE_COMPONENT(TutorialWaypointMover)
public:
    void Awake() override;
    void FixedUpdate() override;
    void Describe(engine::FieldVisitor& v) override;

    /// Destinations set so far minus one (-1 before the first).
    int32_t CurrentWaypoint() const { return _currentWaypoint; }
    std::vector<engine::Ref<engine::GameObject>>& Waypoints() { return _waypoints; }

protected:
    engine::Routine _IdleState() override;

private:
    /// Whether the agent is still on its way: a fresh path with more than the stopping distance to go.
    bool IsUnderWay() const;

    std::vector<engine::Ref<engine::GameObject>> _waypoints;
    int32_t _currentWaypoint = -1;
    bool _reportedEmptyRoute = false;
};

}  // namespace Agents
