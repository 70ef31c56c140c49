#pragma once
// An animator controller: parameters, layers of state machines and the clips they play. Loaded from
// data/animators/<Name>.json (see data/README.md) and shared, read-only, by every animator that uses it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  ///< bools and triggers: 0 or 1
};

enum class ConditionMode { True, False, Greater, Less };

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::True;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  ///< a state of the layer, or -1 for any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    /// Normalised time of the source state (1 = the end of its clip's first pass) before which the
    /// transition cannot fire.
    std::optional<float> exitTime;
    /// Seconds of cross-fade; 0 switches at once.
    float durationSeconds = 0;
    /// Any-state transitions only: may restart the state that is already playing.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  ///< -1: an empty state that keys nothing
    float speed = 1;
    int speedParameter = -1;  ///< a float parameter multiplying the speed, or -1
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    /// Any-state transitions first, then per-state ones, each group in data order.
    std::vector<AnimatorTransition> transitions;
};

/// One distinct animated property: what the clips' curves write to.
struct AnimationBinding {
    std::string path;
    std::string componentType;
    std::string property;
    AnimValueKind kind = AnimValueKind::Float;
};

struct AnimatorController {
    std::string name;
    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimationBinding> bindings;

    int FindParameter(std::string_view parameterName) const;
    int FindParameterByHash(int hash) const;
    int FindLayer(std::string_view layerName) const;
    int FindClip(std::string_view clipName) const;
};

}  // namespace engine
