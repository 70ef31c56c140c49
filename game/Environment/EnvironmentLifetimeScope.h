#pragma once
#include "engine/di/LifetimeScope.h"

namespace DefaultNamespace::Environment {

/// The scope of a generated environment inside a level. It must sit below a scene scope: the creatures it
/// generates are injected with the spider's record and the registries from there.
class EnvironmentLifetimeScope : public engine::di::LifetimeScope {
    ENGINE_COMPONENT(EnvironmentLifetimeScope)
public:
    void Configure(engine::di::ContainerBuilder& builder) override;
};

}  // namespace DefaultNamespace::Environment
