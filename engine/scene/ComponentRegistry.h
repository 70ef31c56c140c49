#pragma once
// Component types by name, so data can create them. Each module registers its own types in one function
// (RegisterPhysicsComponents, RegisterGameComponents, ...) called by the app and by tests; registering a
// type twice is harmless.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Instance();

    template <typename T>
    void Register() {
        Register(T::StaticTypeName(), [] { return MakeComponent<T>(); });
    }
    void Register(std::string name, Factory factory);

    /// A new component of that type, or null for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const;
    /// The factory registered under that name, or null; valid until the next Register.
    const Factory* FindFactory(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        Factory factory;
    };
    std::vector<Entry> _entries;
};

}  // namespace engine
