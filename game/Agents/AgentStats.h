#pragma once
#include "engine/core/Event.h"
#include "game/Controllers/CommonStats.h"

namespace Agents {

/// A creature's health record with its stun flag. Rings with the stun silk and trap lines stun a creature
/// through it; the creature's own component decides what a stun does.
class AgentStats : public DefaultNamespace::Controllers::CommonStats {
    ENGINE_COMPONENT(AgentStats)
public:
    bool IsStunned() const { return _isStunned; }

    /// Raises `Stunned` only when the flag turns from off to on; turning it off raises nothing.
    void SetStunned(bool isStunned);
    /// Clears the flag without raising anything: the end of a stun, and death.
    void ClearStunnedSilently() { _isStunned = false; }

private:
    // Declared before the event, to sit next to the health at the end of the base: a creature's animation
    // reads both every step.
    bool _isStunned = false;

public:
    engine::Event<> Stunned;
};

}  // namespace Agents
