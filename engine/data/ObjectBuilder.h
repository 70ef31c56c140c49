#pragma once
// Internal: makes object trees from the data format (plain objects and template instances) in a scene.
// Every object is made inactive and stays so until its builder's caller activates the roots, so no
// creation hook runs on a half-made tree. Local ids belong to one builder: a template instance gets its
// own builder, hence its own ids.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/JsonFieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {
class TemplateLibrary;
}

namespace engine::data {

class ObjectBuilder final : public PendingLinks {
public:
    ObjectBuilder(Scene& scene, TemplateLibrary* library, int depth = 0);

    /// Builds one object and its subtree under `parent` (null: a scene root), left inactive; `active`
    /// receives the flag the data gives it. Throws LoadFault; what was built so far stays tracked.
    GameObject* BuildRoot(const Json& data, const std::string& path, Transform* parent, bool& active);
    /// Wires references and event listeners once every object exists. Throws LoadFault.
    void Resolve();
    /// Destroys every root built so far, at once (nothing has woken, so no hook runs).
    void DestroyBuilt();

    void SetTemplate(TemplateSlot& slot, const Json& value, const std::string& path) override;

private:
    GameObject* Build(const Json& data, const std::string& path, Transform* parent, bool isRoot, bool& active);
    GameObject* BuildPlain(const Json& data, const std::string& path, Transform* parent, bool isRoot, bool& active);
    GameObject* BuildInstance(const Json& data, const std::string& path, Transform* parent, bool isRoot,
                              bool& active);
    void ReadObjectHeader(const Json& data, const std::string& path, GameObject& object, bool& active);
    void AddComponents(const Json& list, const std::string& path, GameObject& object);
    void ApplyOverrides(const Json& overrides, const std::string& path, GameObject& root);
    void RegisterId(const Json& data, const std::string& path, Object& object);

    Scene& _scene;
    TemplateLibrary* _library;
    int _depth;
    std::unordered_map<int, Object*> _ids;
    std::vector<Ref<GameObject>> _built;
};

/// Reads a transform object ({"position", "rotation", "scale"}) onto `transform`; absent keys keep theirs.
void ReadTransform(const Json& data, const std::string& path, Transform& transform);

/// Where InstantiateParams put a new tree: the parent's scene, the given one, else the active one (or null).
Scene* TargetScene(const InstantiateParams& params);

/// Whether a template may fill a field typed by `componentType` (see TemplateSlot).
bool TemplateFits(const TemplateAsset& asset, std::string_view componentType);

}  // namespace engine::data
