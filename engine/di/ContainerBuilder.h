#pragma once
// What a scope's Configure fills: its registrations, in build order.
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/di/IInitializable.h"
#include "engine/di/Registration.h"

namespace engine::di {

class ContainerBuilder {
public:
    /// A component placed in the scope's scene: the first T among its objects, looked up and injected at this
    /// registration's turn in the build (or earlier, when something asks for it first). Missing: build error.
    template <typename T>
    void RegisterComponentInHierarchy() {
        static_assert(std::is_base_of_v<Component, T>, "scene components derive from Component");
        _registrations.push_back(std::make_unique<SceneComponentRegistration<T>>());
    }
    /// A component made from a template the first time something asks for it, in the scope's scene; only
    /// that component is injected, before the new object's creation hooks. Unset template: build error.
    template <typename T>
    void RegisterComponentInNewPrefab(const TemplateRef<T>& templateRef) {
        static_assert(std::is_base_of_v<Component, T>, "a template registration names the root's component");
        _registrations.push_back(std::make_unique<FromTemplateRegistration<T>>(templateRef));
    }
    /// A plain object made with its parameterless constructor on first request; its Dispose() (if it has
    /// one) runs when the scope goes.
    template <typename T>
    void Register() {
        static_assert(!std::is_base_of_v<Component, T>, "components are registered from the scene or a template");
        static_assert(std::is_default_constructible_v<T>, "plain objects need a parameterless constructor");
        _registrations.push_back(std::make_unique<PlainObjectRegistration<T>>());
    }
    /// A scene component registered only as an entry point: looked up and injected like a scene component,
    /// initialised once after the scope's look-ups, never resolvable by its own type.
    template <typename T>
    void RegisterEntryPoint() {
        static_assert(std::is_base_of_v<Component, T>, "entry points are scene components");
        static_assert(std::is_base_of_v<IInitializable, T>, "entry points implement IInitializable");
        _registrations.push_back(std::make_unique<EntryPointRegistration<T>>());
    }

    const std::vector<std::unique_ptr<Registration>>& Registrations() const { return _registrations; }
    std::vector<std::unique_ptr<Registration>> TakeRegistrations() { return std::move(_registrations); }

private:
    std::vector<std::unique_ptr<Registration>> _registrations;
};

}  // namespace engine::di
