#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/Controllers/StatType.h"

namespace engine {
class GameObject;
}

namespace Controllers::Player {

/// A reward or starting ability: adds to, multiplies or sets one stat of the object it is applied to.
class StatChangeComponent : public engine::Component {
    ENGINE_COMPONENT(StatChangeComponent)
public:
    using StatType = DefaultNamespace::Controllers::StatType;

    enum class Operation : int32_t { Add = 0, Multiply = 1, Set = 2 };

    /// The stat's new value from its current one. Throws std::out_of_range for an operation outside the enum.
    float Apply(float value) const;
    /// Add turns the flag on when the operand is above 0, Multiply turns it off when the operand is at most 0,
    /// Set makes it "operand above 0". Throws std::out_of_range for an operation outside the enum.
    bool Apply(bool value) const;
    /// Changes the stat on the target's own record (not its children's or parents'); a target without the
    /// record the stat lives on is left alone. Throws std::out_of_range for a stat outside the enum (before any
    /// look-up) or an operation outside it (only once the record is found); nothing changes then.
    void Apply(engine::GameObject& target) const;

    StatType stat() const { return _stat; }
    Operation operation() const { return _operation; }
    float value() const { return _value; }
    /// For code that builds changes (tests, generated rewards); the editor sets the fields.
    void Set(StatType stat, Operation operation, float value) {
        _stat = stat;
        _operation = operation;
        _value = value;
    }

    void Describe(engine::FieldVisitor& v) override;

private:
    StatType _stat = StatType::Rope;
    Operation _operation = Operation::Add;
    float _value = 0.0f;
};

}  // namespace Controllers::Player
