#include "game/Environment/EnvironmentLifetimeScope.h"

namespace DefaultNamespace::Environment {

// Unlike the scene scopes it skips the base configuration step. Its one registration, EnvironmentGenerator
// as an entry point, joins here when the generator arrives.
void EnvironmentLifetimeScope::Configure(engine::di::ContainerBuilder& /*builder*/) {}

}  // namespace DefaultNamespace::Environment
