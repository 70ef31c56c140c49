#include "game/Managers/SceneLifetimeScope.h"

#include "engine/scene/Fields.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/FadeInManager.h"
#include "game/Managers/VFXManager.h"
#include "game/Managers/PlayerManager.h"
#include "game/Managers/TrapLineGrid.h"

// The registries hold plain pointers, so their element types need only be declared here.
namespace Agents {
class AgentBase;
}
namespace DefaultNamespace {
class Trap;
}
namespace DefaultNamespace::Controllers {
class TargetComponent;
}

namespace Managers {

void SceneLifetimeScope::Configure(engine::di::ContainerBuilder& builder) {
    engine::di::LifetimeScope::Configure(builder);
    // The spider is made the first time something asks for its record, during this scope's build.
    builder.RegisterComponentInNewPrefab<PlayerStats>(_playerPrefab);
    // Its injection is what makes the spider.
    builder.RegisterComponentInHierarchy<PlayerManager>();
    builder.Register<GenericRegistry<Agents::AgentBase>>();
    builder.Register<GenericRegistry<DefaultNamespace::Trap>>();
    builder.Register<TrapLineGrid>();
    builder.Register<GenericRegistry<DefaultNamespace::Controllers::TargetComponent>>();
    builder.RegisterComponentInHierarchy<VFXManager>();
    builder.RegisterComponentInHierarchy<FadeInManager>();
}

void SceneLifetimeScope::Describe(engine::FieldVisitor& v) {
    engine::di::LifetimeScope::Describe(v);
    v.Field("_playerPrefab", _playerPrefab);
}

}  // namespace Managers
