/*
 * Evaluates curves and clip times. Curve sampling relies on the keys being in ascending time
 * order, since it finds its place by binary search.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Index of the first key later than the time.
size_t UpperKey(const std::vector<Keyframe>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Keyframe& k) { return time < k.timeSeconds; });
    return static_cast<size_t>(it - keys.begin());
}
}  // namespace

glm::vec4 AnimationCurve::Sample(float t) const {
    if (keys.empty()) return glm::vec4(0.0f);
    size_t upper = UpperKey(keys, t);
    if (upper == 0) return keys.front().value;
    if (upper == keys.size()) return keys.back().value;
    const Keyframe& a = keys[upper - 1];
    const Keyframe& b = keys[upper];
    float span = b.timeSeconds - a.timeSeconds;
    // The search gives a.time <= t < b.time. Keys of 10 at 1 s and 20 at 3 s, sampled at 1.5 s,
    // give f = 0.25 and a value of 12.5.
    float f = span > 0.0f ? (t - a.timeSeconds) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

const std::string& AnimationCurve::SampleText(float t) const {
    static const std::string empty;
    if (keys.empty()) return empty;
    size_t upper = UpperKey(keys, t);
    return upper == 0 ? keys.front().text : keys[upper - 1].text;
}

float AnimationClip::ClipTime(float played) const {
    if (lengthSeconds <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(played, 0.0f, lengthSeconds);
    // fmod keeps the sign of played: with a length of 2, 5 becomes 1, while -0.5 stays -0.5 and is
    // lifted to 1.5 below.
    float t = std::fmod(played, lengthSeconds);
    return t < 0.0f ? t + lengthSeconds : t;
}

}  // namespace engine
