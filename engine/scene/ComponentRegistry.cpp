/*
 * Keeps component factories in a flat list searched by exact name, in order of first registration.
 * Register keeps names unique, so the first match that the lookups stop at is the sole one.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(std::string name, Factory factory) {
    for (auto& entry : _entries) {
        if (entry.name == name) {
            // Replaced in place: the name keeps its position, and the later factory wins.
            entry.factory = std::move(factory);
            return;
        }
    }
    // Growing the list may move its entries, which invalidates pointers handed out by FindFactory.
    _entries.push_back({std::move(name), std::move(factory)});
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    for (auto& entry : _entries)
        if (entry.name == name) return entry.factory();
    return nullptr;
}

const ComponentRegistry::Factory* ComponentRegistry::FindFactory(std::string_view name) const {
    for (auto& entry : _entries)
        if (entry.name == name) return &entry.factory;
    return nullptr;
}

bool ComponentRegistry::Has(std::string_view name) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](auto& e) { return e.name == name; });
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& entry : _entries) names.push_back(entry.name);
    return names;
}

}  // namespace engine
