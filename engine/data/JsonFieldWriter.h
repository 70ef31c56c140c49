#pragma once
// Internal: a component's declared fields as JSON, for dumps and for copying live objects.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/scene/Fields.h"

namespace engine::data {

using Json = nlohmann::json;

class JsonFieldWriter final : public FieldVisitor {
public:
    enum class Mode {
        Dump,   ///< references as {"ref": instance id, "name": ...}, templates by name
        Clone,  ///< references as {"ref": instance id}, templates as {"template": name, "asset": index}
    };
    /// Writes into `out`, which becomes an object. In Clone mode template assets are kept in `assets`.
    JsonFieldWriter(Json& out, Mode mode, std::vector<const TemplateAsset*>* assets = nullptr);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, Rect& value) override;
    void RefField(std::string_view name, RefSlot& slot) override;
    void TemplateField(std::string_view name, TemplateSlot& slot) override;
    void EventField(std::string_view name, EventListBase& events) override;
    void ListField(std::string_view name, ListSlot& slot) override;
    void BeginStruct(std::string_view name) override;
    void EndStruct() override;
    using FieldVisitor::Field;

private:
    struct Frame {
        Json* node;
        bool array;
    };
    /// Stores `value` as field `name` (or as the next element inside a list) and returns where it went.
    Json& Put(std::string_view name, Json value);
    Json RefValue(Object* object) const;

    std::vector<Frame> _frames;
    Mode _mode;
    std::vector<const TemplateAsset*>* _assets;
};

}  // namespace engine::data
