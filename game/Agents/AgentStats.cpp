/*
 * Stores the stun flag before raising the event, so a listener's clear sticks.
 */
#include "game/Agents/AgentStats.h"

namespace Agents {

void AgentStats::SetStunned(bool isStunned) {
    bool wasStunned = _isStunned;
    _isStunned = isStunned;
    if (!wasStunned && isStunned) Stunned.Invoke();
}

}  // namespace Agents
