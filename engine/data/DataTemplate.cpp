#include "engine/data/DataTemplate.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/LoadFault.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/scene/Scene.h"

namespace engine {

DataTemplate::DataTemplate(std::string name, std::string file, std::unique_ptr<nlohmann::json> data,
                           TemplateLibrary& library, int preparedCount)
    : _name(std::move(name)),
      _file(std::move(file)),
      _data(std::move(data)),
      _library(library),
      _preparedCount(preparedCount) {}

// Defined here because unique_ptr needs the complete JSON type to delete it, and the header only
// forward-declares it.
DataTemplate::~DataTemplate() = default;

GameObject* DataTemplate::Instantiate(const InstantiateParams& params) const {
    Scene* scene = data::TargetScene(params);
    if (!scene) {
        Log::Error("cannot instantiate template '{}': no scene to create it in", _name);
        return nullptr;
    }
    bool active = _rootActive;
    GameObject* root = Remade(*scene, params.parent);
    if (!root) root = Build(*scene, params.parent, active);
    if (!root) return nullptr;
    if (_recipe.IsRecorded()) scene->SetRecipe(*root, reinterpret_cast<uintptr_t>(this));
    if (params.position) root->transform().SetPosition(*params.position);
    if (params.rotation) root->transform().SetRotation(*params.rotation);
    // Injection sees the whole tree wired but asleep; only then may creation hooks run.
    if (params.beforeActivate) params.beforeActivate(*root);
    if (!params.leaveInactive) root->SetActive(active);
    return root;
}

GameObject* DataTemplate::Build(Scene& scene, Transform* parent, bool& active) const {
    // Reading the data again would find what the first build found, at several times the cost.
    if (TreeRecipe::buildFromRecipes && _recipe.IsRecorded()) {
        if (GameObject* root = _recipe.Build(scene, parent)) {
            ++_builtCount;
            active = _rootActive;
            return root;
        }
    }
    data::ObjectBuilder builder(scene, &_library);
    active = true;
    GameObject* root = nullptr;
    try {
        root = builder.BuildRoot(*_data, "", parent, active);
        builder.Resolve();
    } catch (data::LoadFault& fault) {
        builder.DestroyBuilt();
        if (fault.file.empty()) fault.file = _file;
        Log::Error("cannot instantiate template '{}': {}", _name, fault.Text());
        return nullptr;
    }
    ++_builtCount;
    // The first instance, as the data made it and before anything of it wakes, is what later instances
    // are remade from.
    if (!_recipe.IsRecorded() && !_recipeRefused) {
        _recipeRefused = !_recipe.Record(*root, false);
        _rootActive = active;
    }
    return root;
}

int DataTemplate::Prepare(Scene& scene, int count) const {
    if (!Scene::recycleInstances || count <= 0) return 0;
    Object::WithoutIdentities unnamed;
    const size_t keptBefore = scene.RetiredCount();
    for (int i = 0; i < count; ++i) {
        bool active = true;
        GameObject* root = Build(scene, nullptr, active);
        if (!root) break;
        const bool remakeable = _recipe.IsRecorded();
        if (remakeable) scene.SetRecipe(*root, reinterpret_cast<uintptr_t>(this));
        // It never woke, so no hook of it runs; the scene keeps its memory as it keeps a destroyed instance's.
        DestroyImmediate(root);
        if (!remakeable) break;  // built afresh every time: keeping more would only hold memory
    }
    return static_cast<int>(scene.RetiredCount() - keptBefore);
}

GameObject* DataTemplate::Remade(Scene& scene, Transform* parent) const {
    if (!_recipe.IsRecorded()) return nullptr;
    GameObject* kept = scene.TakeRetired(reinterpret_cast<uintptr_t>(this));
    if (!kept) return nullptr;
    if (!_recipe.Remake(*kept)) return nullptr;
    if (parent) kept->transform().SetParent(parent, false);
    return kept;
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
