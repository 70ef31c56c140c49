#pragma once
// One scope's container: answers requests for registered types (this scope first, then its ancestors) and
// creates objects whose components are injected before they wake.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/di/ResolveError.h"
#include "engine/di/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {
class Scene;
}

namespace engine::di {

class LifetimeScope;
class Registration;

class Resolver {
public:
    /// Made by LifetimeScope::Build; `parent` may be null (a root scope).
    Resolver(LifetimeScope& scope, LifetimeScope* parent, std::vector<std::unique_ptr<Registration>> registrations);
    /// Disposes the plain objects it made (those with a Dispose method), last registration first.
    ~Resolver();
    Resolver(const Resolver&) = delete;
    Resolver& operator=(const Resolver&) = delete;

    /// The one instance of T that this scope or the nearest ancestor registers, made or looked up on first
    /// request. `Resolve<Resolver>()` is this container. Throws ResolveError naming T and the scope when no
    /// scope in the chain registers T (entry points are never found by their own type) or when it cannot be made.
    template <typename T>
    T& Resolve() {
        if constexpr (std::is_same_v<T, Resolver>) {
            return *this;
        } else {
            return *static_cast<T*>(Find(typeid(T), &TypeNameOf<T>, true));
        }
    }
    /// Like Resolve, but null when no scope in the chain registers T. A registered T that cannot be made
    /// still throws: that is a fault, not an absence.
    template <typename T>
    T* TryResolve() {
        if constexpr (std::is_same_v<T, Resolver>) {
            return this;
        } else {
            return static_cast<T*>(Find(typeid(T), &TypeNameOf<T>, false));
        }
    }

    /// Creates the template's tree inactive, injects every component of it (inactive children included),
    /// runs `params.beforeActivate`, then activates the root unless `params.leaveInactive`; so creation hooks
    /// see injected fields. With neither `parent` nor `scene` set, the object goes into this scope's scene.
    /// On a failed injection the new object is destroyed before it ever wakes and ResolveError is thrown.
    /// The root comes out active even when the template saved it inactive (ask `leaveInactive` for that).
    GameObject* Instantiate(const TemplateAsset& asset, InstantiateParams params = {});
    /// The same from a typed template field; returns the root's T (or the root for TemplateRef<GameObject>),
    /// null when the field is unset.
    template <typename T>
    T* Instantiate(const TemplateRef<T>& ref, InstantiateParams params = {}) {
        if (!ref.Asset()) return nullptr;
        GameObject* root = Instantiate(*ref.Asset(), std::move(params));
        if constexpr (std::is_same_v<T, GameObject>) {
            return root;
        } else {
            return root ? root->GetComponent<T>() : nullptr;
        }
    }
    /// A copy of a live object, injected like a template's; the copy's root is as active as the original's.
    GameObject* Instantiate(const GameObject& original, InstantiateParams params = {});
    /// Copies and returns the copy's T.
    template <typename T>
        requires std::is_base_of_v<Component, T>
    T* Instantiate(const T& original, InstantiateParams params = {}) {
        GameObject* root = Instantiate(original.gameObject(), std::move(params));
        return root ? root->GetComponent<T>() : nullptr;
    }

    /// Injects every component of the object and its children (inactive ones included).
    void InjectGameObject(GameObject& object);

    LifetimeScope& Scope() const { return _scope; }
    /// The scope's scene: registered scene components are looked up here, and created objects go here.
    Scene& scene() const;
    /// The parent scope's container, null for a root scope or once the parent is gone.
    Resolver* Parent() const;
    /// "scope X in scene 'Y'", for messages.
    std::string Where() const;

    // ---- For registrations and the build ----
    /// Looks up and injects the scene components and entry points in registration order, checks the
    /// templates, then initialises the entry points once. Throws ResolveError.
    void Build();
    /// Creates through `make` with the root left inactive, runs `inject` on it, the caller's hook, then
    /// activates it when `activate` (and not `params.leaveInactive`). Objects made into a scene that is still
    /// loading wake at once all the same: a build creates the player and expects it awake.
    GameObject* CreateInjected(const std::function<GameObject*(const InstantiateParams&)>& make,
                               InstantiateParams params, const std::function<void(GameObject&)>& inject,
                               bool activate);

private:
    /// `typeName` is asked only for the message of a failure: demangling costs more than the lookup.
    void* Find(std::type_index type, std::string (*typeName)(), bool required);
    Registration* Lookup(std::type_index type) const;
    bool HasEntryPoint(std::type_index type) const;

    LifetimeScope& _scope;
    Ref<LifetimeScope> _parent;
    std::vector<std::unique_ptr<Registration>> _registrations;
};

}  // namespace engine::di
