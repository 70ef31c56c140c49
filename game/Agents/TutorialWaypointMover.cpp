#include "game/Agents/TutorialWaypointMover.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Agents/AgentStats.h"

namespace Agents {

void TutorialWaypointMover::Awake() {
    AgentBase::Awake();
    if (_waypoints.empty()) {
        // Nothing to walk to: the walker stands (and can still be caught) instead of failing every step.
        engine::Log::Error("TutorialWaypointMover '{}' in scene '{}': no waypoints; it stands still", name(),
                           gameObject().scene().name());
        _reportedEmptyRoute = true;
    }
}

engine::Routine TutorialWaypointMover::_IdleState() { co_await engine::NextFrame(); }

bool TutorialWaypointMover::IsUnderWay() const {
    return Agent->hasPath() && !Agent->isPathStale() && Agent->remainingDistance() > Agent->stoppingDistance;
}

void TutorialWaypointMover::FixedUpdate() {
    if (!Agent || !Agent->isOnNavMesh()) return;
    if (_agentStats && _agentStats->IsStunned()) return;
    if (IsUnderWay()) return;
    if (_waypoints.empty()) return;

    // Counted before the modulo, so the route wraps to waypoint 0 after the last one.
    ++_currentWaypoint;
    const auto count = static_cast<int32_t>(_waypoints.size());
    engine::GameObject* waypoint = _waypoints[static_cast<size_t>(_currentWaypoint % count)].Get();
    if (!waypoint) {
        // A waypoint destroyed while the game runs is passed over; the next step takes the one after it.
        if (!_reportedEmptyRoute) {
            engine::Log::Error("TutorialWaypointMover '{}': waypoint {} is missing; it is skipped", name(),
                               _currentWaypoint % count);
            _reportedEmptyRoute = true;
        }
        return;
    }
    Agent->SetDestination(waypoint->transform().position());
}

void TutorialWaypointMover::Describe(engine::FieldVisitor& v) {
    AgentBase::Describe(v);
    v.Field("_waypoints", _waypoints);
}

}  // namespace Agents
