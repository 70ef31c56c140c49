#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/Agents/AgentBase.h"

namespace Agents {

/// The charging creature: once the spider is closer than `attackDistance` it stops wandering, turns its aim
/// smoothly toward the spider for `attackPreDelay` seconds, then rushes along the aimed heading with a speed
/// falling from `attackStartSpeed` to 0 over `attackDuration`, rests `attackPostDelay` and starts over. The
/// rush does not follow the spider once it has begun.
class RhinoAgent : public AgentBase {
    ENGINE_COMPONENT(RhinoAgent)
public:
    ~RhinoAgent() override;

    /// From the first aim step to the end of the rush; off again at a stun, at death and in the rest.
    bool IsCharging() const { return _isCharging; }
    /// The aimed heading, kept from one charge to the next (all zero before the first aim).
    engine::Quaternion TargetRotation() const { return _targetRotation; }
    float AttackDistance() const { return attackDistance; }

    void Update() override;
    void Describe(engine::FieldVisitor& v) override;

protected:
    engine::Routine _IdleState() override;

private:
    /// Ends the rush tween and the charging flag when the charge ends, however it ends: a stun or death stops
    /// the routine, and the rush must not go on pushing a rhino that has stopped charging.
    struct ChargeScope {
        RhinoAgent& rhino;
        engine::Tween rush;
        explicit ChargeScope(RhinoAgent& r) : rhino(r) { rhino._isCharging = true; }
        ~ChargeScope();
        ChargeScope(const ChargeScope&) = delete;
        ChargeScope& operator=(const ChargeScope&) = delete;
    };

    engine::Routine _ChargeAttackState();
    /// One aim step: the heading turns toward the spider at 12 per second of the way.
    void AimStep();
    /// One rush move along the aimed heading, on the mesh only.
    void RushStep(float rushSpeed);

    bool CanAttack() const { return DistanceFromPlayer() < attackDistance; }

    // Editor values, group "Charge Attack Settings".
    /// World units; a charge starts while the spider is strictly closer.
    float attackDistance = 6.0f;
    /// World units per second at the start of the rush.
    float attackStartSpeed = 8.0f;
    /// Seconds of the rush; the speed reaches 0 at its end.
    float attackDuration = 1.2f;
    engine::Ease attackEasing = engine::Ease::OutQuad;
    /// Seconds of aiming before the rush.
    float attackPreDelay = 1.2f;
    /// Seconds of rest after the rush.
    float attackPostDelay = 2.0f;

    engine::Quaternion _targetRotation{0.0f, 0.0f, 0.0f, 0.0f};
    bool _isCharging = false;
};

}  // namespace Agents
