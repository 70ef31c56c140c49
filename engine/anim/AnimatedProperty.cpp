/*
 * Keeps one process-wide table from component type and property name to the functions that find,
 * read and write that property. Register fills it, while Find and ComponentsWith first make sure
 * the built-in entries are present, so a lookup works even before the module's own registration
 * has run.
 */
#include "engine/anim/AnimatedProperty.h"

#include <map>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
using Key = std::pair<std::string, std::string>;

// A function-local static is built on first use, so registering during static initialisation does
// not depend on the order of source files.
std::map<Key, AnimatedProperty, std::less<>>& Table() {
    static std::map<Key, AnimatedProperty, std::less<>> table;
    return table;
}

glm::vec4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(glm::vec4 v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

// Replacing assigns into the existing map node, so a pointer handed out earlier by Find stays
// valid and sees the new binding.
void AnimatedProperties::Register(std::string componentType, std::string property, AnimatedProperty binding) {
    Table()[{std::move(componentType), std::move(property)}] = std::move(binding);
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view componentType, std::string_view property) {
    RegisterBuiltInAnimatedProperties();
    auto it = Table().find(Key{std::string(componentType), std::string(property)});
    return it == Table().end() ? nullptr : &it->second;
}

// Scans the whole table, because the property is the second half of the key. The result follows
// key order, so it is sorted by component type.
std::vector<std::string> AnimatedProperties::ComponentsWith(std::string_view property) {
    RegisterBuiltInAnimatedProperties();
    std::vector<std::string> out;
    for (auto& [key, binding] : Table())
        if (key.second == property) out.push_back(key.first);
    return out;
}

void RegisterBuiltInAnimatedProperties() {
    static bool done = false;
    if (done) return;
    done = true;
    using V = glm::vec4;
    AnimatedProperties::RegisterNumeric<Transform>(
        "localPosition", AnimValueKind::Vector3, [](Transform& t) { return V(t.localPosition(), 0); },
        [](Transform& t, V v) { t.SetLocalPosition(Vector3(v)); });
    AnimatedProperties::RegisterNumeric<Transform>(
        "localScale", AnimValueKind::Vector3, [](Transform& t) { return V(t.localScale(), 0); },
        [](Transform& t, V v) { t.SetLocalScale(Vector3(v)); });
    // A 2D game turns about z only, so a rotation is keyed as degrees and blends as an angle.
    AnimatedProperties::RegisterNumeric<Transform>(
        "localRotation", AnimValueKind::Float, [](Transform& t) { return V(AngleZ(t.localRotation()), 0, 0, 0); },
        [](Transform& t, V v) { t.SetLocalRotation(RotationZ(v.x)); });
    AnimatedProperties::RegisterNumeric<SpriteRenderer>(
        "color", AnimValueKind::Color, [](SpriteRenderer& s) { return FromColor(s.color()); },
        [](SpriteRenderer& s, V v) { s.SetColor(ToColor(v)); });

    // Filled by hand because RegisterNumeric sets only the vec4 accessors. Here read and write
    // stay empty, so a caller must check for Text before choosing which pair to call.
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
