#pragma once
// Internal: sets a component's declared fields from its JSON object. References and event targets are
// only noted here (the object they name may not exist yet) and resolved once the whole tree exists.
#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/scene/EventList.h"
#include "engine/scene/Fields.h"

namespace engine::data {

using Json = nlohmann::json;

/// Collects what can only be wired after every object exists.
class PendingLinks {
public:
    virtual ~PendingLinks() = default;

    void AddRef(const RefSlot& slot, int id, std::string path) { _refs.push_back({slot, id, std::move(path)}); }
    void AddListener(EventListBase& events, size_t index, int id, std::string path) {
        _listeners.push_back({&events, index, id, std::move(path)});
    }
    /// A template field: a name, {"template": name}, or the cloner's own form.
    virtual void SetTemplate(TemplateSlot& slot, const Json& value, const std::string& path) = 0;

    /// Stores every noted reference and binds every listener, looking ids up with `find` (null: missing).
    /// Throws a LoadFault at the first id that is missing or does not fit, or method that does not exist.
    void ResolveLinks(const std::function<Object*(int id)>& find);

private:
    struct PendingRef {
        RefSlot slot;
        int id;
        std::string path;
    };
    struct Listener {
        EventListBase* events;
        size_t index;
        int id;
        std::string path;
    };
    std::vector<PendingRef> _refs;
    std::vector<Listener> _listeners;
};

class JsonFieldReader final : public FieldVisitor {
public:
    /// What the values are: written by an author, and checked against each field's range, or copied from a
    /// live object, whose values are the code's business.
    enum class Values { Authored, Copied };

    /// `object` holds the fields (plus the `reserved` keys, which are not fields); `path` is its JSON
    /// pointer. Fields the data leaves out keep their defaults.
    JsonFieldReader(const Json& object, std::string path, PendingLinks& links, const char* ownerType,
                    std::initializer_list<const char*> reserved = {}, Values values = Values::Authored);
    /// Fails on the first key that the visited Describe did not declare.
    void Finish();

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, Rect& value) override;
    void Field(std::string_view name, int& value, FieldRange range) override;
    void Field(std::string_view name, float& value, FieldRange range) override;
    void Field(std::string_view name, Vector2& value, FieldRange range) override;
    void Field(std::string_view name, std::string& value, AssetCheck check) override;
    void RefField(std::string_view name, RefSlot& slot) override;
    void TemplateField(std::string_view name, TemplateSlot& slot) override;
    void EventField(std::string_view name, EventListBase& events) override;
    void ListField(std::string_view name, ListSlot& slot) override;
    void BeginStruct(std::string_view name) override;
    void EndStruct() override;
    using FieldVisitor::Field;

private:
    struct Frame {
        const Json* value;  ///< null: a struct the data leaves out, whose fields all keep their defaults
        std::string path;
        bool element;       ///< a list element: the unnamed field is the value itself
        std::vector<std::string> seen;
    };
    /// The value of field `name` in the current frame, or null when the data leaves it out.
    const Json* Find(std::string_view name, std::string& path);
    void CheckSeen(const Frame& frame) const;
    void CheckRange(float value, FieldRange range, const std::string& path) const;
    void ReadListener(EventListBase& events, const Json& entry, const std::string& path);

    std::vector<Frame> _frames;
    PendingLinks& _links;
    const char* _ownerType;
    std::vector<std::string> _reserved;  // only at the top level
    Values _values;
};

/// The id of {"ref": id}; throws when `value` is not one.
int ReadRefId(const Json& value, const std::string& path);

}  // namespace engine::data
