#pragma once
// Internal: a template as loaded from data/templates/<Name>.json (the public face is TemplateAsset,
// reached through TemplateLibrary).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/scene/Template.h"
#include "engine/scene/TreeRecipe.h"

namespace engine {

class TemplateLibrary;

class DataTemplate final : public TemplateAsset {
public:
    DataTemplate(std::string name, std::string file, std::unique_ptr<nlohmann::json> data, TemplateLibrary& library,
                 int preparedCount = 0);
    ~DataTemplate() override;

    const std::string& Name() const override { return _name; }
    const std::string& File() const { return _file; }
    const nlohmann::json& Data() const { return *_data; }

    /// Logs an error naming the template and returns null when the tree cannot be made. An instance tree
    /// destroyed earlier in the same scene is made again in place when there is one (see TreeRecipe).
    GameObject* Instantiate(const InstantiateParams& params) const override;
    bool RootHasComponent(std::string_view typeName) const override;
    int Prepare(Scene& scene, int count) const override;
    int PreparedCount() const override { return _preparedCount; }
    uint64_t BuiltCount() const override { return _builtCount; }

private:
    /// A kept tree of this template in `scene` made into a new instance, or null.
    GameObject* Remade(Scene& scene, Transform* parent) const;
    /// A new tree as the data makes it, asleep; the first one becomes the recipe, and later ones are built from
    /// it (the same tree, without reading the data). Null (logged) on a fault.
    GameObject* Build(Scene& scene, Transform* parent, bool& active) const;

    std::string _name;
    std::string _file;
    std::unique_ptr<nlohmann::json> _data;
    TemplateLibrary& _library;
    int _preparedCount;
    // The first instance as built, before it woke: what later instances are remade from.
    mutable TreeRecipe _recipe;
    mutable bool _recipeRefused = false;
    mutable bool _rootActive = true;
    mutable uint64_t _builtCount = 0;
};

}  // namespace engine
