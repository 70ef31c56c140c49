/*
 * Answers requests by walking from this scope up through its parents until one registers the type,
 * then letting that scope's registration hand out its instance. Objects created at run time go
 * through CreateInjected, which makes them inactive, injects them and only then wakes them.
 * Registrations that make objects from templates use the same path, so an injection can lead back
 * into Find and CreateInjected. Build must run before entry points have anything to initialise,
 * and destruction disposes in reverse registration order.
 */
#include "engine/di/Resolver.h"

#include <fmt/format.h>

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/Registration.h"
#include "engine/scene/Scene.h"

namespace engine::di {

namespace {

/// While alive, objects made into a loading scene wake at once (see CreateInjected).
class DeferralPause {
public:
    // The earlier state is remembered so that a scene which was not deferring is left alone at
    // both ends.
    explicit DeferralPause(Scene& scene) : _scene(scene), _wasDeferred(scene.IsActivationDeferred()) {
        if (_wasDeferred) _scene.SuspendDeferredActivation();
    }
    ~DeferralPause() {
        if (_wasDeferred) _scene.BeginDeferredActivation();
    }
    DeferralPause(const DeferralPause&) = delete;
    DeferralPause& operator=(const DeferralPause&) = delete;

private:
    Scene& _scene;
    bool _wasDeferred;
};

}  // namespace

Resolver::Resolver(LifetimeScope& scope, LifetimeScope* parent, std::vector<std::unique_ptr<Registration>> registrations)
    : _scope(scope), _parent(parent), _registrations(std::move(registrations)) {
    // One instance per type and scope: a second registration of a type could never be reached.
    std::unordered_set<std::type_index> seen;
    for (auto& registration : _registrations) {
        // Entry points may share a type with another registration, since Lookup skips them: T as
        // both scene component and entry point passes, T as two plain objects throws.
        if (registration->Kind() == RegistrationKind::EntryPoint) continue;
        if (!seen.insert(registration->Type()).second)
            throw ResolveError(fmt::format("{} is registered twice", registration->TypeName()));
    }
}

Resolver::~Resolver() {
    for (auto it = _registrations.rbegin(); it != _registrations.rend(); ++it) {
        // Caught per registration, so one failure does not keep the rest from their turn; an
        // exception leaving a destructor would end the program. The objects themselves are freed
        // only after this loop, with _registrations.
        try {
            (*it)->Dispose();
        } catch (const std::exception& e) {
            Log::Error("disposing {} of {} failed: {}", (*it)->TypeName(), Where(), e.what());
        }
    }
}

Scene& Resolver::scene() const { return _scope.gameObject().scene(); }

Resolver* Resolver::Parent() const {
    LifetimeScope* parent = _parent.Get();
    return parent ? parent->Container() : nullptr;
}

std::string Resolver::Where() const { return _scope.Where(); }

// The constructor's duplicate check leaves at most one match, so the scan order does not matter.
Registration* Resolver::Lookup(std::type_index type) const {
    for (auto& registration : _registrations)
        if (registration->Type() == type && registration->Kind() != RegistrationKind::EntryPoint)
            return registration.get();
    return nullptr;
}

bool Resolver::HasEntryPoint(std::type_index type) const {
    for (auto& registration : _registrations)
        if (registration->Type() == type && registration->Kind() == RegistrationKind::EntryPoint) return true;
    return false;
}

// The nearest registration wins. Its Instance gets the owning scope's container, so a component
// registered in a parent is injected from the parent, not from the child that asked.
void* Resolver::Find(std::type_index type, std::string (*typeName)(), bool required) {
    // The owning scope makes the instance: a template registered above lands in that scope's scene.
    for (Resolver* scope = this; scope; scope = scope->Parent())
        if (Registration* registration = scope->Lookup(type)) return registration->Instance(*scope);
    if (!required) return nullptr;
    bool entryPoint = false;
    // Walks the chain a second time just to word the error.
    for (Resolver* scope = this; scope; scope = scope->Parent()) entryPoint = entryPoint || scope->HasEntryPoint(type);
    throw ResolveError(fmt::format("cannot resolve {}: {} in {} or its ancestors", typeName(),
                                   entryPoint ? "it is registered only as an entry point" : "nothing registers it",
                                   Where()));
}

void Resolver::Build() {
    // An earlier injection may already have requested a later component; its own turn then finds
    // the instance ready. A throw here leaves every entry point uninitialised.
    for (auto& registration : _registrations) registration->Build(*this);
    for (auto& registration : _registrations)
        if (registration->Kind() == RegistrationKind::EntryPoint) registration->Initialize();
}

GameObject* Resolver::CreateInjected(const std::function<GameObject*(const InstantiateParams&)>& make,
                                     InstantiateParams params, const std::function<void(GameObject&)>& inject,
                                     bool activate) {
    // Saved before the field is overwritten below; the caller's wish is applied at the end.
    bool leaveInactive = params.leaveInactive;
    auto callerHook = std::move(params.beforeActivate);
    // Injection happens here rather than in beforeActivate, so a failure can drop the object before it wakes.
    params.beforeActivate = nullptr;
    params.leaveInactive = true;
    if (!params.parent && !params.scene) params.scene = &scene();
    // A parent takes precedence over `scene` when both are given.
    Scene& target = params.parent ? params.parent->gameObject().scene() : *params.scene;

    // Lasts until the function exits, by return or throw, so it covers the activation as well as
    // the making.
    DeferralPause pause(target);
    GameObject* root = make(params);
    if (!root) return nullptr;
    try {
        inject(*root);
        // Runs after injection, and a throw from it also destroys the object.
        if (callerHook) callerHook(*root);
    } catch (...) {
        Destroy(root);  // never woke, so it goes without hooks at the end of the frame
        throw;
    }
    if (activate && !leaveInactive) root->SetActive(true);
    return root;
}

GameObject* Resolver::Instantiate(const TemplateAsset& asset, InstantiateParams params) {
    return CreateInjected([&](const InstantiateParams& p) { return asset.Instantiate(p); }, std::move(params),
                          [&](GameObject& root) { InjectGameObject(root); }, true);
}

GameObject* Resolver::Instantiate(const GameObject& original, InstantiateParams params) {
    return CreateInjected([&](const InstantiateParams& p) { return engine::Instantiate(original, p); },
                          std::move(params), [&](GameObject& root) { InjectGameObject(root); },
                          original.activeSelf());
}

void Resolver::InjectGameObject(GameObject& object) {
    // Kept room, taken for the call: an injection may make and inject another object (the player) inside it.
    static std::vector<Component*> kept;
    std::vector<Component*> components = std::move(kept);
    // The vector comes back still holding the previous call's pointers; only its capacity is
    // wanted.
    components.clear();
    object.GetComponentsInChildren<Component>(components, true);
    for (Component* component : components) component->Inject(*this);
    // Not reached when an Inject throws; `kept` is then empty and the next call allocates afresh.
    kept = std::move(components);
}

}  // namespace engine::di
