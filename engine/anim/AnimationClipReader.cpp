/*
 * Turns the JSON of one clip into an AnimationClip, throwing a fault that carries the path of the
 * offending value. For each curve it settles the component type first, since that and the property
 * name give the value kind, and the kind decides how the keys are read. Each curve then gets an
 * index into the controller's binding list, which all clips read into the same controller share.
 * Properties of other modules must be registered before a clip that keys them is read.
 */
#include "engine/anim/AnimationClipReader.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonValues.h"
#include "engine/data/LoadFault.h"

namespace engine::anim_detail {

using data::Fail;
using data::Json;

void CheckObject(const Json& json, const std::string& path, std::initializer_list<const char*> known, const char* what) {
    if (!json.is_object()) data::FailExpected(path, (std::string("a ") + what + " object").c_str(), json);
    data::CheckKeys(json, path, known, what);
}

namespace {

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (auto& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

// The component type of a curve: as written, or the only one that has the property.
std::string CurveComponent(const Json& json, const std::string& path, const std::string& property) {
    if (json.contains("component")) {
        std::string type = data::ReadString(json["component"], path + "/component");
        // Checked here so that ReadCurve can use the result of its own lookup without a null test.
        if (!AnimatedProperties::Find(type, property))
            Fail(path + "/property", "'" + type + "' has no animatable property '" + property + "'");
        return type;
    }
    // With only the built-in properties, "color" alone means the SpriteRenderer. Once another
    // module registers a "color" of its own, the same data is ambiguous and has to name the
    // component.
    auto owners = AnimatedProperties::ComponentsWith(property);
    if (owners.empty()) Fail(path + "/property", "no component has an animatable property '" + property + "'");
    if (owners.size() > 1)
        Fail(path, "property '" + property + "' needs a \"component\": one of " + Join(owners));
    return owners.front();
}

Keyframe ReadKey(const Json& json, const std::string& path, AnimValueKind kind, float defaultZ) {
    CheckObject(json, path, {"time", "value"}, "keyframe");
    // Must come before the reads below: indexing a const JSON object with a key it lacks is
    // undefined.
    if (!json.contains("time") || !json.contains("value")) Fail(path, "a keyframe needs \"time\" and \"value\"");
    Keyframe key;
    key.timeSeconds = data::ReadFloat(json["time"], path + "/time");
    const std::string valuePath = path + "/value";
    // A float uses x only and a vector leaves w at 0; text goes into its own field and leaves the
    // value at zero. The default z matters to the vector kind alone.
    switch (kind) {
        case AnimValueKind::Float: key.value.x = data::ReadFloat(json["value"], valuePath); break;
        case AnimValueKind::Vector3:
            key.value = glm::vec4(data::ReadVector3(json["value"], valuePath, defaultZ), 0.0f);
            break;
        case AnimValueKind::Color: {
            Color c = data::ReadColor(json["value"], valuePath);
            key.value = {c.r, c.g, c.b, c.a};
            break;
        }
        case AnimValueKind::Text: key.text = data::ReadString(json["value"], valuePath); break;
    }
    return key;
}

// Finds the binding by a linear search or appends it, so indices already handed out stay valid. If
// two clips both key localPosition on "Body", they share index 0; a localScale curve read next
// gets 1. The kind is not compared because the component type and property already determine it.
int BindingOf(AnimatorController& controller, const AnimationCurve& curve) {
    for (size_t i = 0; i < controller.bindings.size(); ++i) {
        const auto& b = controller.bindings[i];
        if (b.path == curve.path && b.componentType == curve.componentType && b.property == curve.property)
            return static_cast<int>(i);
    }
    controller.bindings.push_back({curve.path, curve.componentType, curve.property, curve.kind});
    return static_cast<int>(controller.bindings.size()) - 1;
}

AnimationCurve ReadCurve(const Json& json, const std::string& path, AnimatorController& controller) {
    CheckObject(json, path, {"path", "component", "property", "keys"}, "curve");
    if (!json.contains("property")) Fail(path, "a curve needs a \"property\"");
    AnimationCurve curve;
    curve.property = data::ReadString(json["property"], path + "/property");
    if (json.contains("path")) curve.path = data::ReadString(json["path"], path + "/path");
    curve.componentType = CurveComponent(json, path, curve.property);
    const AnimatedProperty* property = AnimatedProperties::Find(curve.componentType, curve.property);
    curve.kind = property->kind;
    // [x, y] scale keys keep z at 1, so a flat sprite stays flat; positions take z 0.
    const float defaultZ = curve.property == "localScale" ? 1.0f : 0.0f;
    // An empty list is refused because ReadClip takes the last key of each curve to work out the
    // length.
    if (!json.contains("keys") || !json["keys"].is_array() || json["keys"].empty())
        Fail(path + "/keys", "a curve needs at least one key");
    const Json& keys = json["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string keyPath = path + "/keys/" + std::to_string(i);
        Keyframe key = ReadKey(keys[i], keyPath, curve.kind, defaultZ);
        // Sampling searches the keys by time and relies on this order. Equal times pass and make a
        // jump: with values 1 and 3 both at 0.5 s, the curve approaches 1 before that time and
        // gives 3 from it on.
        if (!curve.keys.empty() && key.timeSeconds < curve.keys.back().timeSeconds)
            Fail(keyPath + "/time", "keys must be in time order");
        curve.keys.push_back(std::move(key));
    }
    // Done last, so a curve that fails to read adds no binding.
    curve.binding = BindingOf(controller, curve);
    return curve;
}

AnimationEvent ReadEvent(const Json& json, const std::string& path) {
    CheckObject(json, path, {"time", "method", "argument"}, "event");
    if (!json.contains("time") || !json.contains("method")) Fail(path, "an event needs \"time\" and \"method\"");
    AnimationEvent event;
    event.timeSeconds = data::ReadFloat(json["time"], path + "/time");
    event.method = data::ReadString(json["method"], path + "/method");
    if (event.method.empty()) Fail(path + "/method", "empty method name");
    if (json.contains("argument")) {
        const Json& a = json["argument"];
        // The integer test must precede the general number test, which is true for integers too: 2
        // is stored as an int, 2.0 as a float. Without an "argument" the event keeps the default
        // one.
        if (a.is_boolean()) event.argument = a.get<bool>();
        else if (a.is_number_integer()) event.argument = data::ReadInt(a, path + "/argument");
        else if (a.is_number()) event.argument = data::ReadFloat(a, path + "/argument");
        else if (a.is_string()) event.argument = a.get<std::string>();
        else data::FailExpected(path + "/argument", "a bool, number or string", a);
    }
    return event;
}
}  // namespace

AnimationClip ReadClip(const Json& json, const std::string& path, std::string name, AnimatorController& controller) {
    if (!json.is_object()) data::FailExpected(path, "a clip object", json);
    CheckObject(json, path, {"length", "loop", "curves", "events"}, "clip");
    AnimationClip clip;
    clip.name = std::move(name);
    if (json.contains("loop")) clip.loop = data::ReadBool(json["loop"], path + "/loop");
    if (json.contains("curves")) {
        const Json& curves = json["curves"];
        if (!curves.is_array()) data::FailExpected(path + "/curves", "an array", curves);
        for (size_t i = 0; i < curves.size(); ++i) {
            clip.curves.push_back(ReadCurve(curves[i], path + "/curves/" + std::to_string(i), controller));
            // Keys ascend, so the last one is the curve's latest: curves ending at 0.5 s and 0.8 s
            // give a length of 0.8 s. Event times do not count.
            clip.lengthSeconds = std::max(clip.lengthSeconds, clip.curves.back().keys.back().timeSeconds);
        }
    }
    // Read after the curves so that a written length replaces the computed one, whether longer or
    // shorter. With 1.2 against a last key at 0.8 s, the final values hold for the remaining 0.4
    // s. A length of 0 is accepted, and ClipTime then returns 0 for any playing time.
    if (json.contains("length")) {
        clip.lengthSeconds = data::ReadFloat(json["length"], path + "/length");
        if (clip.lengthSeconds < 0.0f) Fail(path + "/length", "a clip cannot be shorter than 0 seconds");
    }
    if (json.contains("events")) {
        const Json& events = json["events"];
        if (!events.is_array()) data::FailExpected(path + "/events", "an array", events);
        for (size_t i = 0; i < events.size(); ++i) {
            std::string eventPath = path + "/events/" + std::to_string(i);
            clip.events.push_back(ReadEvent(events[i], eventPath));
            // The new event is already in the list, so it is compared with the one before it, and
            // the size test keeps the first event from being compared with nothing. Events at
            // equal times are allowed and keep their order in the data.
            if (clip.events.size() > 1 && clip.events.back().timeSeconds < clip.events[clip.events.size() - 2].timeSeconds)
                Fail(eventPath + "/time", "events must be in time order");
        }
    }
    return clip;
}

}  // namespace engine::anim_detail
