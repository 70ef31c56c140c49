/*
 * Turns a scene into JSON text and writes it to a file. DumpObject describes one object, running
 * Describe on its components against a Dump-mode writer; SceneDumpText gathers the results in the
 * scene's object order, and WriteSceneDump puts the text on disk. The object list is flat, so the
 * hierarchy is kept only through parent ids.
 */
#include "engine/data/SceneDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/JsonFieldWriter.h"
#include "engine/data/JsonValues.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
using data::Json;

Json DumpObject(const GameObject& object) {
    const Transform& transform = object.transform();
    Json out = {
        {"id", object.GetInstanceID()},
        {"name", object.name()},
        {"tag", object.tag()},
        {"active", object.activeSelf()},
        {"activeInHierarchy", object.activeInHierarchy()},
        {"parent", transform.parent() ? Json(transform.parent()->gameObject().GetInstanceID()) : Json(nullptr)},
        {"position", data::WriteVector(transform.position())},
        {"rotation", transform.eulerZ()},
    };
    Json components = Json::array();
    for (auto& owned : object.components()) {
        Component& component = *owned;
        if (&component == &transform) continue;  // its world pose is above
        Json fields = Json::object();
        data::JsonFieldWriter writer(fields, data::JsonFieldWriter::Mode::Dump);
        // Describe declares fields for reading and writing alike; the writer leaves them untouched.
        component.Describe(writer);
        components.push_back({{"type", component.TypeName()}, {"enabled", component.enabled()}, {"fields", fields}});
    }
    out["components"] = std::move(components);
    return out;
}
}  // namespace

std::string SceneDumpText(const Scene& scene) {
    Json objects = Json::array();
    // An object marked for destruction can still be in the scene's list, so it is skipped here.
    for (auto& object : scene.Objects())
        if (!object->IsDestroyRequested()) objects.push_back(DumpObject(*object));
    Json dump = {{"scene", scene.name()}, {"buildIndex", scene.buildIndex()}, {"objects", std::move(objects)}};
    return dump.dump(2) + "\n";
}

Status WriteSceneDump(const Scene& scene, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return Error{path + ": cannot be written"};
    out << SceneDumpText(scene);
    // Closing flushes the buffered text, so a write that fails only then, as on a full disk, still
    // shows in the check below.
    out.close();
    if (!out) return Error{path + ": cannot be written"};
    return {};
}

}  // namespace engine
