#pragma once
// The animation state machine of an object: parameters set by code drive transitions between states on
// each layer; each state plays a keyframed clip onto the object and its named children; higher layers
// override lower ones by their weight. Clip events call bindable methods of the object's components.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Rect.h"
#include "engine/core/SlabMemory.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace engine {

/// What an animator does while its object is out of the main camera's sight (Camera::SightWorldRect).
enum class AnimatorCullingMode {
    AlwaysAnimate = 0,         ///< poses its targets every step, wherever it is
    CullUpdateTransforms = 1,  ///< plays on (time, transitions, events) but writes the pose only in sight
};

class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
public:
    /// A stable identifier of a parameter name, for code that looks names up once.
    static int StringToHash(std::string_view name);

    /// The controller data/animators/<name>.json (through AnimatorControllerLibrary); on a fault logs it
    /// and leaves the animator without a controller. Starts every layer afresh.
    bool SetControllerName(std::string name);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }
    const std::string& controllerName() const { return _controllerName; }

    // ---- Parameters: an unknown name (or one of another type) logs one error per name and does nothing ----
    void SetBool(std::string_view name, bool value);
    /// By identifier (StringToHash): what components do every step, so the match is inline.
    void SetBool(int id, bool value) {
        int i = KnownParameter(id, AnimatorParameterType::Bool, "SetBool");
        if (i >= 0) WriteParameter(i, value ? 1.0f : 0.0f);
    }
    /// For code that sets the same parameters every step: the slot of a parameter of this identifier and type,
    /// or -1 (setting by identifier then reports the fault). A slot holds while parametersVersion() stays;
    /// it changes whenever the controller does, and no two animators ever share one.
    int FindParameterSlot(int id, AnimatorParameterType type) const {
        for (size_t i = 0; i < _parameters.size(); ++i)
            if (_parameters[i].id == id) return _parameters[i].type == type ? static_cast<int>(i) : -1;
        return -1;
    }
    uint64_t parametersVersion() const { return _parametersVersion; }
    /// A bool as 0 or 1, a float as it is; `slot` from FindParameterSlot.
    void SetSlotValue(int slot, float value) { WriteParameter(slot, value); }
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) {
        if (int i = KnownParameter(id, AnimatorParameterType::Float, "SetFloat"); i >= 0) WriteParameter(i, value);
    }
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    /// Holds until a transition uses it (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // ---- Layers ----
    int layerCount() const { return static_cast<int>(_layers.size()); }
    /// -1 when there is no such layer.
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layerIndex) const;
    /// Clamped to [0, 1]; an index out of range logs one error and does nothing.
    void SetLayerWeight(int layerIndex, float weight);

    /// Multiplies every state's speed; 0 freezes the animation (parameters and transitions still work).
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    /// The state playing on the layer (the source while a transition fades); empty without a controller.
    std::string GetCurrentStateName(int layerIndex = 0) const;
    /// The destination of the transition in progress, or empty.
    std::string GetNextStateName(int layerIndex = 0) const;
    bool IsInTransition(int layerIndex = 0) const;
    /// Seconds played in the current state over its clip's length (1 = end of the first pass).
    float GetNormalizedTime(int layerIndex = 0) const;
    /// Jumps to a state of the layer at its start, cancelling any transition.
    void Play(std::string_view stateName, int layerIndex = 0);

    /// Advances the layers by `deltaSeconds`, fires clip events and writes the pose. The animator system
    /// calls it every frame after Update, so parameters set during Update show in the same frame. `sight`
    /// is the world box the main camera may show (none: everything counts as in sight); out of it, an
    /// animator culling its transforms writes nothing. The pose depends only on the layers' state, so the
    /// first step in sight writes just what an animator that never culled would show.
    void Step(float deltaSeconds, const Rect* sight = nullptr);

    AnimatorCullingMode cullingMode() const { return _cullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { _cullingMode = mode; }
    /// True when the last step left the pose unwritten, the object being out of sight. Code that poses the
    /// same object's parts can leave them too: they are posed again before they come into view.
    bool IsOutOfSight() const { return _outOfSight; }

    /// Asks the cache for the blocks Step reads first (layers, parameters, bindings), then for what the
    /// bindings write to: the animator system calls them a few animators ahead of the one it steps.
    void PrefetchRuntime() const;
    void PrefetchTargets() const;

    void Awake() override;
    void OnEnable() override;
    void Describe(FieldVisitor& v) override;

private:
    struct LayerRuntime {
        int state = -1;
        float played = 0;  ///< seconds of state time (speed applied)
        bool fresh = true;  ///< entered and not stepped yet: events at time 0 still fire
        int next = -1;
        float nextPlayed = 0;
        bool nextFresh = true;
        float fadeElapsed = 0, fadeDuration = 0;
        float weight = 1;
        /// The last look for a transition found none, in `settledState` with the conditions' parameters as
        /// they stood at `settledChanges`, and none could fire by time alone: until one of those moves, the
        /// look would find none again.
        bool settled = false;
        int settledState = -1;
        uint64_t settledChanges = 0;
    };
    struct BindingRuntime {
        Ref<Component> target;
        const AnimatedProperty* property = nullptr;
        glm::vec4 rest{0.0f};
        // The pose being built, here rather than in lists of its own so that a step walks one block.
        glm::vec4 final{0.0f}, layerValue{0.0f};
        const std::string* finalText = nullptr;
        const std::string* layerText = nullptr;
        uint8_t finalHas = 0, layerHas = 0;
        bool written = false;
        /// The target as it was bound, for PrefetchTargets only: `target` says whether it still exists.
        const Component* prefetchTarget = nullptr;
    };

    // Parameters (Animator.cpp)
    int Parameter(std::string_view name, AnimatorParameterType type, const char* call) const;
    int ParameterById(int id, AnimatorParameterType type, const char* call) const;
    /// ParameterById with the common case, a parameter of the right type, decided here.
    int KnownParameter(int id, AnimatorParameterType type, const char* call) const {
        for (size_t i = 0; i < _parameters.size(); ++i) {
            if (_parameters[i].id != id) continue;
            if (_parameters[i].type == type) return static_cast<int>(i);
            break;
        }
        return ParameterById(id, type, call);
    }
    /// Every write of a parameter's value goes here, so a change to one a condition reads is counted.
    void WriteParameter(int slot, float value) {
        ParameterSlot& p = _parameters[slot];
        // +0 and -0 (and a NaN against itself) satisfy the same conditions; a NaN written counts as a change.
        if (p.inConditions && !(p.value == value)) ++_conditionChanges;
        p.value = value;
    }
    void ReportOnce(const std::string& key, const std::string& message) const;
    /// True the first time a key is reported; a bad name is usually asked for every step, so callers on hot
    /// paths build their message only then.
    bool FirstReport(const std::string& key) const;
    void ResetRuntime();

    // State machines (AnimatorStates.cpp)
    void StepLayer(int layerIndex, float deltaSeconds);
    void Advance(int layerIndex, int state, float& played, bool& fresh, float deltaSeconds);
    void TryTransitions(int layerIndex);
    bool ConditionsHold(const AnimatorTransition& t) const;
    float StateSpeed(const AnimatorState& state) const;
    float NormalizedTime(const AnimatorState& state, float played) const;
    void FireEvents(const AnimationClip& clip, float from, float to, bool inclusive);
    void FireEvent(const AnimationClip& clip, const AnimationEvent& event);

    // Pose (AnimatorPose.cpp)
    void BindTargets();
    void ApplyPose();
    /// ApplyPose for the common case, one layer and no cross-fade, in fewer passes over the bindings.
    void ApplySingleLayerPose(float weight);
    /// Writes one binding's blended value (or its rest) to its target.
    void WriteBinding(size_t index);
    void SampleLayer(int layerIndex);
    void SampleState(int state, const AnimatorLayer& layer, float played, float blend, uint8_t mark);

    // What a step reads comes first, right after the component's own fields: with thousands of animators,
    // each further cache line a step needs is a wait (the animator system asks for the first four ahead).
    std::shared_ptr<const AnimatorController> _controller;
    float _speed = 1.0f;
    AnimatorCullingMode _cullingMode = AnimatorCullingMode::AlwaysAnimate;
    bool _outOfSight = false;
    bool _bound = false;
    /// Each parameter's identifier (StringToHash of its name), type and value, in the controller's order: one
    /// list, so setting one reads a single line.
    struct ParameterSlot {
        int id;
        AnimatorParameterType type;
        float value;
        bool inConditions;  ///< some transition's condition reads it
    };
    /// Its own blocks, here and below, come from slabs (SlabMemory.h): a pass over thousands of animators
    /// then finds each one's next to the last one's.
    std::vector<ParameterSlot, SlabAllocator<ParameterSlot>> _parameters;
    std::vector<LayerRuntime, SlabAllocator<LayerRuntime>> _layers;
    std::vector<BindingRuntime, SlabAllocator<BindingRuntime>> _bindings;
    /// Moves on whenever a parameter that conditions read changes value (LayerRuntime::settled).
    uint64_t _conditionChanges = 0;

    std::string _controllerName;
    uint64_t _parametersVersion = 0;
    bool _listed = false;  // in its scene's AnimatorWorld
    std::map<const AnimationEvent*, std::vector<PersistentListener>> _eventListeners;
    mutable std::set<std::string> _reported;
    /// What each text binding shows without animation (empty for the others), apart: rarely read.
    std::vector<std::string> _restTexts;
};

}  // namespace engine
