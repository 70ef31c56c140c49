#include "game/GameLifetimeScope.h"

#include "game/Managers/GameManager.h"
#include "game/Managers/LevelManager.h"

namespace DefaultNamespace {

void GameLifetimeScope::Configure(engine::di::ContainerBuilder& builder) {
    builder.RegisterComponentInHierarchy<Managers::GameManager>();
    // The input map (a plain object, disposed with this scope) joins here, between the two managers.
    builder.RegisterComponentInHierarchy<Managers::LevelManager>();
}

}  // namespace DefaultNamespace
