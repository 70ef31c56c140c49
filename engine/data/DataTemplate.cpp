/*
 * Builds live object trees from a template's parsed JSON and answers questions about that JSON
 * without building anything. Instantiate runs in a fixed order: build, resolve references, place,
 * let the caller inject, then activate. A load fault undoes the build, is logged and yields null.
 */
#include "engine/data/DataTemplate.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/LoadFault.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/scene/Scene.h"

namespace engine {

DataTemplate::DataTemplate(std::string name, std::string file, std::unique_ptr<nlohmann::json> data,
                           TemplateLibrary& library)
    : _name(std::move(name)), _file(std::move(file)), _data(std::move(data)), _library(library) {}

// Defined here because unique_ptr needs the complete JSON type to delete it, and the header only
// forward-declares it.
DataTemplate::~DataTemplate() = default;

GameObject* DataTemplate::Instantiate(const InstantiateParams& params) const {
    Scene* scene = data::TargetScene(params);
    if (!scene) {
        Log::Error("cannot instantiate template '{}': no scene to create it in", _name);
        return nullptr;
    }
    data::ObjectBuilder builder(*scene, &_library);
    bool active = true;
    GameObject* root = nullptr;
    try {
        // The path is empty because the template's root object is the whole document.
        root = builder.BuildRoot(*_data, "", params.parent, active);
        builder.Resolve();
    } catch (data::LoadFault& fault) {
        builder.DestroyBuilt();
        if (fault.file.empty()) fault.file = _file;
        Log::Error("cannot instantiate template '{}': {}", _name, fault.Text());
        return nullptr;
    }
    // Applied after the build, so a given position or rotation replaces the one the tree was built
    // with.
    if (params.position) root->transform().SetPosition(*params.position);
    if (params.rotation) root->transform().SetRotation(*params.rotation);
    // Injection sees the whole tree wired but asleep; only then may creation hooks run.
    if (params.beforeActivate) params.beforeActivate(*root);
    // With leaveInactive set, the flag obtained from the build is not applied and activation is
    // left to the caller.
    if (!params.leaveInactive) root->SetActive(active);
    return root;
}

bool DataTemplate::RootHasComponent(std::string_view typeName) const {
    const nlohmann::json& root = *_data;
    // A template whose root is an instance of another template carries that one's components.
    if (auto base = root.find("template"); base != root.end() && base->is_string()) {
        // A base that fails to load is passed over, and the answer then rests on this template's
        // own list.
        Result<const TemplateAsset*> loaded = _library.Load(base->get<std::string>());
        if (loaded && *loaded != this && (*loaded)->RootHasComponent(typeName)) return true;
    }
    auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return false;
    for (const auto& component : *components) {
        // Malformed entries are skipped rather than reported, since this is only a query.
        if (!component.is_object()) continue;
        auto type = component.find("type");
        if (type != component.end() && type->is_string() && type->get<std::string>() == typeName) return true;
    }
    return false;
}

}  // namespace engine
