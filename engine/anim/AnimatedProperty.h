#pragma once
// The properties a clip may key, by component type and property name ("Transform" / "localPosition").
// The animation module registers the transform's and the sprite renderer's; other modules add their own
// (the UI registers its image colour, fill amount and group alpha) so clips stay free of module knowledge.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"

namespace engine {


/// How a keyed value is read from data, blended and written.
enum class AnimValueKind {
    Float,    ///< x
    Vector3,  ///< x, y, z
    Color,    ///< r, g, b, a
    Text,     ///< a string (a sprite's asset path): steps from key to key, never blends
};

struct AnimatedProperty {
    AnimValueKind kind = AnimValueKind::Float;
    /// The component on an object that carries the property, or null.
    std::function<Component*(GameObject&)> find;
    std::function<glm::vec4(Component&)> read;
    std::function<void(Component&, glm::vec4)> write;
    /// `write` as a plain function where the property has one (the built-in ones): the animator calls it
    /// for every binding every frame, and a call through std::function costs twice.
    void (*writeDirect)(Component&, glm::vec4) = nullptr;
    std::function<std::string(Component&)> readText;
    std::function<void(Component&, const std::string&)> writeText;
};

class AnimatedProperties {
public:
    /// Adds or replaces a property; registering the same one twice is harmless.
    static void Register(std::string componentType, std::string property, AnimatedProperty binding);
    /// Null when no module registered it.
    static const AnimatedProperty* Find(std::string_view componentType, std::string_view property);
    /// The component types that have a property of this name, for data that leaves the component out.
    static std::vector<std::string> ComponentsWith(std::string_view property);

    /// A numeric property of component type T through a getter and a setter of its own.
    template <typename T>
    static void RegisterNumeric(std::string property, AnimValueKind kind, std::function<glm::vec4(T&)> get,
                                std::function<void(T&, glm::vec4)> set);
};

/// The transform's and the sprite renderer's properties (called by RegisterAnimComponents and on first use).
void RegisterBuiltInAnimatedProperties();

template <typename T>
void AnimatedProperties::RegisterNumeric(std::string property, AnimValueKind kind, std::function<glm::vec4(T&)> get,
                                         std::function<void(T&, glm::vec4)> set) {
    AnimatedProperty p;
    p.kind = kind;
    p.find = [](GameObject& object) -> Component* { return object.template GetComponent<T>(); };
    p.read = [get](Component& c) { return get(static_cast<T&>(c)); };
    p.write = [set](Component& c, glm::vec4 v) { set(static_cast<T&>(c), v); };
    Register(T::StaticTypeName(), std::move(property), std::move(p));
}

}  // namespace engine
