#include "game/Agents/CaterpillarAgent.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/Agents/AgentDebug.h"

namespace Agents {

void CaterpillarAgent::Start() {
    engine::Vector3 here = transform().position();
    spawnPosition = engine::Vector2(here.x, here.y);
    // Comes last because the base starts the idle routine, which measures the distance from home;
    // a home still at (0, 0) could send the creature walking there.
    AgentBase::Start();
}

engine::Routine CaterpillarAgent::_IdleState() {
    while (gameObject().activeInHierarchy()) {
        // The walk home is not wrapped: the wander goes on while it runs.
        if (CanReturn()) co_await _ReturnState();
        // Tested straight after the walk home, which breaks off once the player is within
        // fleeDistance, so the flight follows without another wait.
        if (CanFlee()) co_await _PauseWanderingWith(_FleeState());
        co_await engine::NextPhysicsStep();
    }
}

engine::Routine CaterpillarAgent::_ReturnState() {
    if (Agent) {
        Agent->isStopped = false;
        Agent->SetDestination(engine::Vector3(spawnPosition.x, spawnPosition.y, 0.0f));
    }
    while (true) {
        // Arrival means closer than 0.2, well inside the default returnDistance of 2, so coming
        // home does not set off another walk at once.
        if (HasReturned()) break;
        co_await engine::NextFrame();
        if (CanFlee()) break;
    }
    if (Agent) Agent->isStopped = true;
}

engine::Routine CaterpillarAgent::_FleeState() {
    while (gameObject().activeInHierarchy()) {
        FleeStep();
        if (!CanFlee()) co_return;
        co_await engine::NextPhysicsStep();
    }
}

void CaterpillarAgent::FleeStep() {
    // Without a spider there is nothing to flee from; the flight ends at its range test.
    if (!Agent || !Agent->isOnNavMesh() || !HasPlayer()) return;
    engine::Vector3 here = transform().position();
    engine::Vector2 away = engine::Vector2(here.x, here.y) - PlayerPosition();
    float length = std::sqrt(away.x * away.x + away.y * away.y);
    away = length > 0.00001f ? away / length : engine::Vector2(0.0f);
    // The current delta: the physics step after a physics-step wait, the frame delta in a first step that
    // runs straight on from a frame.
    engine::Vector2 offset = away * (fleeSpeed * engine::Time::deltaTime);
    Agent->Move(engine::Vector3(offset.x, offset.y, 0.0f));
}

float CaterpillarAgent::DistanceFromHome() const {
    engine::Vector3 here = transform().position();
    float dx = here.x - spawnPosition.x, dy = here.y - spawnPosition.y;
    return std::sqrt(dx * dx + dy * dy);
}

void CaterpillarAgent::Update() {
    if (!engine::DebugDraw::IsEnabled()) return;
    engine::Color color = CanFlee() ? AgentDebug::Yellow : AgentDebug::Green;
    AgentDebug::LineToPlayer(transform().position(), DistanceFromPlayer(), [this] { return PlayerPosition(); },
                             color);
}

void CaterpillarAgent::Describe(engine::FieldVisitor& v) {
    AgentBase::Describe(v);
    v.Field("returnDistance", returnDistance);
    v.Field("returnSpeed", returnSpeed);
    v.Field("fleeDistance", fleeDistance);
    v.Field("fleeSpeed", fleeSpeed);
}

}  // namespace Agents
