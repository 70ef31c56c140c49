#include "game/GameLifetimeScope.h"

#include "game/Controllers/Actions.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MusicShuffle.h"

namespace DefaultNamespace {

void GameLifetimeScope::Configure(engine::di::ContainerBuilder& builder) {
    builder.RegisterComponentInHierarchy<Managers::GameManager>();
    // One input map for the whole run, disposed with this scope.
    builder.Register<Actions>();
    builder.RegisterComponentInHierarchy<Managers::LevelManager>();
    // The music's shuffle bag lasts the run, like this scope.
    builder.Register<Managers::MusicShuffle>();
}

}  // namespace DefaultNamespace
