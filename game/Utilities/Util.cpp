#include "game/Utilities/Util.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace Utilities {

float Util::GetRandomInRange(engine::Vector2 range) { return engine::Random::Range(range.x, range.y); }

engine::Vector2 Util::GetVectorFromAngle(float angle) {
    // Reducing first keeps large angles as exact as small ones; fmod keeps the sign of the angle.
    float reduced = std::fmod(angle, 360.0f);
    float radians = reduced * 0.017453292f;
    return engine::Mathf::CosSin(radians);
}

float Util::MapRange(float x, float inMin, float inMax, float outMin, float outMax) {
    return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

bool Util::FastCullLineSegmentCircle(engine::Vector2 lineStart, engine::Vector2 lineEnd,
                                     engine::Vector2 circleCenter, float circleRadius) {
    float radiusSquared = circleRadius * circleRadius;

    // An end point inside decides at once.
    if (engine::SqrMagnitude(lineStart - circleCenter) <= radiusSquared) return true;
    if (engine::SqrMagnitude(lineEnd - circleCenter) <= radiusSquared) return true;

    // Outside the segment's bounds grown by the radius: no contact.
    if (circleCenter.x < std::min(lineStart.x, lineEnd.x) - circleRadius ||
        circleCenter.x > std::max(lineStart.x, lineEnd.x) + circleRadius ||
        circleCenter.y < std::min(lineStart.y, lineEnd.y) - circleRadius ||
        circleCenter.y > std::max(lineStart.y, lineEnd.y) + circleRadius)
        return false;

    // A near-point segment whose ends are both outside cannot reach the circle.
    engine::Vector2 direction = lineEnd - lineStart;
    float lengthSquared = engine::SqrMagnitude(direction);
    if (lengthSquared < 0.0001f) return false;

    // Closest point of the segment to the centre.
    float t = (direction.x * (circleCenter.x - lineStart.x) + direction.y * (circleCenter.y - lineStart.y)) /
              lengthSquared;
    if (t < 0.0f)
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    engine::Vector2 closest = lineStart + direction * t;
    return engine::SqrMagnitude(circleCenter - closest) <= radiusSquared;
}

}  // namespace Utilities
