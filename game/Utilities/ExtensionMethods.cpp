/*
 * Stateless geometry and tolerance helpers that work on copies of their arguments; a rectangle is
 * a minimum corner plus a size, so its upper edges are derived.
 */
#include "game/Utilities/ExtensionMethods.h"

namespace Utilities {

engine::Rect ExtensionMethods::Encompass(engine::Rect rect, engine::Vector2 point) {
    // Growing left or down keeps the far edge where it was.
    if (point.x < rect.xMin) {
        // The width is computed before xMin is overwritten, since it needs the old edge: xMin 2,
        // width 3 and point 0 give width 5, then xMin 0.
        rect.width = rect.xMin + rect.width - point.x;
        rect.xMin = point.x;
    }
    if (rect.xMin + rect.width < point.x) rect.width = point.x - rect.xMin;

    if (point.y < rect.yMin) {
        rect.height = rect.yMin + rect.height - point.y;
        rect.yMin = point.y;
    }
    if (rect.yMin + rect.height < point.y) rect.height = point.y - rect.yMin;
    return rect;
}

bool ExtensionMethods::OverlapsCircle(engine::Rect rect, engine::Vector2 circleCenter, float radius) {
    // Clamping the centre to the rectangle gives the nearest point; a centre inside stays put, so
    // the distance is 0 and even radius 0 passes.
    engine::Vector2 closest = circleCenter;
    if (closest.x < rect.xMin)
        closest.x = rect.xMin;
    else if (closest.x > rect.xMax())
        closest.x = rect.xMax();
    if (closest.y < rect.yMin)
        closest.y = rect.yMin;
    else if (closest.y > rect.yMax())
        closest.y = rect.yMax();
    return engine::SqrMagnitude(circleCenter - closest) <= radius * radius;
}

bool ExtensionMethods::ApproximatelyEqual(engine::Vector2 lhs, engine::Vector2 rhs) {
    return engine::Mathf::Approximately(lhs.x, rhs.x) && engine::Mathf::Approximately(lhs.y, rhs.y);
}

bool ExtensionMethods::IsApproxZero(engine::Vector2 v) {
    return engine::Mathf::Approximately(v.x, 0.0f) && engine::Mathf::Approximately(v.y, 0.0f);
}

}  // namespace Utilities
