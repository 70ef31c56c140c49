// Reading the JSON description of a map set. Every fault names where it is: "maps[0] \"Player\" bindings[3]".
#include <nlohmann/json.hpp>

#include <set>

#include "engine/input/InputActionAsset.h"

namespace engine {

using nlohmann::json;

namespace {

// Carries a failed check from the helpers and the reader up to FromJson, which catches it and puts
// the source name in front. The message already starts with the place, so the final text reads
// like: pad.json: maps[0] "Player" bindings[3]: missing "path".
struct Fault {
    std::string message;
};

// A missing optional key and a present empty string both come back empty, so callers cannot tell
// them apart. Being required concerns the key alone: "name": "" gets through here, and ReadMap
// rejects it afterwards. A JSON null counts as present and faults as a non-string.
std::string GetString(const json& object, const char* key, const std::string& where, bool required = false) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) throw Fault{where + ": missing \"" + key + "\""};
        return {};
    }
    if (!it->is_string()) throw Fault{where + ": \"" + key + "\" must be a string"};
    return it->get<std::string>();
}

// Absent means false. Nothing is converted, so 1 or "true" is a fault rather than a true value.
bool GetBool(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (!it->is_boolean()) throw Fault{where + ": \"" + key + "\" must be true or false"};
    return it->get<bool>();
}

const json& GetArray(const json& object, const char* key, const std::string& where) {
    // Static because the function returns a reference: a missing key yields this shared empty
    // array, a present one yields a node inside the parsed document. Callers can loop over either
    // without copying, as long as the document lives.
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) throw Fault{where + ": \"" + key + "\" must be an array"};
    return *it;
}

// Callers pass the result of GetString, so leaving the key out and giving an empty text are both
// accepted.
void RequireEmpty(const std::string& value, const char* what, const std::string& where) {
    // The system applies neither; taking one silently would make the action behave unlike its description.
    if (!value.empty()) throw Fault{where + ": " + what + " \"" + value + "\" are not supported"};
}

// The match is exact, including case: "button" is a fault.
InputActionType ParseType(const std::string& text, const std::string& where) {
    if (text == "Value") return InputActionType::Value;
    if (text == "Button") return InputActionType::Button;
    if (text == "PassThrough") return InputActionType::PassThrough;
    throw Fault{where + ": unknown action type \"" + text + "\""};
}

void CheckControlType(const std::string& text, const std::string& where) {
    static const std::set<std::string> known = {"",      "Vector2", "Vector3", "Quaternion", "Button",
                                                "Axis",  "Analog",  "Stick",   "Dpad"};
    if (!known.count(text)) throw Fault{where + ": unknown expected control type \"" + text + "\""};
}

// "2DVector", "Dpad", "2DVector(mode=2)".
CompositeMode ParseComposite(const std::string& text, const std::string& where) {
    size_t paren = text.find('(');
    // Without a parenthesis paren is npos and substr takes the whole text, so "Dpad" alone is its
    // own kind.
    std::string kind = text.substr(0, paren);
    if (kind != "2DVector" && kind != "Dpad") throw Fault{where + ": unknown composite \"" + kind + "\""};
    if (paren == std::string::npos) return CompositeMode::DigitalNormalized;
    // Must come before the length below is computed. For "Dpad(" that would be 5 - 4 - 2, which
    // wraps around in size_t.
    if (text.back() != ')') throw Fault{where + ": unclosed parameters in \"" + text + "\""};
    // Drops the opening and the closing parenthesis: "2DVector(mode=2)" has 16 characters with the
    // parenthesis at 8, so 6 characters from position 9 give "mode=2". "Dpad()" gives an empty
    // text and takes the default mode.
    std::string params = text.substr(paren + 1, text.size() - paren - 2);
    if (params == "mode=0" || params.empty()) return CompositeMode::DigitalNormalized;
    if (params == "mode=1") return CompositeMode::Digital;
    if (params == "mode=2") return CompositeMode::Analog;
    throw Fault{where + ": unknown composite parameters \"" + params + "\""};
}

// The role of a part comes from the binding's name, so for parts that field is not free text. A
// part without a name ends in this fault.
CompositePart ParsePart(const std::string& name, const std::string& where) {
    if (name == "up") return CompositePart::Up;
    if (name == "down") return CompositePart::Down;
    if (name == "left") return CompositePart::Left;
    if (name == "right") return CompositePart::Right;
    throw Fault{where + ": unknown composite part \"" + name + "\""};
}

}  // namespace

// Fills an asset in place during one pass over the document. The id set and the open composite are
// state of that pass, so each document needs a fresh reader. A Fault leaves the asset partly
// filled; FromJson then discards it.
class InputDescriptionReader {
public:
    explicit InputDescriptionReader(InputActionAsset& asset) : _asset(asset) {}

    void Read(const json& root) {
        if (!root.is_object()) throw Fault{"the description must be a JSON object"};
        // A missing version is accepted. The integer test runs first, so get<int> is not reached
        // for a text, and 1.0 is refused because it is stored as a floating-point number.
        if (auto v = root.find("version"); v != root.end() && (!v->is_number_integer() || v->get<int>() != 1))
            throw Fault{"unsupported \"version\" (only 1 is read)"};
        _asset._name = GetString(root, "name", "document");
        // GetArray treats a missing key as an empty array, so the demand for "maps" has to be made
        // here. An empty array of maps still passes, and "controlSchemes" may be left out
        // altogether.
        if (!root.contains("maps")) throw Fault{"document: missing \"maps\""};
        const json& maps = GetArray(root, "maps", "document");
        for (size_t i = 0; i < maps.size(); ++i) ReadMap(maps[i], "maps[" + std::to_string(i) + "]");
        const json& schemes = GetArray(root, "controlSchemes", "document");
        for (size_t i = 0; i < schemes.size(); ++i) ReadScheme(schemes[i], "controlSchemes[" + std::to_string(i) + "]");
    }

private:
    // Maps, actions and bindings share one set, so a binding may not reuse the id of an action,
    // even in another map. Empty ids are skipped; otherwise the second element without an id would
    // be reported as a duplicate.
    void CheckId(const std::string& id, const std::string& where) {
        if (!id.empty() && !_ids.insert(id).second) throw Fault{where + ": id " + id + " is used twice"};
    }

    void ReadMap(const json& j, std::string where) {
        if (!j.is_object()) throw Fault{where + ": must be an object"};
        std::string name = GetString(j, "name", where, true);
        where += " \"" + name + "\"";
        if (name.empty()) throw Fault{where + ": empty map name"};
        // The map joins the asset at the end of this method, so the lookup sees earlier maps and
        // not the one being read.
        if (_asset.FindActionMap(name)) throw Fault{where + ": a map of this name comes earlier"};
        std::string id = GetString(j, "id", where);
        CheckId(id, where);
        // The map lives on the heap, so its address stays the same when the pointer is moved into
        // the asset. The actions are constructed with a reference to it before that move.
        auto map = std::make_unique<InputActionMap>(_asset, name, id);
        // The index refers to the bindings of one map. Carried over, it would let a part at the
        // start of this map attach to a position from the previous one.
        _composite = -1;
        // Actions are read before bindings, whatever their order in the JSON, because ReadBinding
        // looks up its action and faults when it is not there yet.
        const json& actions = GetArray(j, "actions", where);
        for (size_t i = 0; i < actions.size(); ++i) ReadAction(*map, actions[i], where + " actions[" + std::to_string(i) + "]");
        const json& bindings = GetArray(j, "bindings", where);
        for (size_t i = 0; i < bindings.size(); ++i)
            ReadBinding(*map, bindings[i], where + " bindings[" + std::to_string(i) + "]");
        _asset._maps.push_back(std::move(map));
    }

    void ReadAction(InputActionMap& map, const json& j, std::string where) {
        if (!j.is_object()) throw Fault{where + ": must be an object"};
        std::string name = GetString(j, "name", where, true);
        where += " \"" + name + "\"";
        if (name.empty() || name.find('/') != std::string::npos) throw Fault{where + ": bad action name"};
        // Names need to be unique within their map; two maps may both have an action "Jump".
        if (map.FindAction(name)) throw Fault{where + ": an action of this name comes earlier in the map"};
        InputActionType type = ParseType(GetString(j, "type", where, true), where);
        std::string id = GetString(j, "id", where);
        CheckId(id, where);
        std::string expected = GetString(j, "expectedControlType", where);
        CheckControlType(expected, where);
        RequireEmpty(GetString(j, "processors", where), "processors", where);
        RequireEmpty(GetString(j, "interactions", where), "interactions", where);
        map._actions.push_back(std::make_unique<InputAction>(map, name, id, type, expected,
                                                             GetBool(j, "initialStateCheck", where)));
    }

    void ReadBinding(InputActionMap& map, const json& j, const std::string& where) {
        if (!j.is_object()) throw Fault{where + ": must be an object"};
        InputBinding b;
        b.name = GetString(j, "name", where);
        b.id = GetString(j, "id", where);
        // Required for composites too, where it holds the composite kind such as
        // "2DVector(mode=1)" instead of a control path.
        b.path = GetString(j, "path", where, true);
        b.interactions = GetString(j, "interactions", where);
        b.processors = GetString(j, "processors", where);
        b.groups = GetString(j, "groups", where);
        b.action = GetString(j, "action", where, true);
        b.isComposite = GetBool(j, "isComposite", where);
        b.isPartOfComposite = GetBool(j, "isPartOfComposite", where);
        CheckId(b.id, where);
        RequireEmpty(b.interactions, "interactions", where);
        RequireEmpty(b.processors, "processors", where);
        if (b.isComposite && b.isPartOfComposite) throw Fault{where + ": both composite and part of one"};
        BindingInfo info;
        InputAction* action = map.FindAction(b.action);
        if (!action) throw Fault{where + ": no action \"" + b.action + "\" in map \"" + map.name() + "\""};
        // FindAction gives a pointer, while the binding info stores a position, so the action is
        // searched again by identity.
        for (size_t i = 0; i < map._actions.size(); ++i) {
            if (map._actions[i].get() == action) info.actionIndex = static_cast<int>(i);
        }
        // The position this binding will take once it is pushed at the end. Nothing may be added
        // to the bindings before that, or the indices stored for the action and the composite
        // would be wrong.
        int index = static_cast<int>(map._bindings.size());
        if (b.isComposite) {
            info.mode = ParseComposite(b.path, where);
            // Opens a run of parts. With a composite at 0, parts at 1 to 4 and a plain binding at
            // 5, the parts get compositeIndex 0, the plain binding closes the run, and a part at 6
            // is a fault.
            _composite = index;
        } else {
            if (b.isPartOfComposite) {
                if (_composite < 0) throw Fault{where + ": a composite part with no composite before it"};
                // Compared as text, so a part has to spell the action exactly as its composite
                // does.
                if (map._bindings[_composite].action != b.action)
                    throw Fault{where + ": part of a composite of another action"};
                info.part = ParsePart(b.name, where);
                info.compositeIndex = _composite;
            } else {
                _composite = -1;
            }
            auto path = ControlPath::Parse(b.path);
            if (!path) throw Fault{where + ": " + path.ErrorMessage()};
            // A binding has to reach a control. ReadScheme leaves this check out, because its
            // paths describe devices.
            if (!path->HasControl()) throw Fault{where + ": control path \"" + b.path + "\" names no control"};
            if (Status s = path->CheckAgainstLayouts(); !s) throw Fault{where + ": " + s.ErrorMessage()};
            info.path = std::move(*path);
        }
        action->AddBindingIndex(index);
        // Bindings and infos are pushed together, so the same index in both vectors describes the
        // same binding. A composite gets an info too, with its path left at the default.
        map._bindings.push_back(std::move(b));
        map._info.push_back(std::move(info));
    }

    void ReadScheme(const json& j, std::string where) {
        if (!j.is_object()) throw Fault{where + ": must be an object"};
        InputControlScheme scheme;
        scheme.name = GetString(j, "name", where, true);
        where += " \"" + scheme.name + "\"";
        scheme.bindingGroup = GetString(j, "bindingGroup", where);
        // A scheme "Touch" without a bindingGroup gets the group "Touch".
        if (scheme.bindingGroup.empty()) scheme.bindingGroup = scheme.name;
        const json& devices = GetArray(j, "devices", where);
        for (size_t i = 0; i < devices.size(); ++i) {
            std::string at = where + " devices[" + std::to_string(i) + "]";
            if (!devices[i].is_object()) throw Fault{at + ": must be an object"};
            InputDeviceRequirement r;
            r.devicePath = GetString(devices[i], "devicePath", at, true);
            // Parsed for validation alone: a bad path faults at load, while the requirement keeps
            // the original text.
            auto path = ControlPath::Parse(r.devicePath);
            if (!path) throw Fault{at + ": " + path.ErrorMessage()};
            if (Status s = path->CheckAgainstLayouts(); !s) throw Fault{at + ": " + s.ErrorMessage()};
            r.isOptional = GetBool(devices[i], "isOptional", at);
            r.isOR = GetBool(devices[i], "isOR", at);
            scheme.devices.push_back(std::move(r));
        }
        // Runs after the devices are read, so a faulty device in a duplicate scheme is reported
        // first.
        if (_asset.FindControlSchemeIndex(scheme.name) >= 0) throw Fault{where + ": a scheme of this name comes earlier"};
        _asset._schemes.push_back(std::move(scheme));
    }

    InputActionAsset& _asset;
    std::set<std::string> _ids;
    // Index, in the current map's bindings, of the composite that a following part joins; -1 when
    // none is open.
    int _composite = -1;
};

Result<std::unique_ptr<InputActionAsset>> InputActionAsset::FromJson(std::string_view text,
                                                                       std::string_view sourceName) {
    auto asset = std::make_unique<InputActionAsset>();
    try {
        // The iterator pair bounds the input, so the text needs no terminating null.
        json root = json::parse(text.begin(), text.end());
        InputDescriptionReader(*asset).Read(root);
    } catch (const json::exception& e) {
        return Error{std::string(sourceName) + ": " + e.what()};
    } catch (const Fault& f) {
        return Error{std::string(sourceName) + ": " + f.message};
    }
    return asset;
}

}  // namespace engine
