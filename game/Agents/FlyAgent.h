#pragma once
#include "game/Agents/AgentBase.h"

namespace Agents {

/// A creature with no states of its own: all it does is the base's wander (when its template turns it on).
class FlyAgent : public AgentBase {
    ENGINE_COMPONENT(FlyAgent)
protected:
    engine::Routine _IdleState() override;
};

}  // namespace Agents
