/*
 * Turns one configured change (stat, operation, operand) into a write on the record that holds the
 * stat. The object overload chooses the record and the property, passes the current reading
 * through a value overload and hands the result to the setter. The getter's return type decides
 * whether the float or the bool rule applies. The change itself is const and keeps no trace of its
 * use, so applying an Add twice adds twice.
 */
#include "game/Controllers/Player/StatChangeComponent.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "game/Controllers/CommonStats.h"
#include "game/Managers/PlayerStats.h"

namespace Controllers::Player {

using DefaultNamespace::Controllers::CommonStats;
using Managers::PlayerStats;

// With an operand of 2 and a current value of 3, Add gives 5, Multiply gives 6 and Set gives 2.
float StatChangeComponent::Apply(float value) const {
    switch (_operation) {
        case Operation::Add: return _value + value;
        case Operation::Multiply: return _value * value;
        case Operation::Set: return _value;
    }
    // Reachable although every enumerator has a case: the enum is stored as an int32_t, which can
    // hold other numbers.
    throw std::out_of_range("");
}

// An operand of exactly 0 counts as off: Add then leaves the flag as it was, while Multiply and
// Set clear it.
bool StatChangeComponent::Apply(bool value) const {
    switch (_operation) {
        case Operation::Add: return value || _value > 0.0f;
        case Operation::Multiply: return value && _value > 0.0f;
        case Operation::Set: return _value > 0.0f;
    }
    throw std::out_of_range("");
}

void StatChangeComponent::Apply(engine::GameObject& target) const {
    // The stat is checked before anything else; the operation only once a record is found, so a change
    // aimed at an object without stats stays harmless whatever its operation says.
    auto onPlayer = [&](auto change) {
        if (auto* stats = target.GetComponent<PlayerStats>()) change(*stats);
    };
    auto onRecord = [&](auto change) {
        if (auto* stats = target.GetComponent<CommonStats>()) change(*stats);
    };
    switch (_stat) {
        // Apply runs while the setter's argument is being worked out, so if it throws, the setter
        // is never reached.
        case StatType::Rope: return onPlayer([&](PlayerStats& s) { s.SetRope(Apply(s.Rope())); });
        case StatType::Speed: return onPlayer([&](PlayerStats& s) { s.SetSpeed(Apply(s.Speed())); });
        case StatType::Roll: return onPlayer([&](PlayerStats& s) { s.SetRoll(Apply(s.Roll())); });
        case StatType::Damage: return onRecord([&](CommonStats& s) { s.SetDamage(Apply(s.Damage())); });
        case StatType::MaxHealth: return onRecord([&](CommonStats& s) { s.SetHealth(Apply(s.Health())); });
        case StatType::ThickRope: return onPlayer([&](PlayerStats& s) { s.SetThickRope(Apply(s.ThickRope())); });
        case StatType::StunRope: return onPlayer([&](PlayerStats& s) { s.SetStunRope(Apply(s.StunRope())); });
        case StatType::ArmorRope: return onPlayer([&](PlayerStats& s) { s.SetArmorRope(Apply(s.ArmorRope())); });
        case StatType::RopeCutPenalty:
            return onPlayer([&](PlayerStats& s) { s.SetRopeCutPenalty(Apply(s.RopeCutPenalty())); });
        case StatType::Health: return onPlayer([&](PlayerStats& s) { s.SetHealth(Apply(s.Health())); });
    }
    throw std::out_of_range("");
}

void StatChangeComponent::Describe(engine::FieldVisitor& v) {
    // The bounds are the first and last enumerators; a stat added after Health needs this bound
    // moved and a case in the switch above.
    v.Field("_stat", _stat, engine::FieldRange::Enum(StatType::Rope, StatType::Health));
    v.Field("_operation", _operation, engine::FieldRange::Enum(Operation::Add, Operation::Set));
    v.Field("_value", _value);
}

}  // namespace Controllers::Player
