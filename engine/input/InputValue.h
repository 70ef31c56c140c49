#pragma once
// One control's or action's value, kept as four floats whatever its kind, and typed reading of it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Math.h"
#include "engine/input/InputLayout.h"

namespace engine {

enum class ValueKind { None, Float, Vector2, Vector3, Quaternion };

inline ValueKind KindOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button:
        case ControlKind::Axis: return ValueKind::Float;
        case ControlKind::Vector2: return ValueKind::Vector2;
        case ControlKind::Vector3: return ValueKind::Vector3;
        case ControlKind::Quaternion: return ValueKind::Quaternion;
    }
    return ValueKind::None;
}

/// The resting value of a control: zero, or the identity rotation (stored x, y, z, w).
inline glm::vec4 DefaultValue(ControlKind kind) {
    return kind == ControlKind::Quaternion ? glm::vec4(0, 0, 0, 1) : glm::vec4(0);
}

/// How far a value is from rest: |x| for a float, the length of a vector; a rotation counts as not actuated.
inline float Magnitude(glm::vec4 raw, ValueKind kind) {
    switch (kind) {
        case ValueKind::Float: return glm::abs(raw.x);
        case ValueKind::Vector2: return glm::length(glm::vec2(raw));
        case ValueKind::Vector3: return glm::length(glm::vec3(raw));
        default: return 0.0f;
    }
}

struct InputValue {
    glm::vec4 raw{0};
    ValueKind kind = ValueKind::None;

    /// Reads as T (float, Vector2, Vector3 or Quaternion). A value of no kind yet reads as T's rest value;
    /// reading a value as another kind is a programmer mistake.
    template <typename T>
    T As() const;
};

template <>
inline float InputValue::As<float>() const {
    ENGINE_ASSERT(kind == ValueKind::Float || kind == ValueKind::None);
    return kind == ValueKind::Float ? raw.x : 0.0f;
}
template <>
inline bool InputValue::As<bool>() const {
    return Magnitude(raw, kind) >= 0.5f;
}
template <>
inline Vector2 InputValue::As<Vector2>() const {
    ENGINE_ASSERT(kind == ValueKind::Vector2 || kind == ValueKind::None);
    return kind == ValueKind::Vector2 ? Vector2(raw.x, raw.y) : Vector2(0);
}
template <>
inline Vector3 InputValue::As<Vector3>() const {
    ENGINE_ASSERT(kind == ValueKind::Vector3 || kind == ValueKind::None);
    return kind == ValueKind::Vector3 ? Vector3(raw.x, raw.y, raw.z) : Vector3(0);
}
template <>
inline Quaternion InputValue::As<Quaternion>() const {
    ENGINE_ASSERT(kind == ValueKind::Quaternion || kind == ValueKind::None);
    return kind == ValueKind::Quaternion ? Quaternion(raw.w, raw.x, raw.y, raw.z) : Quaternion(1, 0, 0, 0);
}

}  // namespace engine
