/*
 * Reads an object's declared fields out of JSON and reports faulty data together with its JSON
 * path. A stack of frames tracks the object, struct or list element being read; a field call looks
 * its key up in the top frame and leaves the value alone when the key is absent. References and
 * event listeners are queued in PendingLinks, as their targets may not exist yet, and ResolveLinks
 * connects them afterwards. Finish must come after the last field, since keys not asked for by
 * then are faults.
 */
#include "engine/data/JsonFieldReader.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/JsonValues.h"
#include "engine/data/LoadFault.h"
#include "engine/data/RefAssign.h"

namespace engine::data {

int ReadRefId(const Json& value, const std::string& path) {
    const char* what = "a reference {\"ref\": id} or null";
    if (!value.is_object() || !value.contains("ref")) FailExpected(path, what, value);
    CheckKeys(value, path, {"ref"}, "a reference");
    return ReadInt(value["ref"], path + "/ref");
}

// Call this once every object an id can name has been made, as an id that `find` does not know is
// a fault. The queues are emptied only when all links succeed.
void PendingLinks::ResolveLinks(const std::function<Object*(int id)>& find) {
    for (auto& ref : _refs) {
        Object* target = find(ref.id);
        if (!target) Fail(ref.path, "reference to missing id " + std::to_string(ref.id));
        std::string error;
        if (!AssignRef(ref.slot, target, error)) Fail(ref.path, error + " (id " + std::to_string(ref.id) + ")");
    }
    for (auto& pending : _listeners) {
        Object* target = find(pending.id);
        if (!target) Fail(pending.path + "/target", "reference to missing id " + std::to_string(pending.id));
        // The listener is found by its index, not by a kept pointer, because the list may have
        // grown and moved since it was queued.
        PersistentListener& listener = pending.events->Persistent()[pending.index];
        listener.target.Reset(target);
        std::string error;
        if (listener.Bind(&error)) continue;
        // JSON cannot tell 1 from 1.0 reliably: a whole number may be meant for a float method.
        if (auto* whole = std::get_if<int>(&listener.argument)) {
            listener.argument = static_cast<float>(*whole);
            if (listener.Bind()) continue;
            listener.argument = *whole;
        }
        // The message comes from the first Bind, as the second try is given nowhere to write one.
        Fail(pending.path + "/method", "cannot bind listener '" + listener.method + "': " + error);
    }
    _refs.clear();
    _listeners.clear();
}

JsonFieldReader::JsonFieldReader(const Json& object, std::string path, PendingLinks& links, const char* ownerType,
                                 std::initializer_list<const char*> reserved, Values values)
    : _links(links), _ownerType(ownerType), _reserved(reserved.begin(), reserved.end()), _values(values) {
    if (!object.is_object()) FailExpected(path, "an object", object);
    _frames.push_back({&object, std::move(path), false, {}});
}

void JsonFieldReader::Finish() { CheckSeen(_frames.front()); }

// A key in the data that no field call asked for is a fault, so a misspelt name is reported
// instead of silently leaving a default. Reserved keys are excused in the outermost frame only;
// inside a nested struct the same key fails.
void JsonFieldReader::CheckSeen(const Frame& frame) const {
    if (!frame.value || !frame.value->is_object()) return;
    bool top = &frame == &_frames.front();
    for (auto it = frame.value->begin(); it != frame.value->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(frame.seen.begin(), frame.seen.end(), key) != frame.seen.end()) continue;
        if (top && std::find(_reserved.begin(), _reserved.end(), key) != _reserved.end()) continue;
        Fail(frame.path + "/" + key, "unknown field '" + key + "' (" + _ownerType + " declares no such field)");
    }
}

// Returns null when the key is absent, and also when the whole enclosing struct is, so callers
// keep the value they had. `path` is set for error messages: the name "speed" in a frame at
// "/components/0" gives "/components/0/speed".
const Json* JsonFieldReader::Find(std::string_view name, std::string& path) {
    Frame& frame = _frames.back();
    if (!frame.value) return nullptr;
    // An unnamed field in a list element means the element itself: in [3, 4] the second visit
    // reads 4 directly, with no key to look up.
    if (frame.element && name.empty()) {
        // Each element is read once: later unnamed fields of the same element would be a Describe mistake.
        frame.element = false;
        path = frame.path;
        return frame.value;
    }
    std::string key(name);
    path = frame.path + "/" + key;
    if (!frame.value->is_object()) FailExpected(frame.path, "an object", *frame.value);
    // Noted even when the key turns out to be absent; CheckSeen compares the data's keys against
    // this list.
    frame.seen.push_back(key);
    auto it = frame.value->find(key);
    return it == frame.value->end() ? nullptr : &*it;
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    std::string path;
    if (const Json* v = Find(name, path)) value = ReadBool(*v, path);
}

void JsonFieldReader::Field(std::string_view name, int& value) {
    std::string path;
    if (const Json* v = Find(name, path)) value = ReadInt(*v, path);
}

void JsonFieldReader::Field(std::string_view name, float& value) {
    std::string path;
    if (const Json* v = Find(name, path)) value = ReadFloat(*v, path);
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    std::string path;
    if (const Json* v = Find(name, path)) value = ReadString(*v, path);
}

void JsonFieldReader::Field(std::string_view name, Vector2& value) {
    std::string path;
    if (const Json* v = Find(name, path)) value = ReadVector2(*v, path);
}

void JsonFieldReader::Field(std::string_view name, Vector3& value) {
    std::string path;
    if (const Json* v = Find(name, path)) value = ReadVector3(*v, path);
}

void JsonFieldReader::Field(std::string_view name, Color& value) {
    std::string path;
    if (const Json* v = Find(name, path)) value = ReadColor(*v, path);
}

void JsonFieldReader::Field(std::string_view name, Rect& value) {
    std::string path;
    if (const Json* v = Find(name, path)) value = ReadRect(*v, path);
}

// The range binds authored values only; values from elsewhere are taken as they are.
void JsonFieldReader::CheckRange(float value, FieldRange range, const std::string& path) const {
    if (_values == Values::Authored && !range.Contains(value))
        Fail(path, fmt::format("{} is out of range (the field takes {})", value, range.Text()));
}

void JsonFieldReader::Field(std::string_view name, int& value, FieldRange range) {
    std::string path;
    if (const Json* v = Find(name, path)) {
        // Read into a local first, so a value out of range fails before the field is changed.
        int read = ReadInt(*v, path);
        CheckRange(static_cast<float>(read), range, path);
        value = read;
    }
}

void JsonFieldReader::Field(std::string_view name, float& value, FieldRange range) {
    std::string path;
    if (const Json* v = Find(name, path)) {
        float read = ReadFloat(*v, path);
        CheckRange(read, range, path);
        value = read;
    }
}

void JsonFieldReader::Field(std::string_view name, Vector2& value, FieldRange range) {
    std::string path;
    if (const Json* v = Find(name, path)) {
        Vector2 read = ReadVector2(*v, path);
        // Each component is checked under its own path, so a bad y in "/offset" is reported at
        // "/offset/1".
        for (int i = 0; i < 2; ++i) CheckRange(read[i], range, path + "/" + std::to_string(i));
        value = read;
    }
}

void JsonFieldReader::Field(std::string_view name, std::string& value, AssetCheck check) {
    std::string path;
    if (const Json* v = Find(name, path)) {
        std::string read = ReadString(*v, path);
        // An empty string skips the check, so a field may name no asset.
        if (_values == Values::Authored && !read.empty())
            if (Status loads = check(read); !loads) Fail(path, loads.ErrorMessage());
        value = std::move(read);
    }
}

void JsonFieldReader::RefField(std::string_view name, RefSlot& slot) {
    std::string path;
    const Json* v = Find(name, path);
    if (!v) return;
    // Null clears the reference at once, while an id has to wait in the queue for ResolveLinks. An
    // absent key does neither.
    if (v->is_null()) {
        slot.assign(slot.ref, nullptr);
        return;
    }
    _links.AddRef(slot, ReadRefId(*v, path), path);
}

void JsonFieldReader::TemplateField(std::string_view name, TemplateSlot& slot) {
    std::string path;
    if (const Json* v = Find(name, path)) _links.SetTemplate(slot, *v, path);
}

void JsonFieldReader::EventField(std::string_view name, EventListBase& events) {
    std::string path;
    const Json* v = Find(name, path);
    if (!v) return;
    if (!v->is_array()) FailExpected(path, "a list of listeners", *v);
    // Listeners in the data replace those already there, so an empty list removes them all, while
    // an absent key keeps them.
    events.Persistent().clear();
    for (size_t i = 0; i < v->size(); ++i) ReadListener(events, (*v)[i], path + "/" + std::to_string(i));
}

void JsonFieldReader::ReadListener(EventListBase& events, const Json& entry, const std::string& path) {
    if (!entry.is_object()) FailExpected(path, "a listener {\"target\", \"method\"}", entry);
    CheckKeys(entry, path, {"target", "method", "argument"}, "a listener");
    if (!entry.contains("target") || entry["target"].is_null()) Fail(path, "listener has no target");
    if (!entry.contains("method")) Fail(path, "listener has no method");
    PersistentListener listener;
    listener.method = ReadString(entry["method"], path + "/method");
    // Integers are tested before numbers in general, because is_number() is true for both and 1
    // would otherwise be stored as a float. A null argument counts the same as none.
    if (auto it = entry.find("argument"); it != entry.end()) {
        if (it->is_boolean()) listener.argument = it->get<bool>();
        else if (it->is_number_integer()) listener.argument = ReadInt(*it, path + "/argument");
        else if (it->is_number()) listener.argument = ReadFloat(*it, path + "/argument");
        else if (it->is_string()) listener.argument = it->get<std::string>();
        else if (!it->is_null()) FailExpected(path + "/argument", "a bool, number or string", *it);
    }
    // The target is read before the listener is added, so a malformed reference adds nothing. The
    // index queued below is then that of the entry just pushed.
    int id = ReadRefId(entry["target"], path + "/target");
    events.Persistent().push_back(std::move(listener));
    _links.AddListener(events, events.Persistent().size() - 1, id, path);
}

void JsonFieldReader::ListField(std::string_view name, ListSlot& slot) {
    std::string path;
    const Json* v = Find(name, path);
    if (!v) return;
    if (!v->is_array()) FailExpected(path, "a list", *v);
    // The list gets its full length before the first visit, and each visit then fills element i in
    // place.
    slot.resize(slot.list, v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        // The element's frame lasts for one visit, so the fields read there resolve against this
        // element and carry its index in their paths.
        _frames.push_back({&(*v)[i], path + "/" + std::to_string(i), true, {}});
        slot.visit(slot.list, i, *this);
        _frames.pop_back();
    }
}

// An absent struct still pushes a frame, with a null value: its fields then keep their defaults,
// and EndStruct always has a frame to pop. With an empty name inside a list element, the element
// itself is opened as the struct.
void JsonFieldReader::BeginStruct(std::string_view name) {
    std::string path;
    const Json* v = Find(name, path);
    if (v && !v->is_object()) FailExpected(path, "an object", *v);
    _frames.push_back({v, path, false, {}});
}

void JsonFieldReader::EndStruct() {
    // Unknown keys are looked for before the pop, while the frame still holds the names that were
    // asked for.
    CheckSeen(_frames.back());
    _frames.pop_back();
}

}  // namespace engine::data
