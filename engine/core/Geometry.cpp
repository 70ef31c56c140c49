/*
 * Implements the box growth and containment tests of Bounds and the blending and byte conversion
 * of Color.
 */
#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace engine {

void Bounds::Encapsulate(Vector3 p) {
    // Both corners are read before center changes, since min() and max() derive from it.
    Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Color Color::Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Adding 0.5 makes the cast round to nearest: 0.5 becomes 127.5, then 128.
static uint8_t To8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
uint8_t Color::R8() const { return To8(r); }
uint8_t Color::G8() const { return To8(g); }
uint8_t Color::B8() const { return To8(b); }
uint8_t Color::A8() const { return To8(a); }

}  // namespace engine
