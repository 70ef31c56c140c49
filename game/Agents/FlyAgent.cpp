/*
 * Waits one frame and ends, leaving only the base's optional wander.
 */
#include "game/Agents/FlyAgent.h"

namespace Agents {

engine::Routine FlyAgent::_IdleState() { co_await engine::NextFrame(); }

}  // namespace Agents
