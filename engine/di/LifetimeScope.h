#pragma once
// A scene object's component that says what its scope's container registers. Game scopes derive from it
// and override Configure; the engine's scope builder (InstallScopeBuilder) builds every scope of a loading
// scene before any other component of that scene wakes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/scene/Component.h"

namespace engine::di {

class LifetimeScope : public Component {
    ENGINE_COMPONENT(LifetimeScope)
public:
    /// The first scope of `scene` in the scene's order (objects in creation order, then their components) that
    /// has a container and, unless `typeName` is empty, that type name; null when there is none. Objects
    /// waiting to be destroyed count for nothing. Costs the number of built scopes, not of objects.
    static LifetimeScope* FindBuilt(const Scene& scene, std::string_view typeName = {});

    LifetimeScope();
    /// Disposes and frees the container here, not in OnDestroy: while a scene unloads every destroy hook runs
    /// before any memory goes, and other objects still reach the scope's registries from theirs.
    ~LifetimeScope() override;

    /// Subclasses call this first, then declare their own fields.
    void Describe(FieldVisitor& visitor) override;
    /// The registrations, in build order. The base registers nothing.
    virtual void Configure(ContainerBuilder& /*builder*/) {}

    /// Builds a scope made at run time (a scope loaded with a scene is built by the scope builder first).
    void Awake() override;

    /// Configure, look-ups and injection in registration order, entry points once, then the listed objects.
    /// The parent must be built already. Failures come back naming this scope, its scene and the type.
    Status Build(LifetimeScope* parent);
    /// The scope named by `_parentTypeName` (this scope's own scene first, then the loaded scenes in order),
    /// null when the name is empty or no such scope exists.
    LifetimeScope* FindParent(const std::vector<Scene*>& loadedScenes) const;

    bool IsBuilt() const { return _built; }
    /// The container; null before the build.
    Resolver* Container() const { return _container.get(); }
    /// "scope X in scene 'Y'", for messages.
    std::string Where() const;

    const std::string& ParentTypeName() const { return _parentTypeName; }
    void SetParentTypeName(std::string typeName) { _parentTypeName = std::move(typeName); }
    /// Objects whose whole trees the scope injects at the end of its build.
    std::vector<Ref<GameObject>>& AutoInjectGameObjects() { return _autoInjectGameObjects; }

private:
    void InjectListedObjects();

    std::string _parentTypeName;
    std::vector<Ref<GameObject>> _autoInjectGameObjects;
    std::unique_ptr<Resolver> _container;
    bool _built = false;
    Scene* _listedIn = nullptr;  // the scene whose built scopes list this one
};

/// Registers LifetimeScope itself (a scope that only injects its listed objects) and GameObjectInjector with
/// the component registry.
void RegisterDiComponents();

}  // namespace engine::di
