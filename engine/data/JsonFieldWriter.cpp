/*
 * Turns the fields a component describes into JSON, the counterpart of JsonFieldReader. Visitor
 * calls end in Put, which stores the value in the node on top of a frame stack, by name in an
 * object or appended in an array. Lists and structs first store an empty container, then push a
 * frame pointing at it, so nested visits fill it in place. The mode decides how references,
 * templates and dead listeners are written.
 */
#include "engine/data/JsonFieldWriter.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonValues.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Template.h"

namespace engine::data {

JsonFieldWriter::JsonFieldWriter(Json& out, Mode mode, std::vector<const TemplateAsset*>* assets)
    : _mode(mode), _assets(assets) {
    // An existing object keeps its other keys and gains the fields; any other value is replaced.
    // `out` is held by pointer and must outlive the writer.
    if (!out.is_object()) out = Json::object();
    _frames.push_back({&out, false});
}

// Inside a list the name is ignored. The returned reference stays good only until the same array
// grows again, which is enough for a nested frame: its parent gets no new element before the frame
// is popped.
Json& JsonFieldWriter::Put(std::string_view name, Json value) {
    Frame& frame = _frames.back();
    if (frame.array) {
        frame.node->push_back(std::move(value));
        return frame.node->back();
    }
    Json& slot = (*frame.node)[std::string(name)];
    slot = std::move(value);
    return slot;
}

Json JsonFieldWriter::RefValue(Object* object) const {
    if (!object) return nullptr;
    // The double braces matter: nlohmann reads a list of pairs that start with a string as an
    // object, here {"ref": 12}.
    Json ref = {{"ref", object->GetInstanceID()}};
    if (_mode == Mode::Dump) ref["name"] = object->name();
    return ref;
}

void JsonFieldWriter::Field(std::string_view name, bool& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, int& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, float& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, std::string& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, Vector2& value) { Put(name, WriteVector(value)); }
void JsonFieldWriter::Field(std::string_view name, Vector3& value) { Put(name, WriteVector(value)); }
void JsonFieldWriter::Field(std::string_view name, Color& value) { Put(name, WriteColor(value)); }
void JsonFieldWriter::Field(std::string_view name, Rect& value) { Put(name, WriteRect(value)); }

void JsonFieldWriter::RefField(std::string_view name, RefSlot& slot) { Put(name, RefValue(slot.current)); }

void JsonFieldWriter::TemplateField(std::string_view name, TemplateSlot& slot) {
    const TemplateAsset* asset = slot.asset ? *slot.asset : nullptr;
    if (!asset) {
        Put(name, nullptr);
    } else if (_mode == Mode::Clone && _assets) {
        _assets->push_back(asset);
        // The asset was pushed just above, so size() - 1 is its own index: the third template
        // written gets 2. A template used twice is listed twice.
        Put(name, {{"template", asset->Name()}, {"asset", _assets->size() - 1}});
    } else {
        Put(name, asset->Name());
    }
}

void JsonFieldWriter::EventField(std::string_view name, EventListBase& events) {
    Json list = Json::array();
    for (const PersistentListener& listener : events.Persistent()) {
        // A copy keeps only listeners that can still be called: a gone target or a method already
        // reported as missing would fail the copy for nothing.
        if (_mode == Mode::Clone && (!listener.target || listener.method.empty())) continue;
        Json entry = {{"target", RefValue(listener.target.Get())}, {"method", listener.method}};
        std::visit(
            [&](const auto& a) {
                // An empty argument writes no "argument" key, which ReadListener takes as no
                // argument.
                if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) entry["argument"] = a;
            },
            listener.argument);
        list.push_back(std::move(entry));
    }
    Put(name, std::move(list));
}

void JsonFieldWriter::ListField(std::string_view name, ListSlot& slot) {
    Json& list = Put(name, Json::array());
    _frames.push_back({&list, true});
    size_t count = slot.size(slot.list);
    for (size_t i = 0; i < count; ++i) slot.visit(slot.list, i, *this);
    _frames.pop_back();
}

void JsonFieldWriter::BeginStruct(std::string_view name) {
    Json& record = Put(name, Json::object());
    _frames.push_back({&record, false});
}

void JsonFieldWriter::EndStruct() { _frames.pop_back(); }

}  // namespace engine::data
