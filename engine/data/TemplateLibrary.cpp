#include "engine/data/TemplateLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/DataTemplate.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonValues.h"
#include "engine/data/LoadFault.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Instances one user may make ready: a count past this is a slip of the keyboard, and each is built at start.
constexpr int kMostPrepared = 1000;
}  // namespace

TemplateLibrary::TemplateLibrary(std::string directory) : _directory(std::move(directory)) {}

TemplateLibrary::~TemplateLibrary() = default;

Result<const TemplateAsset*> TemplateLibrary::Load(std::string_view name) {
    if (auto it = _loaded.find(name); it != _loaded.end()) return static_cast<const TemplateAsset*>(it->second.get());
    if (auto it = _failed.find(name); it != _failed.end()) return Error{it->second};
    std::string key(name);
    std::string file = FileOf(name);
    auto fail = [&](std::string message) -> Result<const TemplateAsset*> {
        _failed[key] = message;
        return Error{std::move(message)};
    };
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return fail("bad template name '" + key + "'");
    if (!data::FileExists(file)) return fail("missing template '" + key + "' (no file " + file + ")");

    auto json = std::make_unique<nlohmann::json>();
    if (Status read = data::ReadJsonFile(file, *json); !read) return fail(read.ErrorMessage());
    if (!json->is_object()) return fail(file + ": a template file holds one object");

    // The root's "prepared" belongs to the template, not to its object: taken off before anything builds it.
    int prepared = 0;
    if (auto it = json->find("prepared"); it != json->end()) {
        try {
            prepared = data::ReadInt(*it, "/prepared");
            if (prepared < 0 || prepared > kMostPrepared)
                data::Fail("/prepared", std::to_string(prepared) + " is out of range (the count takes 0 to " +
                                            std::to_string(kMostPrepared) + ")");
        } catch (data::LoadFault& fault) {
            fault.file = file;
            return fail(fault.Text());
        }
        json->erase(it);
    }

    // Listed before the check, so a template whose fields name itself finds itself.
    auto& slot = _loaded[key];
    slot = std::make_unique<DataTemplate>(key, file, std::move(json), *this, prepared);
    const TemplateAsset* asset = slot.get();
    if (Status checked = Check(*slot); !checked) {
        _loaded.erase(key);
        return fail(checked.ErrorMessage());
    }
    return asset;
}

const TemplateAsset* TemplateLibrary::Find(std::string_view name) {
    Result<const TemplateAsset*> loaded = Load(name);
    if (loaded) return *loaded;
    Log::Error("{}", loaded.ErrorMessage());
    return nullptr;
}

Status TemplateLibrary::Check(const DataTemplate& asset) {
    // Building it once in a scene nobody sees finds every fault a real instantiation would (types,
    // fields, references, listeners) while the file name still means something to the author. Nothing
    // wakes: the scene's activation stays deferred until it is thrown away.
    Scene scratch("template check: " + asset.Name(), -1);
    scratch.BeginDeferredActivation();
    data::ObjectBuilder builder(scratch, this);
    try {
        bool active = true;
        builder.BuildRoot(asset.Data(), "", nullptr, active);
        builder.Resolve();
    } catch (data::LoadFault& fault) {
        if (fault.file.empty()) fault.file = asset.File();
        return Error{fault.Text()};
    }
    return {};
}

}  // namespace engine
