#pragma once
// Templates: object trees described in data, instantiated at run time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

struct InstantiateParams {
    std::optional<Vector3> position;        ///< world position of the new root; the template's own when unset
    std::optional<Quaternion> rotation;     ///< world rotation of the new root
    Transform* parent = nullptr;            ///< parent of the new root; its scene is the target scene
    Scene* scene = nullptr;                 ///< target scene when there is no parent; the active scene when null
    /// Runs on the new tree before it activates (creation hooks have not run yet). Dependency injection
    /// uses it; whoever sets it sees every component, none of them awake.
    std::function<void(GameObject&)> beforeActivate;
    /// Leave the root inactive after creation (its creation hooks then wait for activation).
    bool leaveInactive = false;
};

/// A template loaded from data. Implemented by the data layer.
class TemplateAsset {
public:
    virtual ~TemplateAsset() = default;
    virtual const std::string& Name() const = 0;
    /// Creates the tree in the target scene and activates it as the data says (unless told otherwise).
    virtual GameObject* Instantiate(const InstantiateParams& params) const = 0;
    /// Whether the root object carries a component of that registered type name.
    virtual bool RootHasComponent(std::string_view typeName) const = 0;
    /// Builds `count` more trees in `scene` now and keeps them asleep, as destroyed instances are kept (see
    /// Scene::SetRecipe), so the instances play asks for later are made from them instead of the heap. Nothing
    /// of them wakes or takes an instance id. Gives back how many were kept: fewer when trees of this template
    /// cannot be made again in place, or the scene keeps none.
    virtual int Prepare(Scene& /*scene*/, int /*count*/) const { return 0; }
    /// How many instances one user of the template holds alive at most (the shots of one shooter in flight),
    /// for it to Prepare when it starts; 0 unless the data says.
    virtual int PreparedCount() const { return 0; }
    /// Trees built from the data so far, in every scene (not those made again from kept ones), for tests and
    /// tools.
    virtual uint64_t BuiltCount() const { return 0; }
};

/// A template field typed by the component its root must carry (`TemplateRef<PlayerStats>`);
/// `TemplateRef<GameObject>` takes any template.
template <typename T>
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const TemplateAsset* asset) : _asset(asset) {
        if (asset) _name = asset->Name();
    }
    const TemplateAsset* Asset() const { return _asset; }
    const std::string& Name() const { return _name; }
    explicit operator bool() const { return _asset != nullptr; }

    std::string _name;
    const TemplateAsset* _asset = nullptr;
};

/// Creates an object tree from a template (see InstantiateParams).
GameObject* Instantiate(const TemplateAsset& asset, const InstantiateParams& params = {});

/// Copies a live object tree, with its components' current field values.
GameObject* Instantiate(const GameObject& original, const InstantiateParams& params = {});

using CloneFunction = std::function<GameObject*(const GameObject&, const InstantiateParams&)>;
/// The data layer provides copying (it knows how to read and write every field).
void SetCloneFunction(CloneFunction clone);

}  // namespace engine
