/*
 * Runs a scope from its parent's look-up to its teardown. Awake finds the parent and hands it to
 * Build, which has Configure fill a builder, turns the registrations into a Resolver, lists the
 * scope with its scene, then lets the container do its look-ups before the listed objects are
 * injected. FindBuilt reads that per-scene list, so other code can reach a scope while its build
 * is still running. The container marks a build as begun, and _built marks it as finished.
 */
#include "engine/di/LifetimeScope.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/di/GameObjectInjector.h"
#include "engine/di/Registration.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace engine::di {

namespace {

/// The scopes of one scene that have a container, in the order they got it.
struct BuiltScopes final : SceneService {
    std::vector<LifetimeScope*> scopes;
};

/// Where a component stands in its scene's order: its object's creation, then its place on the object.
std::pair<int, size_t> SceneOrder(const Component& component) {
    // Pairs compare by object first, so a scope at (12, 3) comes before one at (15, 1), whatever
    // their places on their objects.
    const auto& components = component.gameObject().components();
    size_t index = 0;
    while (index < components.size() && components[index].get() != &component) ++index;
    return {component.gameObject().GetInstanceID(), index};
}

}  // namespace

LifetimeScope::LifetimeScope() = default;

LifetimeScope::~LifetimeScope() {
    // Taken off the list before the container goes, so nothing run by its disposal can find this
    // scope through FindBuilt.
    if (_listedIn)
        if (auto* built = _listedIn->FindService<BuiltScopes>()) std::erase(built->scopes, this);
    _container.reset();
}

LifetimeScope* LifetimeScope::FindBuilt(const Scene& scene, std::string_view typeName) {
    auto* built = scene.FindService<BuiltScopes>();
    if (!built) return nullptr;
    LifetimeScope* first = nullptr;
    for (LifetimeScope* scope : built->scopes) {
        if (!scope->Container() || scope->gameObject().IsDestroyRequested()) continue;
        if (!typeName.empty() && typeName != scope->TypeName()) continue;
        // The list is in build order, which can differ from scene order, so the whole list is
        // compared instead of stopping at the first match.
        if (!first || SceneOrder(*scope) < SceneOrder(*first)) first = scope;
    }
    return first;
}

void LifetimeScope::Describe(FieldVisitor& visitor) {
    visitor.Field("_parentTypeName", _parentTypeName);
    visitor.Field("_autoInjectGameObjects", _autoInjectGameObjects);
}

std::string LifetimeScope::Where() const {
    return fmt::format("scope {} in scene '{}'", TypeName(), gameObject().scene().name());
}

void LifetimeScope::Awake() {
    if (_container) return;  // built (or tried) by the scene's load
    std::vector<Scene*> loaded;
    if (Engine* engine = Engine::Current()) loaded = engine->Scenes();
    LifetimeScope* parent = FindParent(loaded);
    Status status;
    // Asks IsBuilt, not Container: a parent in mid-build, or one whose build failed, may have a
    // container but can't serve as parent yet. An empty parent name goes on to Build with a null
    // parent.
    if (!_parentTypeName.empty() && (!parent || !parent->IsBuilt())) {
        status = Error{fmt::format("cannot build {}: parent scope '{}' is {}", Where(), _parentTypeName,
                                   parent ? "not built" : "not in any loaded scene")};
    } else {
        status = Build(parent);
    }
    if (!status) Log::Error("{}", status.ErrorMessage());
}

LifetimeScope* LifetimeScope::FindParent(const std::vector<Scene*>& loadedScenes) const {
    if (_parentTypeName.empty()) return nullptr;
    auto search = [&](const Scene& scene) -> LifetimeScope* {
        for (auto& object : scene.Objects()) {
            if (object->IsDestroyRequested()) continue;
            std::vector<LifetimeScope*> scopes;
            object->GetComponents<LifetimeScope>(scopes);
            // Skipping itself keeps a scope that names its own type from becoming its own parent.
            for (LifetimeScope* scope : scopes)
                if (scope != this && _parentTypeName == scope->TypeName()) return scope;
        }
        return nullptr;
    };
    Scene& own = gameObject().scene();
    if (LifetimeScope* found = search(own)) return found;
    for (Scene* scene : loadedScenes)
        if (scene != &own)
            if (LifetimeScope* found = search(*scene)) return found;
    return nullptr;
}

Status LifetimeScope::Build(LifetimeScope* parent) {
    // A throw from Configure comes before the container exists, so Build may be called again;
    // after any later failure it may not.
    if (_container) return Error{fmt::format("cannot build {}: it was built before", Where())};
    try {
        // Registrations
        ContainerBuilder builder;
        Configure(builder);
        _container = std::make_unique<Resolver>(*this, parent, builder.TakeRegistrations());
        // Listed from here on: a scope mid-build already injects (the player it creates wakes inside it).
        if (!_listedIn) {
            _listedIn = &gameObject().scene();
            _listedIn->Service<BuiltScopes>().scopes.push_back(this);
        }
        // Look-ups, injection and entry points, in registration order
        _container->Build();
        // The objects the scope's data lists
        InjectListedObjects();
    } catch (const std::exception& e) {
        // The container and the listing stay after a failure in the later steps, while _built
        // remains false.
        return Error{fmt::format("cannot build {}: {}", Where(), e.what())};
    }
    _built = true;
    return {};
}

void LifetimeScope::InjectListedObjects() {
    for (size_t i = 0; i < _autoInjectGameObjects.size(); ++i) {
        GameObject* object = _autoInjectGameObjects[i].Get();
        if (!object) {
            Log::Warning("{}: entry {} of _autoInjectGameObjects is empty", Where(), i);
            continue;
        }
        // A throw here leaves the remaining entries uninjected and fails the whole build, unlike
        // an empty entry, which is only logged.
        _container->InjectGameObject(*object);
    }
}

void RegisterDiComponents() {
    ComponentRegistry::Instance().Register<LifetimeScope>();
    ComponentRegistry::Instance().Register<GameObjectInjector>();
}

}  // namespace engine::di
