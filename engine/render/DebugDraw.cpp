/*
 * Collects debug shapes as plain line segments in one static list shared by all callers. Every
 * shape breaks down into entries of that list, which grows until Clear or switching off empties
 * it.
 */
#include "engine/render/DebugDraw.h"

#include <cmath>

namespace engine {

void DebugDraw::SetEnabled(bool enabled) {
    _enabled = enabled;
    // Lines gathered before the switch-off would otherwise still be in the list when the view
    // comes back on.
    if (!enabled) _lines.clear();
}

void DebugDraw::Line(Vector3 from, Vector3 to, Color color) {
    if (!_enabled) return;
    _lines.push_back({from, to, color});
}

void DebugDraw::Ray(Vector3 origin, Vector3 direction, Color color) { Line(origin, origin + direction, color); }

void DebugDraw::Circle(Vector3 center, float radius, Color color, int segments) {
    if (!_enabled) return;
    if (segments < 3) segments = 3;
    Vector3 previous = center + Vector3(radius, 0, 0);
    for (int i = 1; i <= segments; ++i) {
        float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        Vector3 next = center + Vector3(std::cos(angle) * radius, std::sin(angle) * radius, 0);
        // Pushes directly, past the test in Line, which is why this method tests the switch
        // itself. The last step reaches a full turn and closes the circle.
        _lines.push_back({previous, next, color});
        previous = next;
    }
}

void DebugDraw::Box(Vector2 min, Vector2 max, Color color) {
    Line({min.x, min.y, 0}, {max.x, min.y, 0}, color);
    Line({max.x, min.y, 0}, {max.x, max.y, 0}, color);
    Line({max.x, max.y, 0}, {min.x, max.y, 0}, color);
    Line({min.x, max.y, 0}, {min.x, min.y, 0}, color);
}

}  // namespace engine
