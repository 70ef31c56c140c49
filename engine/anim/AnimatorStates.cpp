// The layers' state machines: playing time, transitions and clip events.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// A step longer than this many passes of a looping clip fires its events this many times at most.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

// Here with the layers' steps, which the compiler may then fold into it: it runs for every animator every frame.
void Animator::Step(float deltaSeconds, const Rect* sight) {
    if (!_controller) return;
    if (!_bound) BindTargets();
    for (int i = 0; i < layerCount(); ++i) StepLayer(i, deltaSeconds);
    // Tested after the layers: an event may have moved the object or changed the mode.
    _outOfSight = sight && _cullingMode == AnimatorCullingMode::CullUpdateTransforms &&
                  !sight->Contains(ToVector2(transform().position()));
    if (_outOfSight) return;
    ApplyPose();
}

float Animator::StateSpeed(const AnimatorState& state) const {
    float speed = state.speed * _speed;
    if (state.speedParameter >= 0) speed *= _parameters[state.speedParameter].value;
    return speed;
}

float Animator::NormalizedTime(const AnimatorState& state, float played) const {
    if (state.clip < 0) return played > 0.0f ? 1.0f : 0.0f;
    float length = _controller->clips[state.clip].lengthSeconds;
    // A clip of no length has finished as soon as it has played at all.
    if (length <= 0.0f) return played > 0.0f ? 1.0f : 0.0f;
    return played / length;
}

void Animator::StepLayer(int layerIndex, float dt) {
    const AnimatorLayer& layer = _controller->layers[layerIndex];
    LayerRuntime& runtime = _layers[layerIndex];
    if (runtime.state < 0) {
        runtime.state = layer.defaultState;
        runtime.played = 0;
        runtime.fresh = true;
    }
    Advance(layerIndex, runtime.state, runtime.played, runtime.fresh, dt);
    if (runtime.next >= 0) {
        Advance(layerIndex, runtime.next, runtime.nextPlayed, runtime.nextFresh, dt);
        runtime.fadeElapsed += dt;
        if (runtime.fadeElapsed >= runtime.fadeDuration) {
            runtime.state = runtime.next;
            runtime.played = runtime.nextPlayed;
            runtime.fresh = runtime.nextFresh;
            runtime.next = -1;
        }
    }
    // A transition in progress is not interrupted; the next one is looked for once it has finished.
    if (runtime.next >= 0) return;
    // What the last look found holds while the state and the conditions' parameters stay: most creatures
    // walk or idle for many steps in a row.
    if (runtime.settled && runtime.settledState == runtime.state && runtime.settledChanges == _conditionChanges)
        return;
    TryTransitions(layerIndex);
}

void Animator::Advance(int layerIndex, int stateIndex, float& played, bool& fresh, float dt) {
    const AnimatorState& state = _controller->layers[layerIndex].states[stateIndex];
    float from = played;
    played += dt * StateSpeed(state);
    bool inclusive = fresh;
    fresh = false;
    // A hidden layer above the base plays on but calls nothing.
    if (state.clip < 0 || (layerIndex > 0 && _layers[layerIndex].weight <= 0.0f)) return;
    // Most clips have no events: that is told here, without the call.
    const AnimationClip& clip = _controller->clips[state.clip];
    if (!clip.events.empty()) FireEvents(clip, from, played, inclusive);
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool inclusive) {
    if (clip.events.empty() || to < from || (to == from && !inclusive)) return;
    auto crosses = [&](float t) { return (inclusive ? t >= from : t > from) && t <= to; };
    if (!clip.loop || clip.lengthSeconds <= 0.0f) {
        for (const auto& e : clip.events)
            if (crosses(e.timeSeconds)) FireEvent(clip, e);
        return;
    }
    // Each pass of a looping clip fires each of its events once, in time order.
    const float length = clip.lengthSeconds;
    int firstLoop = static_cast<int>(std::floor(from / length));
    int lastLoop = std::min(static_cast<int>(std::floor(to / length)), firstLoop + kMaxLoopsPerStep);
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const auto& e : clip.events)
            if (crosses(loop * length + e.timeSeconds)) FireEvent(clip, e);
    }
}

void Animator::FireEvent(const AnimationClip& clip, const AnimationEvent& event) {
    auto found = _eventListeners.find(&event);
    if (found == _eventListeners.end()) {
        // Every component of the object that declares the method receives the call, as does the object.
        std::vector<PersistentListener> listeners;
        auto consider = [&](Object& target) {
            PersistentListener listener{Ref<Object>(&target), event.method, event.argument, {}};
            if (listener.Bind()) {
                listeners.push_back(std::move(listener));
                return;
            }
            // JSON cannot tell 2 from 2.0: a whole number may be meant for a float method.
            if (auto* whole = std::get_if<int>(&event.argument)) {
                listener.argument = static_cast<float>(*whole);
                if (listener.Bind()) listeners.push_back(std::move(listener));
            }
        };
        consider(gameObject());
        for (auto& c : gameObject().components()) consider(*c);
        if (listeners.empty())
            ReportOnce("event " + event.method,
                       fmt::format("event '{}' of clip '{}' in controller '{}': no component has a bindable method "
                                   "'{}' taking that argument",
                                   event.method, clip.name, _controller->name, event.method));
        found = _eventListeners.emplace(&event, std::move(listeners)).first;
    }
    // Copied: a listener may change this animator (a new controller clears the cache).
    auto listeners = found->second;
    for (auto& listener : listeners) listener.Call();
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        float v = _parameters[c.parameter].value;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::True: ok = v != 0.0f; break;
            case ConditionMode::False: ok = v == 0.0f; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::TryTransitions(int layerIndex) {
    const AnimatorLayer& layer = _controller->layers[layerIndex];
    LayerRuntime& runtime = _layers[layerIndex];
    runtime.settled = false;
    bool timed = false;  // a transition from here waits on time as well: the look is made again every step
    for (const auto& t : layer.transitions) {
        if (t.from >= 0 ? t.from != runtime.state : (t.to == runtime.state && !t.canTransitionToSelf)) continue;
        if (t.exitTime) {
            timed = true;
            if (NormalizedTime(layer.states[runtime.state], runtime.played) < *t.exitTime) continue;
        }
        if (!ConditionsHold(t)) continue;
        // Triggers are used up by the transition that takes them.
        for (const auto& c : t.conditions)
            if (_parameters[c.parameter].type == AnimatorParameterType::Trigger) WriteParameter(c.parameter, 0.0f);
        if (t.durationSeconds <= 0.0f) {
            runtime.state = t.to;
            runtime.played = 0;
            runtime.fresh = true;
        } else {
            runtime.next = t.to;
            runtime.nextPlayed = 0;
            runtime.nextFresh = true;
            runtime.fadeElapsed = 0;
            runtime.fadeDuration = t.durationSeconds;
        }
        return;
    }
    if (timed) return;
    runtime.settled = true;
    runtime.settledState = runtime.state;
    runtime.settledChanges = _conditionChanges;
}

}  // namespace engine
