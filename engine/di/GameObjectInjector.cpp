#include "engine/di/GameObjectInjector.h"

#include <fmt/format.h>

#include "engine/di/LifetimeScope.h"
#include "engine/scene/Scene.h"

namespace engine::di {

void GameObjectInjector::Describe(FieldVisitor& visitor) { visitor.Field("_scopeTypeName", _scopeTypeName); }

LifetimeScope* GameObjectInjector::FindScope() const {
    // A scope mid-build already has its container: the player it creates wakes inside that build.
    return LifetimeScope::FindBuilt(gameObject().scene(), _scopeTypeName);
}

void GameObjectInjector::Awake() {
    LifetimeScope* scope = FindScope();
    // The type name brings its own trailing space, so the message reads right with or without it.
    if (!scope)
        throw ResolveError(fmt::format("'{}' has no scope {}to inject from in scene '{}'", name(),
                                       _scopeTypeName.empty() ? "" : _scopeTypeName + " ",
                                       gameObject().scene().name()));
    scope->Container()->InjectGameObject(gameObject());
}

}  // namespace engine::di
