#pragma once
#include "engine/core/Math.h"

namespace Utilities {

/// Small maths and random helpers. All randomness comes from the engine's one global generator.
class Util {
public:
    /// A float between `range.x` and `range.y`, both included; one draw.
    static float GetRandomInRange(engine::Vector2 range);
    /// The unit vector at `angle` degrees counter-clockwise from +x.
    static engine::Vector2 GetVectorFromAngle(float angle);
    /// Linear map without clamping; `inMin` must differ from `inMax`.
    static float MapRange(float x, float inMin, float inMax, float outMin, float outMax);
    /// Whether the segment comes within `circleRadius` of the centre. Called every physics step per creature
    /// and trap line, so the cheap rejections come first and no square root is taken.
    static bool FastCullLineSegmentCircle(engine::Vector2 lineStart, engine::Vector2 lineEnd,
                                          engine::Vector2 circleCenter, float circleRadius);
};

}  // namespace Utilities
