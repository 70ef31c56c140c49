#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Index of the first key later than the time.
size_t UpperKey(const std::vector<Keyframe>& keys, float t) {
    // Clips have a handful of keys: counting those not later than t costs no branch the predictor can miss
    // (every creature is at its own time), and the keys ascend, so the count is the binary search's answer.
    if (keys.size() <= 8) {
        size_t upper = 0;
        for (const Keyframe& k : keys) upper += !(t < k.timeSeconds);
        return upper;
    }
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Keyframe& k) { return time < k.timeSeconds; });
    return static_cast<size_t>(it - keys.begin());
}

// std::fmod for 0 < played (zero keeps its sign through fmod) and played / length below 2^23, worked in
// double: there the multiple of the length is exact, and so is the difference, which is the exact
// remainder fmod gives. fmod itself is a slow loop in the C library.
bool QuickRemainder(float played, float length, float& remainder) {
    if (!(played > 0.0f && played < length * 8388608.0f)) return false;
    double x = played, y = length;
    double r = x - std::trunc(x / y) * y;
    // The quotient may round to the next whole number either way.
    if (r < 0.0) r += y;
    else if (r >= y) r -= y;
    remainder = static_cast<float>(r);
    return true;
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
    float t;
    if (!QuickRemainder(played, lengthSeconds, t)) t = std::fmod(played, lengthSeconds);
    return t < 0.0f ? t + lengthSeconds : t;
}

}  // namespace engine
