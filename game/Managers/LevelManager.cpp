/*
 * Both overloads ask one helper for the running engine; when there is none it logs the error and
 * the load is skipped.
 */
#include "game/Managers/LevelManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace Managers {

namespace {
engine::Engine* RunningEngine(std::string_view what) {
    engine::Engine* running = engine::Engine::Current();
    if (!running) engine::Log::Error("cannot load {}: no engine is running", what);
    return running;
}
}  // namespace

void LevelManager::Load(std::string_view sceneName) {
    if (engine::Engine* running = RunningEngine(sceneName)) running->LoadScene(std::string(sceneName));
}

void LevelManager::Load(const engine::Scene& scene) {
    // The name serves only the error message; the build index selects the scene.
    if (engine::Engine* running = RunningEngine(scene.name())) running->LoadScene(scene.buildIndex());
}

}  // namespace Managers
