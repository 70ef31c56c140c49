#include "game/Agents/TrapActivator.h"

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/Agents/AgentStats.h"
#include "game/Managers/TrapLineGrid.h"
#include "game/Trap.h"
#include "game/Utilities/ExtensionMethods.h"
#include "game/Utilities/Util.h"

namespace Agents {

void TrapActivator::Inject(engine::di::Resolver& resolver) {
    _grid = resolver.TryResolve<Managers::TrapLineGrid>();
}

void TrapActivator::Start() {
    _agent = GetComponent<engine::NavMeshAgent>();
    _stats = GetComponent<AgentStats>();
    if (!_agent) engine::Log::Error("TrapActivator on '{}': no NavMeshAgent; it springs no trap lines", name());
    if (!_stats) engine::Log::Error("TrapActivator on '{}': no AgentStats; it springs no trap lines", name());
    if (!_grid) engine::Log::Error("TrapActivator on '{}': no trap-line grid was injected", name());
}

void TrapActivator::FixedUpdate() {
    engine::Vector2 p = engine::ToVector2(transform().position());
    engine::Vector2 last = _lastPosition;
    _lastPosition = p;
    if (!_grid || !_agent || !_stats) return;

    DefaultNamespace::Trap* trap = FindTouchedTrap(p, last);
    if (!trap) return;
    // A laid line stuns (a creature already stunned keeps its running stun) and is used up either way.
    if (trap->Deployed()) _stats->SetStunned(true);
    engine::Destroy(&trap->gameObject());
}

DefaultNamespace::Trap* TrapActivator::FindTouchedTrap(engine::Vector2 p, engine::Vector2 last) const {
    float radius = _agent->radius;
    return _grid->FindOldest(p, radius, [&](DefaultNamespace::Trap* trap) {
        // A line used up earlier in this frame stays listed until the frame ends; it springs no more.
        if (trap->gameObject().IsDestroyRequested()) return false;
        // A half-laid line is tested from its first end to where its unplaced second end happens to be,
        // not along the drawn line that follows the spider.
        if (!trap->Deployed() && !Utilities::ExtensionMethods::ApproximatelyEqual(p, last)) return false;
        return Utilities::Util::FastCullLineSegmentCircle(trap->Start(), trap->End(), p, radius);
    });
}

}  // namespace Agents
