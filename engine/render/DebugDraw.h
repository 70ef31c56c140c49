#pragma once
// Immediate-mode debug shapes in world space. Calls made during a frame are drawn over the world at the end
// of that frame's render, when the debug view is on (F3), and then forgotten. While the view is off the
// calls return at once; callers with costly shapes can test IsEnabled() first.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

struct DebugLine {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Color color = Color::White();
};

class DebugDraw {
public:
    static bool IsEnabled() { return _enabled; }
    static void SetEnabled(bool enabled);

    static void Line(Vector3 from, Vector3 to, Color color = Color::White());
    static void Ray(Vector3 origin, Vector3 direction, Color color = Color::White());
    /// A circle of lines in the xy plane (a wire sphere seen from the camera).
    static void Circle(Vector3 center, float radius, Color color = Color::White(), int segments = 24);
    /// Axis-aligned box outline by its corners in the xy plane.
    static void Box(Vector2 min, Vector2 max, Color color = Color::White());

    /// Lines collected this frame.
    static const std::vector<DebugLine>& Lines() { return _lines; }
    static void Clear() { _lines.clear(); }

private:
    static inline bool _enabled = false;
    static inline std::vector<DebugLine> _lines;
};

}  // namespace engine
