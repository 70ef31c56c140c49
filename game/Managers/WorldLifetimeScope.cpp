#include "game/Managers/WorldLifetimeScope.h"

#include "game/Environment/LevelDescription.h"
#include "game/Managers/EndGameManager.h"
#include "game/Managers/NavMeshManager.h"

namespace Managers {

void WorldLifetimeScope::Configure(engine::di::ContainerBuilder& builder) {
    SceneLifetimeScope::Configure(builder);
    // After the scene scope's own, in this order: EndGameManager (scene component), NavMeshManager (entry
    // point), LevelDescription (scene component).
    builder.RegisterComponentInHierarchy<EndGameManager>();
    builder.RegisterEntryPoint<NavMeshManager>();
    builder.RegisterComponentInHierarchy<DefaultNamespace::Environment::LevelDescription>();
}

}  // namespace Managers
