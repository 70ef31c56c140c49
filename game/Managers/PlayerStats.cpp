/*
 * Fills the spider's run-time values from its editor values at creation and exposes fields and
 * ClearAbility by name, each override calling its CommonStats counterpart first.
 */
#include "game/Managers/PlayerStats.h"

#include <functional>

#include "engine/scene/EventList.h"
#include "engine/scene/Fields.h"

namespace Managers {

void PlayerStats::Awake() {
    CommonStats::Awake();
    _maxRopeValue = _maxRope;
    // The budget starts full: with _maxRope at 50, maximum and remainder both begin at 50.
    _rope = _maxRope;
    _speedValue = _speed;
    _roll = _canRoll;
    _ropeCostValue = _ropeCost;
    _ropeCutPenaltyValue = _ropeCutPenalty;
    _maxRopeLengthValue = _maxRopeLength;
}

void PlayerStats::Describe(engine::FieldVisitor& v) {
    CommonStats::Describe(v);
    v.Field("_maxRope", _maxRope);
    v.Field("_speed", _speed);
    v.Field("_canRoll", _canRoll);
    v.Field("_ropeCost", _ropeCost);
    v.Field("_ropeCutPenalty", _ropeCutPenalty);
    v.Field("_maxRopeLength", _maxRopeLength);
    // Bound to the live value, as the ability has no separate run-time copy.
    v.Field("AbilityType", _abilityType, engine::FieldRange::Enum(AbilityType::None, AbilityType::ArmorRope));
}

void PlayerStats::DescribeMethods(engine::MethodBinder& binder) {
    CommonStats::DescribeMethods(binder);
    // Editor-wired events use it when an ability is used up.
    binder.Method("ClearAbility", std::function<void()>([this] { ClearAbility(); }));
}

}  // namespace Managers
