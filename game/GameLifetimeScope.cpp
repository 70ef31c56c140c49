#include "game/GameLifetimeScope.h"

#include "game/Controllers/Actions.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/LevelManager.h"

namespace DefaultNamespace {

void GameLifetimeScope::Configure(engine::di::ContainerBuilder& builder) {
    builder.RegisterComponentInHierarchy<Managers::GameManager>();
    // One input map for the whole run, disposed with this scope.
    builder.Register<Actions>();
    builder.RegisterComponentInHierarchy<Managers::LevelManager>();
}

}  // namespace DefaultNamespace
