#pragma once
// The game lives on the XY plane; Recast and Detour work in XZ with Y up. This is the one place where the
// two meet: game (x, y) is Recast (x, 0, y), and every conversion in the module goes through here.
#include "engine/core/Math.h"

namespace engine::nav {

/// Height of the baked ground in Recast space; the heightfield spans a little around it.
constexpr float kGroundHeight = 0.0f;

inline void ToRecast(Vector2 p, float* out, float height = kGroundHeight) {
    out[0] = p.x;
    out[1] = height;
    out[2] = p.y;
}

inline Vector2 FromRecast(const float* v) { return {v[0], v[2]}; }

/// Game-plane position as the world position reported to callers (z = 0).
inline Vector3 ToWorld(Vector2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace engine::nav
