#pragma once
// What a newly made instance tree is before anything of it wakes: its objects (names, tags, active flags,
// local poses), their components (types, enabled flags, serialised fields) and the references between them.
// Taken from a fresh template instance, or from the live original of a copy, a recipe makes a destroyed
// tree of the same shape into a new instance in place: the scene keeps such trees (see Scene::SetRecipe),
// so shots, effects and copies made again and again stop reaching the heap once their buffers have room.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class GameObject;
class Object;
class Scene;
class TemplateAsset;
class Transform;

class TreeRecipe {
public:
    /// Records the tree of `root`, which must not have woken yet (a template instance) or is the original of
    /// a copy. False when some of it cannot be made again in place (a component type that cannot be copied,
    /// an editor-wired listener list that is not empty, a reference out of the tree unless
    /// `outsideReferences`): such trees are built afresh every time.
    bool Record(const GameObject& root, bool outsideReferences);
    bool IsRecorded() const { return _recorded; }

    /// Makes `root`, a tree its scene kept when it was destroyed (Scene::TakeRetired), into a new instance of
    /// this recipe: new identities in the order a build gives them, every component as a new one with the
    /// recorded fields, references inside the tree pointing inside the new one, the whole tree inactive and
    /// asleep and back in its scene's lists. False when its shape or its fields do not match: the tree is then
    /// freed (it never woke) and the caller builds afresh.
    bool Remake(GameObject& root) const;

    /// Builds a new tree of this recipe in `scene` under `parent` (null: a scene root), as the data it was
    /// recorded from would have built it: the same objects and components made in the same order, so they take
    /// the same instance ids, with the recorded names, tags, poses, flags and fields. The root is left
    /// inactive and nothing of the tree wakes. Null when some component type is no longer registered (nothing
    /// is made then), or when a component declares other fields than it did when recorded (the tree is freed,
    /// never having woken): the caller builds from the data instead.
    GameObject* Build(Scene& scene, Transform* parent) const;

    /// Off: templates are always built from their data, for tests that compare the two ways.
    static inline bool buildFromRecipes = true;

    /// One recorded field value (in the order Describe declares them).
    struct Value {
        enum Kind : uint8_t { Bool, Int, Float, Text, Vec2, Vec3, Colour, Box, Reference, Template, List, Begin, End };
        Kind kind = Bool;
        int integer = 0;
        float numbers[4] = {0, 0, 0, 0};
        uint32_t text = 0;                      // Text and Template: index into the recorded texts
        const TemplateAsset* asset = nullptr;   // Template
        Object* object = nullptr;               // Reference outside the tree
        int treeIndex = -1;                     // Reference inside the tree; List: element count
    };

private:
    struct ObjectRecord {
        uint32_t name = 0, tag = 0;
        bool active = true;
        Vector3 position{0.0f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1.0f};
        uint32_t firstComponent = 0, componentCount = 0;
        uint32_t childCount = 0;
    };
    struct ComponentRecord {
        const char* type = "";
        bool enabled = true;
        uint32_t firstValue = 0, valueCount = 0;
    };

    bool RecordObject(const GameObject& object);
    bool Matches(const GameObject& object, size_t& at) const;
    bool FindFactories() const;
    GameObject* BuildObject(Scene& scene, Transform* parent, size_t& at, size_t& component) const;

    std::vector<ObjectRecord> _objects;  // depth first, as a build makes them
    std::vector<ComponentRecord> _components;
    std::vector<Value> _values;
    std::vector<std::string> _texts;  // kept between recordings, so their room is reused
    uint32_t _textCount = 0;
    std::vector<const Object*> _recordTable;  // objects, transforms and components of the recorded tree
    mutable std::vector<Object*> _table;       // the same of the tree being remade or built
    mutable std::vector<GameObject*> _built;   // the objects of the tree being built, in build order
    // One per recorded component, found on the first build: a name lookup per component per build would cost
    // more than making it.
    mutable std::vector<ComponentRegistry::Factory> _factories;
    mutable bool _factoriesMissing = false;
    bool _outsideReferences = false;
    bool _recorded = false;
};

}  // namespace engine
