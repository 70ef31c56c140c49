#pragma once
// A keyframed clip: curves of properties on the animated object or its named children, and events that
// call bindable methods on the animated object at a clip time.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimatedProperty.h"
#include "engine/scene/EventList.h"

namespace engine {

struct Keyframe {
    float timeSeconds = 0;
    glm::vec4 value{0.0f};
    std::string text;  ///< for AnimValueKind::Text
};

/// One property of one object, keyed over time.
struct AnimationCurve {
    /// Child path below the animated object ("Body/Head"); empty for the object itself.
    std::string path;
    std::string componentType;
    std::string property;
    AnimValueKind kind = AnimValueKind::Float;
    /// Ascending times.
    std::vector<Keyframe> keys;
    /// Index into the controller's binding list (one per distinct path, component and property).
    int binding = -1;

    /// Linear between keys, held before the first and after the last.
    glm::vec4 Sample(float timeSeconds) const;
    /// The last key at or before the time (the first key before it starts).
    const std::string& SampleText(float timeSeconds) const;
};

struct AnimationEvent {
    float timeSeconds = 0;
    std::string method;
    ListenerArgument argument;
};

struct AnimationClip {
    std::string name;
    /// Seconds; the last key's time unless data sets it.
    float lengthSeconds = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    /// Ascending times.
    std::vector<AnimationEvent> events;

    /// Where a state's playing time falls inside the clip: wrapped when looping, held at the end otherwise.
    float ClipTime(float playedSeconds) const;
};


// Inline: the animator samples every creature's curves every step.
namespace detail {
// Index of the first key later than the time.
inline size_t UpperKey(const std::vector<Keyframe>& keys, float t) {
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
inline bool QuickRemainder(float played, float length, float& remainder) {
    if (!(played > 0.0f && played < length * 8388608.0f)) return false;
    double x = played, y = length;
    double r = x - std::trunc(x / y) * y;
    // The quotient may round to the next whole number either way.
    if (r < 0.0) r += y;
    else if (r >= y) r -= y;
    remainder = static_cast<float>(r);
    return true;
}
}  // namespace detail

inline glm::vec4 AnimationCurve::Sample(float t) const {
    if (keys.empty()) return glm::vec4(0.0f);
    size_t upper = detail::UpperKey(keys, t);
    if (upper == 0) return keys.front().value;
    if (upper == keys.size()) return keys.back().value;
    const Keyframe& a = keys[upper - 1];
    const Keyframe& b = keys[upper];
    float span = b.timeSeconds - a.timeSeconds;
    float f = span > 0.0f ? (t - a.timeSeconds) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

inline float AnimationClip::ClipTime(float played) const {
    if (lengthSeconds <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(played, 0.0f, lengthSeconds);
    float t;
    if (!detail::QuickRemainder(played, lengthSeconds, t)) t = std::fmod(played, lengthSeconds);
    return t < 0.0f ? t + lengthSeconds : t;
}

}  // namespace engine
