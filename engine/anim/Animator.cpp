#include "engine/anim/Animator.h"

#include <algorithm>
#include <unordered_map>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Names seen by StringToHash, so an error about an identifier can still name the parameter.
std::unordered_map<int, std::string>& HashNames() {
    // Shared by all animators and filled by StringToHash alone, so an identifier resolves only
    // after its name has been hashed in this process.
    static std::unordered_map<int, std::string> names;
    return names;
}

const char* TypeWord(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

namespace {
int Fnv1a(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a: stable across runs and platforms
    for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(hash);
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
    int id = Fnv1a(name);
    HashNames().try_emplace(id, name);
    return id;
}

bool Animator::SetControllerName(std::string name) {
    // The name is stored before loading and kept on failure, so controllerName() still tells what
    // was asked for while controller() is null.
    _controllerName = std::move(name);
    if (_controllerName.empty()) {
        SetController(nullptr);
        return true;
    }
    auto loaded = AnimatorControllerLibrary::Instance().Load(_controllerName);
    if (!loaded) {
        Log::Error("Animator on '{}': {}", gameObject().name(), loaded.ErrorMessage());
        // Clearing also puts back the values the previous controller had animated.
        SetController(nullptr);
        return false;
    }
    SetController(loaded.Value());
    return true;
}

// Setting the same controller again is still a full restart: parameters return to their defaults
// and layers to their beginning.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    ResetRuntime();
}

void Animator::ResetRuntime() {
    // Put back what the previous controller animated before forgetting it.
    for (size_t i = 0; i < _bindings.size(); ++i) {
        BindingRuntime& b = _bindings[i];
        Component* target = b.target.Get();
        if (!target || !b.written) continue;
        if (b.property->kind == AnimValueKind::Text) b.property->writeText(*target, _restTexts[i]);
        else b.property->write(*target, b.rest);
    }
    _bindings.clear();
    _restTexts.clear();
    _bound = false;
    _eventListeners.clear();
    _parameters.clear();
    // Unique over the run, so a slot kept for one animator never passes for another's.
    static uint64_t versions = 0;
    _parametersVersion = ++versions;
    _layers.clear();
    if (!_controller) return;
    // Made at their full size at once, so each is one block beside the other animators' of its kind.
    _parameters.reserve(_controller->parameters.size());
    _layers.reserve(_controller->layers.size());
    for (auto& p : _controller->parameters) {
        _parameters.push_back({Fnv1a(p.name), p.type, p.defaultValue, false});
    }
    for (auto& l : _controller->layers)
        for (auto& t : l.transitions)
            for (auto& c : t.conditions) _parameters[c.parameter].inConditions = true;
    for (auto& l : _controller->layers) {
        LayerRuntime runtime;
        runtime.weight = l.defaultWeight;
        _layers.push_back(runtime);
    }
}

// insert reports whether the key was new. ResetRuntime leaves the set alone, so a key reported
// once stays quiet after a change of controller too.
bool Animator::FirstReport(const std::string& key) const { return _reported.insert(key).second; }

void Animator::ReportOnce(const std::string& key, const std::string& message) const {
    if (FirstReport(key)) Log::Error("Animator on '{}': {}", gameObject().name(), message);
}

// Turns a name into an index into _values, or -1 when there is no controller, no such parameter or
// a different type. The three faults share the bare name as their key, so a name logs only the
// first of them. The type check matters because all kinds are stored as floats, and nothing later
// would notice a mix-up.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* call) const {
    if (!_controller) {
        if (FirstReport(std::string(name)))
            Log::Error("Animator on '{}': {}(\"{}\") without a controller", gameObject().name(), call, name);
        return -1;
    }
    int index = _controller->FindParameter(name);
    if (index < 0) {
        if (FirstReport(std::string(name)))
            Log::Error("Animator on '{}': {}(\"{}\"): controller '{}' has no such parameter", gameObject().name(),
                       call, name, _controller->name);
        return -1;
    }
    if (_controller->parameters[index].type != type) {
        if (FirstReport(std::string(name)))
            Log::Error("Animator on '{}': {}(\"{}\"): the parameter is a {}", gameObject().name(), call, name,
                       TypeWord(_controller->parameters[index].type));
        return -1;
    }
    return index;
}

// Goes back from identifier to name and then takes the same path as a named call, so both forms
// give the same checks and messages.
int Animator::ParameterById(int id, AnimatorParameterType type, const char* call) const {
    // The long way round, by name, so the fault (no controller, no such parameter, the wrong type) is named.
    auto known = HashNames().find(id);
    if (known != HashNames().end()) return Parameter(known->second, type, call);
    ReportOnce(std::to_string(id), fmt::format("{}({}): no parameter has this identifier", call, id));
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) WriteParameter(i, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && _parameters[i].value != 0.0f;
}
bool Animator::GetBool(int id) const {
    int i = KnownParameter(id, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && _parameters[i].value != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) WriteParameter(i, value);
}
float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? _parameters[i].value : 0.0f;
}
float Animator::GetFloat(int id) const {
    int i = KnownParameter(id, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? _parameters[i].value : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) WriteParameter(i, 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) WriteParameter(i, 0.0f);
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return _controller ? _controller->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return 0.0f;
    return _layers[layerIndex].weight;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        // The "layer " prefix keeps this key apart from a parameter whose name is just the number.
        ReportOnce("layer " + std::to_string(layerIndex),
                   fmt::format("SetLayerWeight({}): there are {} layers", layerIndex, layerCount()));
        return;
    }
    _layers[layerIndex].weight = std::clamp(weight, 0.0f, 1.0f);
}

std::string Animator::GetCurrentStateName(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return {};
    const auto& layer = _controller->layers[layerIndex];
    // Before the first step a layer's state is still -1, so the controller's default state is
    // reported instead.
    int state = _layers[layerIndex].state < 0 ? layer.defaultState : _layers[layerIndex].state;
    return layer.states[state].name;
}

std::string Animator::GetNextStateName(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount() || _layers[layerIndex].next < 0) return {};
    return _controller->layers[layerIndex].states[_layers[layerIndex].next].name;
}

bool Animator::IsInTransition(int layerIndex) const {
    // next is -1 outside a transition, so it doubles as the flag for one in progress.
    return layerIndex >= 0 && layerIndex < layerCount() && _layers[layerIndex].next >= 0;
}

float Animator::GetNormalizedTime(int layerIndex) const {
    // A layer that has not entered a state has no entry to index, so its time reads as 0.
    if (layerIndex < 0 || layerIndex >= layerCount() || _layers[layerIndex].state < 0) return 0.0f;
    const auto& runtime = _layers[layerIndex];
    return NormalizedTime(_controller->layers[layerIndex].states[runtime.state], runtime.played);
}

// Searches the layer's states by name and takes the first match. Playing the current state
// restarts it. An unknown name is logged once and leaves the layer as it was, while a layer index
// out of range returns silently.
void Animator::Play(std::string_view stateName, int layerIndex) {
    if (layerIndex < 0 || layerIndex >= layerCount()) return;
    const auto& states = _controller->layers[layerIndex].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != stateName) continue;
        auto& runtime = _layers[layerIndex];
        runtime.state = static_cast<int>(i);
        runtime.played = 0;
        // Marks the state as newly entered, so events at time 0 fire on the next step.
        runtime.fresh = true;
        // Drops a fade in progress; otherwise the layer would go on towards the old destination.
        runtime.next = -1;
        return;
    }
    ReportOnce("state " + std::string(stateName), fmt::format("Play(\"{}\"): layer {} has no such state", stateName,
                                                              layerIndex));
}

namespace {
// Lines of a transform up to its parent pointer and its pose.
constexpr int kTransformLines = 3;
}  // namespace

void Animator::PrefetchRuntime() const {
    // An animator that may cull reads where it stands: its transform, then (PrefetchTargets) the parent's.
    if (_cullingMode != AnimatorCullingMode::AlwaysAnimate) PrefetchObject(&transform(), kTransformLines);
    if (!_layers.empty()) PrefetchObject(_layers.data());
    if (!_parameters.empty()) PrefetchObject(_parameters.data());
    // Two lines at a time, at most the first four bindings.
    size_t bytes = std::min<size_t>(_bindings.size(), 4) * sizeof(BindingRuntime);
    const char* at = reinterpret_cast<const char*>(_bindings.data());
    for (size_t offset = 0; offset < bytes; offset += 128) PrefetchObject(at + offset);
}

void Animator::PrefetchTargets() const {
    if (_cullingMode != AnimatorCullingMode::AlwaysAnimate)
        if (const Transform* parent = transform().parent()) PrefetchObject(parent, kTransformLines);
    // What an animator left out of sight last frame most likely writes nothing this one either.
    if (_outOfSight) return;
    // The raw pointer is never used but to ask for memory, which is harmless even when the target is gone.
    for (const BindingRuntime& b : _bindings)
        if (b.prefetchTarget) PrefetchObject(b.prefetchTarget);
}

void Animator::Awake() {
    // A controller already set from code is kept; the stored name is loaded only when there is
    // none.
    if (!_controllerName.empty() && !_controller) SetControllerName(_controllerName);
}

void Animator::OnEnable() {
    // Where it stood when it went off says nothing of where it comes back (a creature made again elsewhere).
    _outOfSight = false;
    // Listed once, on the first enable; the world skips it while it is disabled or inactive.
    if (_listed) return;
    _listed = true;
    gameObject().scene().Service<AnimatorWorld>().Add(*this);
}

namespace {
// A scene or template naming a controller whose file is missing or broken fails to load, naming that file.
Status ControllerLoads(std::string_view name) {
    auto loaded = AnimatorControllerLibrary::Instance().Load(name);
    if (!loaded) return Error{loaded.ErrorMessage()};
    return {};
}
}  // namespace

void Animator::Describe(FieldVisitor& v) {
    v.Field("_controller", _controllerName, &ControllerLoads);
    v.Field("_speed", _speed);
    v.Field("_cullingMode", _cullingMode,
            FieldRange::Enum(AnimatorCullingMode::AlwaysAnimate, AnimatorCullingMode::CullUpdateTransforms));
}

}  // namespace engine
