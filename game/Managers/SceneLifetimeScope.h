#pragma once
#include "engine/di/LifetimeScope.h"
#include "engine/scene/Template.h"
#include "game/Managers/PlayerStats.h"

namespace Managers {

/// A scene's scope, below the game scope: makes the spider from its template and the scene's registries of
/// live objects. Everything it holds dies with the scene.
class SceneLifetimeScope : public engine::di::LifetimeScope {
    ENGINE_COMPONENT(SceneLifetimeScope)
public:
    void Configure(engine::di::ContainerBuilder& builder) override;
    void Describe(engine::FieldVisitor& v) override;

protected:
    engine::TemplateRef<PlayerStats> _playerPrefab;
};

}  // namespace Managers
