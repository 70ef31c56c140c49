#pragma once
#include "game/Controllers/CommonStats.h"
#include "game/Managers/AbilityType.h"

namespace Managers {

/// The spider's record: its health plus the rope budget, movement settings, silk-line costs and the one held
/// ability. The editor fields are copied into the properties at creation, so changing a property never
/// changes the template's value.
class PlayerStats : public DefaultNamespace::Controllers::CommonStats {
    ENGINE_COMPONENT(PlayerStats)
public:
    /// Rope budget of the tether rope, in rope units.
    float MaxRope() const { return _maxRopeValue; }
    void SetMaxRope(float value) { _maxRopeValue = value; }
    /// Budget left; the silk line starts only while it is above 0.
    float Rope() const { return _rope; }
    void SetRope(float value) { _rope = value; }
    /// Walking speed, world units per second.
    float Speed() const { return _speedValue; }
    void SetSpeed(float value) { _speedValue = value; }
    /// The spider may roll.
    bool Roll() const { return _roll; }
    void SetRoll(bool value) { _roll = value; }
    /// Health lost for each capture.
    float RopeCost() const { return _ropeCostValue; }
    void SetRopeCost(float value) { _ropeCostValue = value; }
    /// Health lost when the silk line is cut; applied only when above 0.
    float RopeCutPenalty() const { return _ropeCutPenaltyValue; }
    void SetRopeCutPenalty(float value) { _ropeCutPenaltyValue = value; }
    /// Longest silk line, world units.
    float MaxRopeLength() const { return _maxRopeLengthValue; }
    void SetMaxRopeLength(float value) { _maxRopeLengthValue = value; }

    /// The held ability; the editor sets the starting one and creation leaves it alone.
    ::AbilityType AbilityType() const { return _abilityType; }
    void ClearAbility() { _abilityType = ::AbilityType::None; }

    // Float views of the held ability, so stat changes can add to, multiply or set an ability like any
    // other stat: a view reads 1 for its own ability and 0 otherwise; writing a value above 0 gives that
    // ability, anything else leaves none (whatever was held before).
    float ThickRope() const { return View(::AbilityType::ThickRope); }
    void SetThickRope(float value) { WriteView(::AbilityType::ThickRope, value); }
    float StunRope() const { return View(::AbilityType::StunRope); }
    void SetStunRope(float value) { WriteView(::AbilityType::StunRope, value); }
    float ArmorRope() const { return View(::AbilityType::ArmorRope); }
    void SetArmorRope(float value) { WriteView(::AbilityType::ArmorRope, value); }

    void Awake() override;
    void Describe(engine::FieldVisitor& v) override;
    void DescribeMethods(engine::MethodBinder& binder) override;

private:
    float View(::AbilityType ability) const { return _abilityType == ability ? 1.0f : 0.0f; }
    void WriteView(::AbilityType ability, float value) {
        _abilityType = value > 0.0f ? ability : ::AbilityType::None;
    }

    // Editor values.
    float _maxRope = 0.0f;
    float _speed = 0.0f;
    bool _canRoll = false;
    float _ropeCost = 1.0f;
    float _ropeCutPenalty = 0.0f;
    float _maxRopeLength = 0.0f;
    ::AbilityType _abilityType = ::AbilityType::None;

    // Run-time values, filled from the editor values at creation.
    float _maxRopeValue = 0.0f;
    float _rope = 0.0f;
    float _speedValue = 0.0f;
    bool _roll = false;
    float _ropeCostValue = 1.0f;
    float _ropeCutPenaltyValue = 0.0f;
    float _maxRopeLengthValue = 0.0f;
};

}  // namespace Managers
