#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    t = std::clamp(t, 0.0f, 1.0f);
    // Keys are few (two to eight): a scan for the nearest below and above beats sorting.
    const GradientKey* below = nullptr;
    const GradientKey* above = nullptr;
    for (const GradientKey& k : keys) {
        if (k.time <= t && (!below || k.time >= below->time)) below = &k;
        if (k.time >= t && (!above || k.time < above->time)) above = &k;
    }
    if (!below) return above->color;
    if (!above) return below->color;
    float span = above->time - below->time;
    if (span <= 0.0f) return below->color;
    return Color::Lerp(below->color, above->color, (t - below->time) / span);
}

}  // namespace engine
