#pragma once
// A keyframed clip: curves of properties on the animated object or its named children, and events that
// call bindable methods on the animated object at a clip time.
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

}  // namespace engine
