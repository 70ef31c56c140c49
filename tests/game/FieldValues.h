#pragma once
// Sets a component's editor fields by name the way data would, and reads them back, without the data layer.
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace game_tests {

class FieldValues final : public engine::FieldVisitor {
public:
    /// Values to write into the fields of those names; every visited number and flag is also recorded.
    std::map<std::string, float, std::less<>> write;
    std::map<std::string, float, std::less<>> read;

    void Apply(engine::Component& component) { component.Describe(*this); }

    void Field(std::string_view name, bool& value) override {
        if (auto it = write.find(name); it != write.end()) value = it->second != 0.0f;
        read[std::string(name)] = value ? 1.0f : 0.0f;
    }
    void Field(std::string_view name, int& value) override {
        if (auto it = write.find(name); it != write.end()) value = static_cast<int>(it->second);
        read[std::string(name)] = static_cast<float>(value);
    }
    void Field(std::string_view name, float& value) override {
        if (auto it = write.find(name); it != write.end()) value = it->second;
        read[std::string(name)] = value;
    }
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, engine::Vector2&) override {}
    void Field(std::string_view, engine::Vector3&) override {}
    void Field(std::string_view, engine::Color&) override {}
    void Field(std::string_view, engine::Rect&) override {}
    void RefField(std::string_view, engine::RefSlot&) override {}
    void TemplateField(std::string_view, engine::TemplateSlot&) override {}
    void EventField(std::string_view, engine::EventListBase&) override {}
    void ListField(std::string_view, engine::ListSlot&) override {}
    void BeginStruct(std::string_view) override {}
    void EndStruct() override {}
    using FieldVisitor::Field;
};

/// Reads one field's current value.
inline float ReadField(engine::Component& component, std::string_view name) {
    FieldValues values;
    values.Apply(component);
    return values.read.at(std::string(name));
}

}  // namespace game_tests
