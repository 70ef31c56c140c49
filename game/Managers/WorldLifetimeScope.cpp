#include "game/Managers/WorldLifetimeScope.h"

namespace Managers {

void WorldLifetimeScope::Configure(engine::di::ContainerBuilder& builder) {
    SceneLifetimeScope::Configure(builder);
    // After the scene scope's own, in this order as their classes arrive: EndGameManager (scene component),
    // NavMeshManager (entry point), LevelDescription (scene component).
}

}  // namespace Managers
