/*
 * Turns the scene list and scene files on disk into names and live objects. Open reads and checks
 * the list once, and Populate later reads one scene file, builds its roots, resolves references
 * between them and only then applies each root's active flag. Faults found on the way are caught
 * here and returned as error values naming the file. Templates used by scenes come from one
 * library shared by all Populate calls on the source.
 */
#include "engine/data/DataSceneSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/data/JsonFile.h"
#include "engine/data/JsonValues.h"
#include "engine/data/LoadFault.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/ObjectCloner.h"
#include "engine/scene/Scene.h"

namespace engine {

DataSceneSource::DataSceneSource(std::string root) : _root(root), _templates(root + "/templates") {}

Result<std::unique_ptr<DataSceneSource>> DataSceneSource::Open(std::string root) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<DataSceneSource> source(new DataSceneSource(root));
    std::string file = root + "/scenes.json";
    nlohmann::json list;
    if (Status read = data::ReadJsonFile(file, list); !read) return Error{read.ErrorMessage()};
    try {
        if (!list.is_object()) data::FailExpected("", "an object {\"persistent\", \"scenes\"}", list);
        data::CheckKeys(list, "", {"persistent", "scenes", "extras"}, "the scene list");
        // A missing or null entry leaves the name empty, meaning no persistent scene.
        if (auto it = list.find("persistent"); it != list.end() && !it->is_null())
            source->_persistent = data::ReadString(*it, "/persistent");
        // Tested before the lookup because operator[] on a non-const JSON object would insert a
        // null under a missing key.
        if (!list.contains("scenes")) data::Fail("", "no \"scenes\" list");
        const auto& scenes = list["scenes"];
        if (!scenes.is_array()) data::FailExpected("/scenes", "a list of scene names", scenes);
        for (size_t i = 0; i < scenes.size(); ++i) {
            // Faults carry a JSON path: the second name in the list is reported at /scenes/1.
            std::string at = "/scenes/" + std::to_string(i);
            std::string name = data::ReadString(scenes[i], at);
            auto& known = source->_scenes;
            if (std::find(known.begin(), known.end(), name) != known.end())
                data::Fail(at, "scene '" + name + "' is listed twice");
            known.push_back(std::move(name));
        }
        // Scenes that load by name but are not levels (test and showcase scenes): no build index.
        if (auto extras = list.find("extras"); extras != list.end()) {
            // The key may be left out, but unlike "persistent" it may not be null.
            if (!extras->is_array()) data::FailExpected("/extras", "a list of scene names", *extras);
            for (size_t i = 0; i < extras->size(); ++i)
                source->_extras.push_back(data::ReadString((*extras)[i], "/extras/" + std::to_string(i)));
        }
    } catch (data::LoadFault& fault) {
        fault.file = file;
        return Error{fault.Text()};
    }
    InstallObjectCloner();
    return source;
}

bool DataSceneSource::Has(std::string_view name) const {
    // Without the emptiness test, an empty name would match when no persistent scene is set.
    return (!_persistent.empty() && name == _persistent) ||
           std::find(_scenes.begin(), _scenes.end(), name) != _scenes.end() ||
           std::find(_extras.begin(), _extras.end(), name) != _extras.end();
}

Status DataSceneSource::Populate(std::string_view name, Scene& scene) {
    std::string file = SceneFile(name);
    nlohmann::json document;
    if (Status read = data::ReadJsonFile(file, document); !read) return read;

    // Declared outside the try so that the handler can still destroy what was built.
    data::ObjectBuilder builder(scene, &_templates);
    std::vector<std::pair<GameObject*, bool>> roots;
    try {
        if (!document.is_object()) data::FailExpected("", "an object {\"objects\": [...]}", document);
        data::CheckKeys(document, "", {"objects"}, "a scene");
        auto objects = document.find("objects");
        if (objects == document.end()) data::Fail("", "no \"objects\" list");
        if (!objects->is_array()) data::FailExpected("/objects", "a list of objects", *objects);
        for (size_t i = 0; i < objects->size(); ++i) {
            // Starts as true for each object, so one root's flag cannot carry over to the next.
            bool active = true;
            GameObject* root = builder.BuildRoot((*objects)[i], "/objects/" + std::to_string(i), nullptr, active);
            roots.emplace_back(root, active);
        }
        // References may point forward in the file: only now does every object exist.
        builder.Resolve();
    } catch (data::LoadFault& fault) {
        // A scene is made whole or not at all: roots finished before the fault go too.
        builder.DestroyBuilt();
        // A fault that already names its file keeps it; others are put down to the scene file.
        if (fault.file.empty()) fault.file = file;
        return Error{fault.Text()};
    }
    // Whether hooks run now is the scene's business: a deferring scene wakes them all at its end.
    for (auto& [root, active] : roots) root->SetActive(active);
    return {};
}

}  // namespace engine
