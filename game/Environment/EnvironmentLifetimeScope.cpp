#include "game/Environment/EnvironmentLifetimeScope.h"

#include "game/Environment/EnvironmentGenerator.h"

namespace DefaultNamespace::Environment {

// Unlike the scene scopes it skips the base configuration step: its one registration is the generator,
// as an entry point, so the generation runs while the scope is built.
void EnvironmentLifetimeScope::Configure(engine::di::ContainerBuilder& builder) {
    builder.RegisterEntryPoint<EnvironmentGenerator>();
}

}  // namespace DefaultNamespace::Environment
