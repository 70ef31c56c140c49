#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class NavMeshAgent;
}
namespace DefaultNamespace {
class Trap;
}
namespace Managers {
class TrapLineGrid;
}

namespace Agents {

class AgentStats;

/// Makes a creature spring the spider's trap lines, every physics step: a laid line within the creature's
/// radius stuns it and is used up; a line still being laid breaks, without a stun, under a creature that
/// stands still on it. At most one line per creature and step. Health and stun do not matter.
class TrapActivator : public engine::Component {
    ENGINE_COMPONENT(TrapActivator)
public:
    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void FixedUpdate() override;

private:
    /// The oldest live line, in the trap registry's order, that the creature at `p` (at `last` a step ago)
    /// springs or breaks. Whether it stood still is asked only of a half-laid line near it.
    DefaultNamespace::Trap* FindTouchedTrap(engine::Vector2 p, engine::Vector2 last) const;

    Managers::TrapLineGrid* _grid = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
    engine::Vector2 _lastPosition{0.0f};
    AgentStats* _stats = nullptr;
};

}  // namespace Agents
