/*
 * Builds a tree of live GameObjects from JSON, where each node is either written out in full or an
 * instance of a template. Build picks between the two; an instance runs a nested builder over the
 * template's data and then lays its own header and overrides on top. Ids gather in _ids while
 * references are only noted, so Resolve belongs after the whole build. The root is returned
 * inactive, with its wanted state in `active`. Faults travel as LoadFault, after which
 * DestroyBuilt removes the roots made so far.
 */
#include "engine/data/ObjectBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataTemplate.h"
#include "engine/data/JsonValues.h"
#include "engine/data/LoadFault.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace engine::data {

namespace {
// A template that holds an instance of itself would nest forever; no honest tree is this deep.
constexpr int kMaxTemplateDepth = 16;
// Building, activating, destroying and dumping a tree each recurse once per level, so a file that nests
// children without end would overflow the stack; honest trees are a handful of levels deep.
constexpr int kMaxObjectDepth = 100;

// Counts `parent` itself and everything above it: 0 for no parent, 1 for a parent that is a root.
// It walks live transforms, so levels that come from templates or from a parent already in the
// scene count too.
int LevelsAbove(const Transform* parent) {
    int levels = 0;
    for (; parent; parent = parent->parent()) ++levels;
    return levels;
}

std::string Child(const std::string& path, std::string_view key) { return path + "/" + std::string(key); }
std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

// JSON pointers write '~' as "~0" and '/' as "~1" inside a key.
std::string EscapedKey(const std::string& key) {
    // Goes one character at a time, so a '~' it has written is not escaped again. The key
    // "children/Gun/Sprite" becomes "children~1Gun~1Sprite", a single step in the pointer.
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}
}  // namespace

// Sets only the parts that are present, so an instance can move a template's root and keep its
// rotation and scale. A scale of [2, 2] gets z 1, since 0 would flatten the object; a position of
// two numbers gets z 0.
void ReadTransform(const Json& data, const std::string& path, Transform& transform) {
    if (!data.is_object()) FailExpected(path, "a transform {\"position\", \"rotation\", \"scale\"}", data);
    CheckKeys(data, path, {"position", "rotation", "scale"}, "a transform");
    if (auto it = data.find("position"); it != data.end())
        transform.SetLocalPosition(ReadVector3(*it, Child(path, "position"), 0.0f));
    if (auto it = data.find("rotation"); it != data.end())
        transform.SetLocalRotation(RotationZ(ReadFloat(*it, Child(path, "rotation"))));
    if (auto it = data.find("scale"); it != data.end())
        transform.SetLocalScale(ReadVector3(*it, Child(path, "scale"), 1.0f));
}

// A parent decides the scene even when params.scene names another. The result is null only with no
// parent, no scene and no current engine.
Scene* TargetScene(const InstantiateParams& params) {
    if (params.parent) return &params.parent->gameObject().scene();
    if (params.scene) return params.scene;
    if (Engine* engine = Engine::Current()) return &engine->ActiveScene();
    return nullptr;
}

bool TemplateFits(const TemplateAsset& asset, std::string_view componentType) {
    if (componentType.empty() || componentType == "GameObject" || componentType == "Object" ||
        componentType == "Component")
        return true;
    if (asset.RootHasComponent(componentType)) return true;
    // A field typed by an abstract base (never registered itself) cannot be checked by name; the
    // typed Instantiate then finds the component by its C++ type, or none.
    return !ComponentRegistry::Instance().Has(componentType);
}

ObjectBuilder::ObjectBuilder(Scene& scene, TemplateLibrary* library, int depth)
    : _scene(scene), _library(library), _depth(depth) {}

GameObject* ObjectBuilder::BuildRoot(const Json& data, const std::string& path, Transform* parent, bool& active) {
    return Build(data, path, parent, true, active);
}

GameObject* ObjectBuilder::Build(const Json& data, const std::string& path, Transform* parent, bool isRoot,
                                 bool& active) {
    if (!data.is_object()) FailExpected(path, "an object", data);
    // An object with 99 levels above it is built, one with 100 is refused. The check runs before
    // anything is created, so it also ends the recursion.
    if (LevelsAbove(parent) >= kMaxObjectDepth)
        Fail(path, "objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    // The key's presence alone decides. An instance accepts no "components" or "children"; it
    // changes its template's parts through "overrides".
    if (data.contains("template")) return BuildInstance(data, path, parent, isRoot, active);
    return BuildPlain(data, path, parent, isRoot, active);
}

// A key that is left out changes nothing, `active` included. That is how an instance keeps the
// name, tag, transform and active state its template gave it.
void ObjectBuilder::ReadObjectHeader(const Json& data, const std::string& path, GameObject& object, bool& active) {
    if (auto it = data.find("name"); it != data.end()) object.SetName(ReadString(*it, Child(path, "name")));
    if (auto it = data.find("tag"); it != data.end()) object.SetTag(ReadString(*it, Child(path, "tag")));
    if (auto it = data.find("active"); it != data.end()) active = ReadBool(*it, Child(path, "active"));
    if (auto it = data.find("transform"); it != data.end())
        ReadTransform(*it, Child(path, "transform"), object.transform());
    RegisterId(data, path, object);
}

GameObject* ObjectBuilder::BuildPlain(const Json& data, const std::string& path, Transform* parent, bool isRoot,
                                      bool& active) {
    CheckKeys(data, path, {"name", "tag", "active", "id", "transform", "components", "children"}, "an object");
    GameObject* object = _scene.CreateGameObject("GameObject", parent);
    // Inactive before anything is attached: no component may wake before the tree is whole.
    object->SetActive(false);
    // Noted as soon as it exists, so that DestroyBuilt finds the half-built root after a fault.
    // Children hang below a root and need no entry.
    if (isRoot) _built.emplace_back(object);
    active = true;
    ReadObjectHeader(data, path, *object, active);

    if (auto it = data.find("components"); it != data.end()) AddComponents(*it, Child(path, "components"), *object);

    if (auto it = data.find("children"); it != data.end()) {
        std::string childrenPath = Child(path, "children");
        if (!it->is_array()) FailExpected(childrenPath, "a list of objects", *it);
        for (size_t i = 0; i < it->size(); ++i) {
            bool childActive = true;
            GameObject* child = Build((*it)[i], Child(childrenPath, i), &object->transform(), false, childActive);
            child->SetActive(childActive);  // under an inactive parent: no hook runs
        }
    }
    return object;
}

void ObjectBuilder::AddComponents(const Json& list, const std::string& path, GameObject& object) {
    if (!list.is_array()) FailExpected(path, "a list of components", list);
    auto& registry = ComponentRegistry::Instance();
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& data = list[i];
        std::string at = Child(path, i);
        if (!data.is_object()) FailExpected(at, "a component object", data);
        if (!data.contains("type")) Fail(at, "component has no \"type\"");
        std::string type = ReadString(data["type"], Child(at, "type"));
        std::unique_ptr<Component> created = registry.Create(type);
        if (!created) Fail(Child(at, "type"), "unknown component type \"" + type + "\"");
        // The object owns the component from here on, so a fault in the fields below leaves
        // nothing loose: the component goes with its object.
        Component* component = object.AddComponent(std::move(created));
        RegisterId(data, at, *component);
        if (auto it = data.find("enabled"); it != data.end())
            component->SetEnabled(ReadBool(*it, Child(at, "enabled")));
        // Describe visits the declared fields and the reader fills those the data has. Finish
        // rejects the keys that were not visited, so it must come last; the three reserved keys
        // are handled outside Describe.
        JsonFieldReader reader(data, at, *this, component->TypeName(), {"type", "id", "enabled"});
        component->Describe(reader);
        reader.Finish();
    }
}

GameObject* ObjectBuilder::BuildInstance(const Json& data, const std::string& path, Transform* parent, bool isRoot,
                                         bool& active) {
    CheckKeys(data, path, {"template", "id", "name", "tag", "active", "transform", "overrides"}, "a template instance");
    std::string name = ReadString(data["template"], Child(path, "template"));
    if (!_library) Fail(path, "templates cannot be used here");
    // A template that contains itself goes one deeper with each load: a builder at depth 15 still
    // loads it, and the inner one at 16 stops here.
    if (_depth >= kMaxTemplateDepth) Fail(path, "templates nest too deep (does '" + name + "' contain itself?)");
    Result<const TemplateAsset*> loaded = _library->Load(name);
    if (!loaded) Fail(Child(path, "template"), loaded.ErrorMessage());
    const auto& asset = static_cast<const DataTemplate&>(**loaded);

    // The template's own ids and references live in their own builder.
    ObjectBuilder inner(_scene, _library, _depth + 1);
    GameObject* root = nullptr;
    try {
        // The path restarts at "" because pointers from here on refer to the template's own
        // document, while the root already hangs under the outer parent.
        root = inner.BuildRoot(asset.Data(), "", parent, active);
        // The template's links are settled against its own ids before any override is read. Two
        // instances of one template in a file therefore do not clash over ids.
        inner.Resolve();
    } catch (LoadFault& fault) {
        // The inner builder has to clean up itself, as the root is not yet in the outer _built.
        inner.DestroyBuilt();
        // The inner fault, file included, becomes message text of a new fault whose own file is
        // empty again for the outer loader to fill. Nested templates add one "in template" part
        // per level.
        if (fault.file.empty()) fault.file = asset.File();
        Fail(path, "in template '" + name + "': " + fault.Text());
    }
    if (isRoot) _built.emplace_back(root);
    // An id given here goes into the outer map, so the outer file can refer to the instance's
    // root.
    ReadObjectHeader(data, path, *root, active);
    if (auto it = data.find("overrides"); it != data.end()) ApplyOverrides(*it, Child(path, "overrides"), *root);
    return root;
}

// Changes components the template already made and adds none. The reader notes its links in this
// builder, so an id in an override means an object of the outer file, not of the template.
void ObjectBuilder::ApplyOverrides(const Json& overrides, const std::string& path, GameObject& root) {
    if (!overrides.is_object()) FailExpected(path, "an object of {\"<ComponentType>\": {fields}}", overrides);
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        std::string key = it.key(), at = path + "/" + EscapedKey(key);
        std::vector<std::string> parts;
        // "children/Body/Gun/Sprite" gives four parts. At the last one `slash` is npos, and substr
        // trims the oversized count to the end of the key.
        for (size_t start = 0;;) {
            size_t slash = key.find('/', start);
            parts.push_back(key.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        GameObject* target = &root;
        if (parts.size() > 1) {
            // "children/Sprite" is refused: its two parts leave no room for both a child and a
            // type.
            if (parts.front() != "children" || parts.size() < 3)
                Fail(at, "an override key is \"<ComponentType>\" or \"children/<child>/.../<ComponentType>\"");
            // Walks the parts between the first and the last, so Body and then Gun in
            // "children/Body/Gun/Sprite".
            for (size_t i = 1; i + 1 < parts.size(); ++i) {
                Transform* child = target->transform().Find(parts[i]);
                if (!child) Fail(at, "'" + target->name() + "' has no child named '" + parts[i] + "'");
                target = &child->gameObject();
            }
        }
        const std::string& type = parts.back();
        Component* component = nullptr;
        for (auto& owned : target->components())
            if (owned->TypeName() == type) {
                // With several components of the same type, the first in the object's list takes
                // the override.
                component = owned.get();
                break;
            }
        if (!component) Fail(at, "'" + target->name() + "' has no " + type + " component to override");
        JsonFieldReader reader(it.value(), at, *this, component->TypeName(), {"enabled"});
        if (auto enabled = it.value().find("enabled"); enabled != it.value().end())
            component->SetEnabled(ReadBool(*enabled, at + "/enabled"));
        component->Describe(reader);
        reader.Finish();
    }
}

// Objects and components share one map, so a number can be used once per builder, whichever of the
// two has it.
void ObjectBuilder::RegisterId(const Json& data, const std::string& path, Object& object) {
    auto it = data.find("id");
    if (it == data.end()) return;
    int id = ReadInt(*it, Child(path, "id"));
    if (!_ids.emplace(id, &object).second) Fail(Child(path, "id"), "duplicate id " + std::to_string(id));
}

// References may point forward in the file, so a call before the build is done would miss later
// objects. An unknown id comes back as null, which ResolveLinks reports as a fault.
void ObjectBuilder::Resolve() {
    ResolveLinks([this](int id) -> Object* {
        auto it = _ids.find(id);
        return it == _ids.end() ? nullptr : it->second;
    });
}

// Goes from the newest root to the oldest and skips those that no longer exist. The list is
// emptied, so a second call does nothing.
void ObjectBuilder::DestroyBuilt() {
    for (auto it = _built.rbegin(); it != _built.rend(); ++it)
        if (GameObject* object = it->Get()) DestroyImmediate(object);
    _built.clear();
}

void ObjectBuilder::SetTemplate(TemplateSlot& slot, const Json& value, const std::string& path) {
    // Null empties the slot and is accepted even without a library, since nothing has to be
    // loaded.
    if (value.is_null()) {
        *slot.asset = nullptr;
        slot.name->clear();
        return;
    }
    std::string name;
    if (value.is_object()) {
        CheckKeys(value, path, {"template"}, "a template reference");
        if (!value.contains("template")) FailExpected(path, "a template name or {\"template\": name}", value);
        name = ReadString(value["template"], Child(path, "template"));
    } else if (value.is_string()) {
        name = value.get<std::string>();
    } else {
        FailExpected(path, "a template name or {\"template\": name}", value);
    }
    if (!_library) Fail(path, "templates cannot be used here");
    // The slot is written only after the load and the type check have passed, so a fault leaves
    // its old asset and name together.
    Result<const TemplateAsset*> loaded = _library->Load(name);
    if (!loaded) Fail(path, loaded.ErrorMessage());
    if (!TemplateFits(**loaded, slot.componentType))
        Fail(path, "template '" + name + "' has no " + slot.componentType + " component on its root");
    *slot.asset = *loaded;
    *slot.name = name;
}

}  // namespace engine::data
