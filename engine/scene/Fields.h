#pragma once
// Serialised fields, declared once per component (`Describe`) and read by the scene loader, the dump,
// cloning and tools alike.
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/core/Result.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"

namespace engine {

class GameObject;
class Component;
class TemplateAsset;
class EventListBase;

/// A typed reference field, seen through a type-erased slot.
struct RefSlot {
    Object* current = nullptr;
    void* ref = nullptr;
    /// Stores `object` when it fits the field's type; false (and unchanged) otherwise.
    bool (*assign)(void* ref, Object* object) = nullptr;
    /// The field holds a GameObject (true) or a component of some type (false).
    bool wantsGameObject = false;
    const char* typeName = "";
};

/// A template reference field, by name.
struct TemplateSlot {
    std::string* name = nullptr;
    const TemplateAsset** asset = nullptr;
    /// The component type the template must carry on its root; empty for a plain object template.
    const char* componentType = "";
};

/// The legal values of a number field (of each component, for a vector), stated once where the field is
/// declared: the loader refuses a value outside them naming the file, the field's path and the value, and
/// tests and tools read the same bounds. Only fields with a plain physical or designed range state one.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExcluded = false;  ///< `min` itself is refused (a size that is divided by)

    /// min or more: sizes, radii, distances, durations.
    static constexpr FieldRange AtLeast(double min) { return {min, std::numeric_limits<double>::infinity(), false}; }
    /// Above min: sizes that are divided by.
    static constexpr FieldRange Above(double min) { return {min, std::numeric_limits<double>::infinity(), true}; }
    /// The values of an enumeration, from its first to its last enumerator.
    template <typename E>
        requires std::is_enum_v<E>
    static constexpr FieldRange Enum(E first, E last) {
        return {static_cast<double>(first), static_cast<double>(last), false};
    }

    bool Contains(double value) const { return (minExcluded ? value > min : value >= min) && value <= max; }
    /// "0 or more", "above 0", "from 0 to 1".
    std::string Text() const;
};

/// A string field that names an asset with a file of its own (an animator controller): the loader asks the
/// check whether the name loads, so a broken or missing file fails the load that names it. An empty name
/// is no asset and is not checked.
using AssetCheck = Status (*)(std::string_view name);

class FieldVisitor;

/// A list field, element by element.
struct ListSlot {
    size_t (*size)(void* list) = nullptr;
    void (*resize)(void* list, size_t count) = nullptr;
    void (*visit)(void* list, size_t index, FieldVisitor& visitor) = nullptr;
    void* list = nullptr;
};

template <typename T>
concept Describable = requires(T t, FieldVisitor& v) { t.Describe(v); };

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, Rect& value) = 0;
    virtual void RefField(std::string_view name, RefSlot& slot) = 0;
    virtual void TemplateField(std::string_view name, TemplateSlot& slot) = 0;
    virtual void EventField(std::string_view name, EventListBase& events) = 0;
    virtual void ListField(std::string_view name, ListSlot& slot) = 0;
    /// A nested plain record: its own fields follow, then EndStruct.
    virtual void BeginStruct(std::string_view name) = 0;
    virtual void EndStruct() = 0;

    // Fields with a stated range or asset check; visitors that do not load see plain fields.
    virtual void Field(std::string_view name, int& value, FieldRange) { Field(name, value); }
    virtual void Field(std::string_view name, float& value, FieldRange) { Field(name, value); }
    virtual void Field(std::string_view name, Vector2& value, FieldRange) { Field(name, value); }
    virtual void Field(std::string_view name, std::string& value, AssetCheck) { Field(name, value); }

    template <typename E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int raw = static_cast<int>(value);
        Field(name, raw);
        value = static_cast<E>(raw);
    }

    template <typename E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E& value, FieldRange range) {
        int raw = static_cast<int>(value);
        Field(name, raw, range);
        value = static_cast<E>(raw);
    }

    template <typename T>
    void Field(std::string_view name, Ref<T>& ref) {
        RefSlot slot;
        slot.current = ref.Get();
        slot.ref = &ref;
        slot.assign = [](void* r, Object* o) {
            if (!o) {
                static_cast<Ref<T>*>(r)->Reset();
                return true;
            }
            T* typed = dynamic_cast<T*>(o);
            if (!typed) return false;
            static_cast<Ref<T>*>(r)->Reset(typed);
            return true;
        };
        slot.wantsGameObject = std::is_same_v<T, GameObject>;
        slot.typeName = TypeNameOf<T>();
        RefField(name, slot);
    }

    template <typename T>
    void Field(std::string_view name, std::vector<T>& list) {
        ListSlot slot;
        slot.list = &list;
        slot.size = [](void* l) { return static_cast<std::vector<T>*>(l)->size(); };
        slot.resize = [](void* l, size_t n) { static_cast<std::vector<T>*>(l)->resize(n); };
        slot.visit = [](void* l, size_t i, FieldVisitor& v) { v.Field("", (*static_cast<std::vector<T>*>(l))[i]); };
        ListField(name, slot);
    }

    template <typename T>
    void Field(std::string_view name, TemplateRef<T>& ref) {
        TemplateSlot slot{&ref._name, &ref._asset, TypeNameOf<T>()};
        TemplateField(name, slot);
    }

    template <Describable S>
    void Field(std::string_view name, S& record) {
        BeginStruct(name);
        record.Describe(*this);
        EndStruct();
    }

    /// A record whose numbers share one range (the two ends of a min-max pair).
    template <typename S>
        requires requires(S s, FieldVisitor& v, FieldRange r) { s.Describe(v, r); }
    void Field(std::string_view name, S& record, FieldRange range) {
        BeginStruct(name);
        record.Describe(*this, range);
        EndStruct();
    }

    template <typename T>
    static const char* TypeNameOf() {
        if constexpr (requires { T::StaticTypeName(); }) {
            return T::StaticTypeName();
        } else {
            return "Object";
        }
    }
};

}  // namespace engine

