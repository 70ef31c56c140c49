#include "engine/data/ObjectCloner.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFieldWriter.h"
#include "engine/data/LoadFault.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeRecipe.h"

namespace engine {

namespace {
using data::Json;

/// Recipe keys of copies: the original's instance id, apart from the keys of templates (addresses).
constexpr uint64_t kCopyRecipe = uint64_t{1} << 63;

// Field values go out through the writer and back in through the reader, so a copy sees exactly what a
// load would have set; template fields keep their very asset, by index into a side list.
class CloneLinks final : public data::PendingLinks {
public:
    std::vector<const TemplateAsset*> assets;
    void SetTemplate(TemplateSlot& slot, const Json& value, const std::string&) override {
        if (value.is_null()) {
            *slot.asset = nullptr;
            slot.name->clear();
            return;
        }
        *slot.asset = assets.at(value["asset"].get<size_t>());
        *slot.name = value["template"].get<std::string>();
    }
};

class Copier {
public:
    explicit Copier(Scene& scene) : _scene(scene) {}

    // Returns the copy inactive and leaves its flag to the caller: the recursion restores a
    // child's own flag once that child's subtree is made, which wakes nothing while the root
    // sleeps, and CloneObject restores the root's.
    GameObject* CopyTree(const GameObject& original, Transform* parent) {
        GameObject* copy = _scene.CreateGameObject(original.name(), parent);
        copy->SetActive(false);  // asleep until the whole tree holds its values
        // Kept from the first call only, so the tree can still be destroyed when a deeper call
        // throws before returning.
        if (!_root) _root.Reset(copy);
        copy->SetTag(original.tag());
        const Transform& from = original.transform();
        Transform& to = copy->transform();
        to.SetLocalPosition(from.localPosition());
        to.SetLocalRotation(from.localRotation());
        to.SetLocalScale(from.localScale());
        _copies[original.GetInstanceID()] = copy;
        _copies[from.GetInstanceID()] = &to;
        for (auto& owned : original.components()) {
            const Component& component = *owned;
            // The new object already has its Transform, filled above and mapped by id so that
            // references to it also find the copy.
            if (&component == &from) continue;
            std::unique_ptr<Component> made = ComponentRegistry::Instance().Create(component.TypeName());
            if (!made) data::Fail("", std::string("component type ") + component.TypeName() + " is not registered");
            Component* added = copy->AddComponent(std::move(made));
            added->SetEnabled(component.enabled());
            _copies[component.GetInstanceID()] = added;
            _pairs.emplace_back(&component, added);
        }
        for (int i = 0; i < from.childCount(); ++i) {
            const GameObject& child = from.GetChild(i)->gameObject();
            CopyTree(child, &to)->SetActive(child.activeSelf());
        }
        return copy;
    }

    void CopyFields() {
        for (auto& [original, copy] : _pairs) {
            Json fields = Json::object();
            data::JsonFieldWriter writer(fields, data::JsonFieldWriter::Mode::Clone, &_links.assets);
            // Describe is the one declaration of fields for reading and writing alike; a writer only reads.
            const_cast<Component*>(original)->Describe(writer);
            data::JsonFieldReader reader(fields, "", _links, copy->TypeName(), {},
                                         data::JsonFieldReader::Values::Copied);
            copy->Describe(reader);
            reader.Finish();
        }
        _links.ResolveLinks([this](int id) -> Object* {
            auto it = _copies.find(id);
            return it != _copies.end() ? it->second : Object::FindObjectFromInstanceID(id);
        });
    }

    GameObject* Root() const { return _root.Get(); }

private:
    Scene& _scene;
    Ref<GameObject> _root;
    std::unordered_map<int, Object*> _copies;  // original's instance id -> its copy
    std::vector<std::pair<const Component*, Component*>> _pairs;
    CloneLinks _links;
};
}  // namespace

void InstallObjectCloner() { SetCloneFunction(CloneObject); }

GameObject* CloneObject(const GameObject& original, const InstantiateParams& params) {
    Scene* scene = data::TargetScene(params);
    if (!scene) {
        Log::Error("cannot copy '{}': no scene to create it in", original.name());
        return nullptr;
    }
    // Copies of one original are made again from a copy destroyed earlier when there is one: the original as it
    // stands now is the recipe.
    const uint64_t recipe = kCopyRecipe | static_cast<uint32_t>(original.GetInstanceID());
    GameObject* root = nullptr;
    if (GameObject* kept = scene->TakeRetired(recipe)) {
        static TreeRecipe now;
        if (now.Record(original, true) && now.Remake(*kept)) {
            root = kept;
            if (params.parent) root->transform().SetParent(params.parent, false);
        } else if (!now.IsRecorded()) {
            scene->DiscardRetired();
        }
    }
    if (!root) {
        Copier copier(*scene);
        try {
            root = copier.CopyTree(original, params.parent);
            copier.CopyFields();
        } catch (data::LoadFault& fault) {
            DestroyImmediate(copier.Root());
            Log::Error("cannot copy '{}': {}", original.name(),
                       fault.path.empty() ? fault.message : fault.path + ": " + fault.message);
            return nullptr;
        }
    }
    scene->SetRecipe(*root, recipe);
    // Without a parent the copy stands where the original stands in the world.
    if (!params.parent) {
        root->transform().SetLocalPosition(original.transform().position());
        root->transform().SetLocalRotation(original.transform().rotation());
    }
    if (params.position) root->transform().SetPosition(*params.position);
    if (params.rotation) root->transform().SetRotation(*params.rotation);
    if (params.beforeActivate) params.beforeActivate(*root);
    if (!params.leaveInactive) root->SetActive(original.activeSelf());
    return root;
}

}  // namespace engine
