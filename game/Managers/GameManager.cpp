/*
 * Hides the cursor if an engine is running, and sets the frame-rate target either way.
 */
#include "game/Managers/GameManager.h"

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

namespace Managers {

void GameManager::Start() {
    if (engine::Engine* running = engine::Engine::Current()) running->cursorVisible = false;
    engine::Time::targetFrameRate = 60;
}

}  // namespace Managers
