#pragma once
// Put first on a template's root: when the object wakes it injects its whole tree from a scope of its
// scene. A from-template registration injects only the registered component; this is how such a template
// gets the rest injected before anything of it starts (siblings after it wake already injected).
#include <string>

#include "engine/scene/Component.h"

namespace engine::di {

class LifetimeScope;

class GameObjectInjector : public Component {
    ENGINE_COMPONENT(GameObjectInjector)
public:
    void Describe(FieldVisitor& visitor) override;
    /// Throws ResolveError (logged by the hook runner) when no scope is found or a request fails.
    void Awake() override;

    /// The scope type to inject from; empty takes the first scope of the object's scene that has a container.
    void SetScopeTypeName(std::string typeName) { _scopeTypeName = std::move(typeName); }

private:
    LifetimeScope* FindScope() const;

    std::string _scopeTypeName;
};

}  // namespace engine::di
