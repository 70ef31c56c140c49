#pragma once
// Scenes from the data folder: <root>/scenes.json lists them, <root>/scenes/<Name>.json holds each one,
// <root>/templates/<Name>.json holds the templates they use. See data/README.md for the format.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/scene/SceneSource.h"

namespace engine {

class DataSceneSource final : public SceneSource {
public:
    /// Reads <root>/scenes.json; fails naming the file and the fault. Also installs the data layer's
    /// copying of live objects (see InstallObjectCloner).
    static Result<std::unique_ptr<DataSceneSource>> Open(std::string root = "data");

    const std::vector<std::string>& BuildOrder() const override { return _scenes; }
    /// A scene of the list, or the persistent one.
    bool Has(std::string_view name) const override;
    /// Makes the scene's objects with their activation left to the caller (the engine defers it while
    /// populating). On any fault, destroys what it made and fails naming the file, JSON path and fault.
    Status Populate(std::string_view name, Scene& scene) override;

    /// Loaded once at start and kept across loads; empty when scenes.json names none.
    const std::string& PersistentSceneName() const { return _persistent; }
    std::string SceneFile(std::string_view name) const { return _root + "/scenes/" + std::string(name) + ".json"; }
    TemplateLibrary& Templates() { return _templates; }

private:
    explicit DataSceneSource(std::string root);

    std::string _root;
    std::string _persistent;
    std::vector<std::string> _scenes;
    std::vector<std::string> _extras;
    TemplateLibrary _templates;
};

}  // namespace engine
