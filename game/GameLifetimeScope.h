#pragma once
#include "engine/di/LifetimeScope.h"

namespace DefaultNamespace {

/// The game-wide scope: lives for the whole run, above every scene's scope, and holds what every scene shares
/// (the display settings, the input map, the scene loader and the music's shuffle bag).
class GameLifetimeScope : public engine::di::LifetimeScope {
    ENGINE_COMPONENT(GameLifetimeScope)
public:
    void Configure(engine::di::ContainerBuilder& builder) override;
};

}  // namespace DefaultNamespace
