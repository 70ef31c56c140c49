/*
 * Keeps one process-wide table of named vectors. A name is mapped once to an index, and that index
 * addresses two parallel arrays: the value, and whether it was set. The overloads taking a name
 * resolve it to an id and forward to the id overloads, where ids out of range are ignored or read
 * as zero.
 */
#include "engine/render/Shader.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Globals {
    std::unordered_map<std::string, int> ids;
    std::vector<Vector4> values;
    std::vector<bool> set;
};
Globals& TheGlobals() {
    static Globals globals;
    return globals;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    Globals& g = TheGlobals();
    // The id offered is the current array length, so the first name gets 0 and the next 1. Both
    // arrays grow only for a new name, which keeps ids and slots in step.
    auto [it, added] = g.ids.try_emplace(std::string(name), static_cast<int>(g.values.size()));
    if (added) {
        g.values.emplace_back(0.0f);
        g.set.push_back(false);
    }
    return it->second;
}

void Shader::SetGlobalVector(std::string_view name, Vector4 value) { SetGlobalVector(PropertyToID(name), value); }

void Shader::SetGlobalVector(int id, Vector4 value) {
    Globals& g = TheGlobals();
    if (id < 0 || id >= static_cast<int>(g.values.size())) return;
    g.values[static_cast<size_t>(id)] = value;
    g.set[static_cast<size_t>(id)] = true;
}

Vector4 Shader::GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }

Vector4 Shader::GetGlobalVector(int id) {
    Globals& g = TheGlobals();
    if (id < 0 || id >= static_cast<int>(g.values.size())) return Vector4(0.0f);
    return g.values[static_cast<size_t>(id)];
}

// Looks the name up without registering it, unlike GetGlobalVector by name, which adds an unset
// zero entry.
bool Shader::HasGlobalVector(std::string_view name) {
    Globals& g = TheGlobals();
    auto it = g.ids.find(std::string(name));
    return it != g.ids.end() && g.set[static_cast<size_t>(it->second)];
}

// Names keep their ids, so an id a caller has stored stays valid.
void Shader::ClearGlobals() {
    Globals& g = TheGlobals();
    for (auto& v : g.values) v = Vector4(0.0f);
    for (size_t i = 0; i < g.set.size(); ++i) g.set[i] = false;
}

}  // namespace engine
