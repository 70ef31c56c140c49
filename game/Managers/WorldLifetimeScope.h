#pragma once
#include "game/Managers/SceneLifetimeScope.h"

namespace Managers {

/// The scope of level scenes: a scene scope plus the level's end check, navigation bakes and description.
class WorldLifetimeScope : public SceneLifetimeScope {
    ENGINE_COMPONENT(WorldLifetimeScope)
public:
    void Configure(engine::di::ContainerBuilder& builder) override;
};

}  // namespace Managers
