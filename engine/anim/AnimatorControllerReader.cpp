// Reads data/animators/<Name>.json into an AnimatorController; every fault names the file and JSON path.
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClipReader.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonValues.h"
#include "engine/data/LoadFault.h"

namespace engine {

using data::Fail;
using data::Json;

using anim_detail::CheckObject;

namespace {

// A missing key reads as an empty list, while a present value of another type, null included, is a
// fault. The empty array is static so that the returned reference outlives the call.
const Json& ArrayAt(const Json& owner, const char* key, const std::string& path) {
    static const Json empty = Json::array();
    if (!owner.contains(key)) return empty;
    const Json& value = owner[key];
    if (!value.is_array()) data::FailExpected(path + "/" + key, "an array", value);
    return value;
}

// Has to run before the clips and layers are read: conditions and states look parameters up by
// name and store their index in this vector.
void ReadParameters(const Json& root, AnimatorController& c) {
    const Json& list = ArrayAt(root, "parameters", "");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path = "/parameters/" + std::to_string(i);
        const Json& p = list[i];
        CheckObject(p, path, {"name", "type", "default"}, "parameter");
        if (!p.contains("name") || !p.contains("type")) Fail(path, "a parameter needs \"name\" and \"type\"");
        AnimatorParameter param;
        param.name = data::ReadString(p["name"], path + "/name");
        // Lookups return the first match, so a second parameter of the same name could never be
        // reached by name.
        if (c.FindParameter(param.name) >= 0) Fail(path + "/name", "a second parameter named '" + param.name + "'");
        std::string type = data::ReadString(p["type"], path + "/type");
        if (type == "bool") param.type = AnimatorParameterType::Bool;
        else if (type == "float") param.type = AnimatorParameterType::Float;
        else if (type == "trigger") param.type = AnimatorParameterType::Trigger;
        else Fail(path + "/type", "unknown parameter type '" + type + "' (bool, float or trigger)");
        if (p.contains("default")) {
            // The JSON type must match the parameter type: a float takes a number, the other two
            // take true or false. They are stored as 1 or 0, which fits conditions that test a
            // value against zero.
            param.defaultValue = param.type == AnimatorParameterType::Float
                                     ? data::ReadFloat(p["default"], path + "/default")
                                     : (data::ReadBool(p["default"], path + "/default") ? 1.0f : 0.0f);
        }
        c.parameters.push_back(std::move(param));
    }
}

// Clips are stored in the order the JSON object yields its keys, and states refer to them by that
// index, so this has to run before the layers are read.
void ReadClips(const Json& root, AnimatorController& c) {
    if (!root.contains("clips")) return;
    const Json& clips = root["clips"];
    if (!clips.is_object()) data::FailExpected("/clips", "an object of clips by name", clips);
    for (auto it = clips.begin(); it != clips.end(); ++it)
        c.clips.push_back(anim_detail::ReadClip(it.value(), "/clips/" + it.key(), it.key(), c));
}

// Turns a state name into its index; with states Idle and Run, "Run" gives 1. It searches only the
// states already in the layer, so they must all be read before a default state or transition is
// resolved. There is no return after Fail, which leaves by throwing.
int StateIndex(const AnimatorLayer& layer, const Json& value, const std::string& path) {
    std::string name = data::ReadString(value, path);
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    Fail(path, "no state named '" + name + "' in layer '" + layer.name + "'");
}

// Resolves the parameter first, because its type decides which operators are allowed: "greater" or
// "less" for a float, an optional "is" for a bool or trigger.
AnimatorCondition ReadCondition(const Json& json, const std::string& path, const AnimatorController& c) {
    CheckObject(json, path, {"parameter", "is", "greater", "less"}, "condition");
    if (!json.contains("parameter")) Fail(path, "a condition needs a \"parameter\"");
    AnimatorCondition cond;
    std::string name = data::ReadString(json["parameter"], path + "/parameter");
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) Fail(path + "/parameter", "no parameter named '" + name + "'");
    const bool isFloat = c.parameters[cond.parameter].type == AnimatorParameterType::Float;
    // Two or more operators are rejected for every type. None at all passes this check: a float is
    // refused further down, while a bool or trigger then means "is true".
    int operators = int(json.contains("is")) + int(json.contains("greater")) + int(json.contains("less"));
    if (operators > 1) Fail(path, "a condition takes one of \"is\", \"greater\" or \"less\"");
    if (isFloat) {
        if (json.contains("greater")) cond.mode = ConditionMode::Greater;
        else if (json.contains("less")) cond.mode = ConditionMode::Less;
        else Fail(path, "float parameter '" + name + "' needs \"greater\" or \"less\"");
        // Reads the key that chose the mode: "greater": 0.5 gives Greater with a threshold of 0.5.
        // The comparison made at run time is strict, so a value of exactly 0.5 does not hold.
        cond.threshold = data::ReadFloat(json[cond.mode == ConditionMode::Greater ? "greater" : "less"],
                                         path + (cond.mode == ConditionMode::Greater ? "/greater" : "/less"));
        return cond;
    }
    if (json.contains("greater") || json.contains("less"))
        Fail(path, "'" + name + "' is not a float parameter: use \"is\"");
    // A trigger condition needs no operator: it holds while the trigger is set.
    bool wanted = json.contains("is") ? data::ReadBool(json["is"], path + "/is") : true;
    // The threshold keeps its 0 here, since these two modes compare the value with zero and do not
    // read it.
    cond.mode = wanted ? ConditionMode::True : ConditionMode::False;
    return cond;
}

// The layer must already hold all its states and the controller all its parameters, because both
// ends and each condition are resolved to indices here.
AnimatorTransition ReadTransition(const Json& json, const std::string& path, const AnimatorLayer& layer,
                                  const AnimatorController& c) {
    CheckObject(json, path, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"},
                    "transition");
    if (!json.contains("from") || !json.contains("to")) Fail(path, "a transition needs \"from\" and \"to\"");
    AnimatorTransition t;
    // The word "any" is tested before the state names, so as a source it means any state even if
    // the layer has a state called "any". As a target it is looked up like other names.
    bool fromAny = json["from"].is_string() && json["from"].get<std::string>() == "any";
    t.from = fromAny ? -1 : StateIndex(layer, json["from"], path + "/from");
    t.to = StateIndex(layer, json["to"], path + "/to");
    const Json& conditions = ArrayAt(json, "conditions", path);
    for (size_t i = 0; i < conditions.size(); ++i)
        t.conditions.push_back(ReadCondition(conditions[i], path + "/conditions/" + std::to_string(i), c));
    // Null counts as absent. An exit time of 0 still counts as set, because the field is an
    // optional and not a number with a special value.
    if (json.contains("exitTime") && !json["exitTime"].is_null())
        t.exitTime = data::ReadFloat(json["exitTime"], path + "/exitTime");
    if (json.contains("duration")) {
        t.durationSeconds = data::ReadFloat(json["duration"], path + "/duration");
        if (t.durationSeconds < 0.0f) Fail(path + "/duration", "a duration cannot be negative");
    }
    if (json.contains("canTransitionToSelf"))
        t.canTransitionToSelf = data::ReadBool(json["canTransitionToSelf"], path + "/canTransitionToSelf");
    // Without either the transition would fire on every frame.
    if (t.conditions.empty() && !t.exitTime) Fail(path, "a transition needs conditions or an exit time");
    // Together with the check before it, this means an any-state transition has at least one
    // condition.
    if (fromAny && t.exitTime) Fail(path + "/exitTime", "an any-state transition has no exit time");
    return t;
}

// The clip and the speed parameter are stored as indices, so the controller's clips and parameters
// must be complete by now.
AnimatorState ReadState(const Json& json, const std::string& path, const AnimatorController& c) {
    CheckObject(json, path, {"name", "clip", "speed", "speedParameter"}, "state");
    if (!json.contains("name")) Fail(path, "a state needs a \"name\"");
    AnimatorState s;
    s.name = data::ReadString(json["name"], path + "/name");
    // A missing or null clip leaves the index at -1, the empty state; a name that matches no clip
    // is a fault.
    if (json.contains("clip") && !json["clip"].is_null()) {
        std::string clip = data::ReadString(json["clip"], path + "/clip");
        s.clip = c.FindClip(clip);
        if (s.clip < 0) Fail(path + "/clip", "no clip named '" + clip + "'");
    }
    if (json.contains("speed")) s.speed = data::ReadFloat(json["speed"], path + "/speed");
    if (json.contains("speedParameter")) {
        std::string name = data::ReadString(json["speedParameter"], path + "/speedParameter");
        s.speedParameter = c.FindParameter(name);
        // The index is tested first, so that -1 is not used to subscript the parameters. An
        // unknown name and a parameter of another type give the same message.
        if (s.speedParameter < 0 || c.parameters[s.speedParameter].type != AnimatorParameterType::Float)
            Fail(path + "/speedParameter", "no float parameter named '" + name + "'");
    }
    return s;
}

// Builds the states first, then the default state and the transitions, since those name states of
// this layer.
AnimatorLayer ReadLayer(const Json& json, const std::string& path, size_t index, const AnimatorController& c) {
    CheckObject(json, path, {"name", "weight", "defaultState", "states", "transitions"}, "layer");
    AnimatorLayer layer;
    // Unnamed layers are numbered from zero, so the second one becomes "Layer 1".
    layer.name = json.contains("name") ? data::ReadString(json["name"], path + "/name") : "Layer " + std::to_string(index);
    // The base layer shows by default; layers above it start hidden until code or data raises them.
    layer.defaultWeight = index == 0 ? 1.0f : 0.0f;
    if (json.contains("weight")) layer.defaultWeight = data::ReadFloat(json["weight"], path + "/weight");
    const Json& states = ArrayAt(json, "states", path);
    if (states.empty()) Fail(path + "/states", "a layer needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string statePath = path + "/states/" + std::to_string(i);
        layer.states.push_back(ReadState(states[i], statePath, c));
        // Compares the newest state with those before it; for the first state the loop does not
        // run. Unique names keep StateIndex unambiguous.
        for (size_t j = 0; j + 1 < layer.states.size(); ++j)
            if (layer.states[j].name == layer.states.back().name)
                Fail(statePath + "/name", "a second state named '" + layer.states.back().name + "'");
    }
    // Without this key the default stays 0, the first state, which exists because an empty list
    // was refused above.
    if (json.contains("defaultState")) layer.defaultState = StateIndex(layer, json["defaultState"], path + "/defaultState");
    const Json& transitions = ArrayAt(json, "transitions", path);
    // The step that looks for a transition takes the first one that fits, so this order is a
    // priority: any-state transitions win over those of the current state. Data listing Idle to
    // Run, any to Hit, Run to Idle is stored as any to Hit, Idle to Run, Run to Idle.
    std::vector<AnimatorTransition> fromAny, fromState;
    for (size_t i = 0; i < transitions.size(); ++i) {
        auto t = ReadTransition(transitions[i], path + "/transitions/" + std::to_string(i), layer, c);
        (t.from < 0 ? fromAny : fromState).push_back(std::move(t));
    }
    layer.transitions = std::move(fromAny);
    for (auto& t : fromState) layer.transitions.push_back(std::move(t));
    return layer;
}

}  // namespace

// Parameters, clips and layers are read in that order, each resolving names against what came
// before. The helpers report a fault by throwing; it is caught here and returned as an Error, and
// the partly built controller is dropped.
Result<std::shared_ptr<const AnimatorController>> ReadAnimatorController(const std::string& file, std::string name) {
    Json root;
    if (Status read = data::ReadJsonFile(file, root); !read) return Error{read.ErrorMessage()};
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    controller->file = file;
    try {
        if (!root.is_object()) data::FailExpected("", "an animator controller object", root);
        CheckObject(root, "", {"parameters", "clips", "layers"}, "animator controller");
        ReadParameters(root, *controller);
        ReadClips(root, *controller);
        const Json& layers = ArrayAt(root, "layers", "");
        if (layers.empty()) Fail("/layers", "a controller needs at least one layer");
        // The controller is passed along while its layers grow; ReadLayer uses only its parameters
        // and clips, which no longer change. The index matters, as layer 0 gets a different
        // default weight.
        for (size_t i = 0; i < layers.size(); ++i)
            controller->layers.push_back(ReadLayer(layers[i], "/layers/" + std::to_string(i), i, *controller));
    } catch (data::LoadFault& fault) {
        // The helpers know only the JSON path, so the file name is added here before the text is
        // made.
        fault.file = file;
        return Error{fault.Text()};
    }
    // The pointer becomes const here, once reading is complete, so callers can share the
    // controller but not change it through this pointer.
    return std::shared_ptr<const AnimatorController>(std::move(controller));
}

}  // namespace engine
