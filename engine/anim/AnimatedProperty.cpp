/*
 * Holds one table for the whole program that links a component type name and a property name to
 * the functions that find the component on an object and read or write the value. Both lookups
 * fill in the built-in entries first, so they need no setup call. Register does not, so a module
 * that replaces a built-in entry must do so after RegisterBuiltInAnimatedProperties has run, or
 * the built-in one overwrites it.
 */
#include "engine/anim/AnimatedProperty.h"

#include <map>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
using Key = std::pair<std::string, std::string>;

// Built on the first call, so registering during static initialisation works. Map nodes do not
// move and nothing is erased, so a pointer from Find stays valid as entries are added; replacing
// an entry changes it in place.
std::map<Key, AnimatedProperty, std::less<>>& Table() {
    static std::map<Key, AnimatedProperty, std::less<>> table;
    return table;
}

glm::vec4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(glm::vec4 v) { return {v.x, v.y, v.z, v.w}; }

using V = glm::vec4;
// The casts here are unchecked: the component must come from the find function of the same entry.
// Vector parts a property does not use read as zero.
V ReadLocalPosition(Component& c) { return V(static_cast<Transform&>(c).localPosition(), 0); }
void WriteLocalPosition(Component& c, V v) { static_cast<Transform&>(c).SetLocalPosition(Vector3(v)); }
V ReadLocalScale(Component& c) { return V(static_cast<Transform&>(c).localScale(), 0); }
void WriteLocalScale(Component& c, V v) { static_cast<Transform&>(c).SetLocalScale(Vector3(v)); }
V ReadLocalRotation(Component& c) { return V(AngleZ(static_cast<Transform&>(c).localRotation()), 0, 0, 0); }
// Sets the whole rotation from x alone, so a turn about another axis is not kept.
void WriteLocalRotation(Component& c, V v) { static_cast<Transform&>(c).SetLocalRotation(RotationZ(v.x)); }
V ReadSpriteColor(Component& c) { return FromColor(static_cast<SpriteRenderer&>(c).color()); }
void WriteSpriteColor(Component& c, V v) { static_cast<SpriteRenderer&>(c).SetColor(ToColor(v)); }

/// A numeric property of component type T through plain functions, `writeDirect` set.
template <typename T>
AnimatedProperty Direct(AnimValueKind kind, V (*read)(Component&), void (*write)(Component&, V)) {
    AnimatedProperty p;
    p.kind = kind;
    p.find = [](GameObject& object) -> Component* { return object.GetComponent<T>(); };
    p.read = read;
    p.write = write;
    p.writeDirect = write;
    return p;
}
}  // namespace

void AnimatedProperties::Register(std::string componentType, std::string property, AnimatedProperty binding) {
    Table()[{std::move(componentType), std::move(property)}] = std::move(binding);
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view componentType, std::string_view property) {
    RegisterBuiltInAnimatedProperties();
    auto it = Table().find(Key{std::string(componentType), std::string(property)});
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> AnimatedProperties::ComponentsWith(std::string_view property) {
    RegisterBuiltInAnimatedProperties();
    std::vector<std::string> out;
    // Keys sort by component type first, so the names come out in order and without duplicates.
    for (auto& [key, binding] : Table())
        if (key.second == property) out.push_back(key.first);
    return out;
}

void RegisterBuiltInAnimatedProperties() {
    static bool done = false;
    if (done) return;
    // Once this is set, later calls leave the table alone, so an entry replaced since then is not
    // put back.
    done = true;
    AnimatedProperties::Register(Transform::StaticTypeName(), "localPosition",
                                 Direct<Transform>(AnimValueKind::Vector3, &ReadLocalPosition, &WriteLocalPosition));
    AnimatedProperties::Register(Transform::StaticTypeName(), "localScale",
                                 Direct<Transform>(AnimValueKind::Vector3, &ReadLocalScale, &WriteLocalScale));
    // A 2D game turns about z only, so a rotation is keyed as degrees and blends as an angle.
    AnimatedProperties::Register(Transform::StaticTypeName(), "localRotation",
                                 Direct<Transform>(AnimValueKind::Float, &ReadLocalRotation, &WriteLocalRotation));
    AnimatedProperties::Register(SpriteRenderer::StaticTypeName(), "color",
                                 Direct<SpriteRenderer>(AnimValueKind::Color, &ReadSpriteColor, &WriteSpriteColor));

    // A text property leaves read, write and writeDirect unset, so callers must look at the kind
    // first: calling an empty std::function throws.
    AnimatedProperty sprite;
    sprite.kind = AnimValueKind::Text;
    sprite.find = [](GameObject& o) -> Component* { return o.GetComponent<SpriteRenderer>(); };
    sprite.readText = [](Component& c) { return static_cast<SpriteRenderer&>(c).spritePath(); };
    sprite.writeText = [](Component& c, const std::string& path) {
        auto& renderer = static_cast<SpriteRenderer&>(c);
        // Only a change reloads: the renderer drops its loaded sprite whenever the path is set.
        if (renderer.spritePath() != path) renderer.SetSpritePath(path);
    };
    AnimatedProperties::Register("SpriteRenderer", "sprite", std::move(sprite));
}

}  // namespace engine
