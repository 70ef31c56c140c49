#include "game/Agents/BeeAgent.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/Agents/AgentDebug.h"

namespace Agents {

engine::Routine BeeAgent::_IdleState() {
    while (gameObject().activeInHierarchy()) {
        if (CanChase()) {
            co_await _PauseWanderingWith(_ChaseState());
            // The chase ended with a destination at the spider's last place: the bee does not walk on to it.
            if (Agent) Agent->isStopped = true;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine BeeAgent::_ChaseState() {
    if (Agent) Agent->speed = chaseMoveSpeed;
    while (gameObject().activeInHierarchy()) {
        // A spider that is gone leaves nothing to chase, nor a place to aim at.
        if (!HasPlayer()) co_return;
        // The destination first, then the range test: a chase always ends aimed at where the spider was.
        if (Agent) {
            Agent->isStopped = false;
            engine::Vector2 target = PlayerPosition();
            Agent->SetDestination(engine::Vector3(target.x, target.y, 0.0f));
        }
        if (!CanChase()) co_return;
        if (CanAttack()) co_await _StingerAttackState();
        co_await engine::WaitForSeconds(0.2f);
    }
}

engine::Routine BeeAgent::_StingerAttackState() {
    if (Agent) Agent->isStopped = true;
    if (CanAttack()) co_await engine::NextFrame();
}

void BeeAgent::Update() {
    if (!engine::DebugDraw::IsEnabled()) return;
    engine::Color color = !CanChase() ? AgentDebug::Green : CanAttack() ? AgentDebug::Red : AgentDebug::Yellow;
    AgentDebug::LineToPlayer(transform().position(), DistanceFromPlayer(), [this] { return PlayerPosition(); },
                             color);
}

void BeeAgent::Describe(engine::FieldVisitor& v) {
    AgentBase::Describe(v);
    v.Field("chaseDistance", chaseDistance);
    v.Field("chaseMoveSpeed", chaseMoveSpeed);
    v.Field("attackDistance", attackDistance);
}

}  // namespace Agents
