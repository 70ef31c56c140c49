#pragma once
#include <vector>

#include "engine/core/Result.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace engine::di {

/// Builds the scopes of every scene the engine loads (also the persistent one), between making the scene's
/// objects and waking them. A failed build fails the load with the build's message.
void InstallScopeBuilder(Engine& engine);

/// Builds the scene's scopes in creation order, a parent in the same scene before its children; parents are
/// searched in `loadedScenes`. Stops at the first failure.
Status BuildScopes(Scene& scene, const std::vector<Scene*>& loadedScenes);

}  // namespace engine::di
