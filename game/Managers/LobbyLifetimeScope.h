#pragma once
#include "game/Managers/SceneLifetimeScope.h"

namespace Managers {

/// The lobby's scope: a scene scope with nothing added.
class LobbyLifetimeScope : public SceneLifetimeScope {
    ENGINE_COMPONENT(LobbyLifetimeScope)
};

}  // namespace Managers
