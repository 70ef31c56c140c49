/*
 * Turns linear progress into eased progress with one closed formula per curve, keeping no state
 * between calls. Apart from Flash, the curves run from 0 to 1.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

float Evaluate(Ease ease, float t, float overshoot) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = 3.14159265358979f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
        case Ease::InSine: return 1.0f - Mathf::Cos(t * pi * 0.5f);
        case Ease::OutSine: return Mathf::Sin(t * pi * 0.5f);
        case Ease::InOutSine: return -0.5f * (Mathf::Cos(pi * t) - 1.0f);
        case Ease::OutBack: {
            const float s = 1.70158f;
            float u = t - 1.0f;
            // Passes the end and settles back: at t = 0.5, u is -0.5 and the result is about
            // 1.088, so callers must accept values above 1.
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::Flash: {
            // At least one blink, and whole ones only, so the sine is back at zero when t reaches
            // 1; 2.4 gives two, peaking at t = 0.25 and 0.75.
            float flashes = std::max(1.0f, std::round(overshoot));
            return std::fabs(Mathf::Sin(t * pi * flashes));
        }
    }
    return t;
}

}  // namespace engine
