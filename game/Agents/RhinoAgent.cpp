#include "game/Agents/RhinoAgent.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/Agents/AgentDebug.h"
#include "game/Utilities/Timer.h"

namespace Agents {

RhinoAgent::~RhinoAgent() {
    // The charge's scope writes into this rhino when its routine frame goes: let that happen while the
    // rhino is still whole, not in the base's destructor.
    StopAllRoutines();
}

RhinoAgent::ChargeScope::~ChargeScope() {
    rush.Kill();
    rhino._isCharging = false;
}

engine::Routine RhinoAgent::_IdleState() {
    while (gameObject().activeInHierarchy()) {
        if (CanAttack()) co_await _PauseWanderingWith(_ChargeAttackState());
        co_await engine::NextFrame();
    }
}

engine::Routine RhinoAgent::_ChargeAttackState() {
    ChargeScope charge(*this);

    // Aim: tested right after the timer is set, so even a pre-delay of 0 aims once.
    Utilities::Timer preDelay;
    preDelay.Set(attackPreDelay);
    while (gameObject().activeInHierarchy() && !preDelay.IsExpired()) {
        // A spider that went while the rhino aimed leaves it nothing to charge at: back to idling.
        if (!HasPlayer()) co_return;
        AimStep();
        co_await engine::NextPhysicsStep();
    }

    // Rush: every physics-step update of the falling speed moves the rhino once.
    float rushSpeed = attackStartSpeed;
    charge.rush = engine::Tween::To([&rushSpeed] { return rushSpeed; },
                                    [this, &rushSpeed](float value) {
                                        rushSpeed = value;
                                        RushStep(value);
                                    },
                                    0.0f, attackDuration)
                      .SetEase(attackEasing)
                      .SetUpdate(engine::TweenUpdate::PhysicsStep)
                      .SetLink(gameObject());
    // Polled rather than awaited: a routine parked on the tween's completion would be woken by the scope's
    // kill while its own frame is being torn down by a stun.
    while (charge.rush.IsActive()) co_await engine::NextPhysicsStep();
    _isCharging = false;

    co_await engine::WaitForSeconds(attackPostDelay);
}

void RhinoAgent::AimStep() {
    engine::Vector3 here = transform().position();
    engine::Vector2 toPlayer = PlayerPosition() - engine::Vector2(here.x, here.y);
    float thetaDegrees = engine::Mathf::Atan2(toPlayer.y, toPlayer.x) * engine::Mathf::Rad2Deg;
    engine::Quaternion target = engine::RotationZ(thetaDegrees);
    // From the all-zero start the blend is the target itself once scaled to unit length.
    _targetRotation = engine::Nlerp(_targetRotation, target, 12.0f * engine::Time::fixedDeltaTime);
}

void RhinoAgent::RushStep(float rushSpeed) {
    if (!Agent || !Agent->isOnNavMesh()) return;
    engine::Vector3 heading = _targetRotation * engine::Vector3(1.0f, 0.0f, 0.0f);
    Agent->Move(heading * (rushSpeed * engine::Time::fixedDeltaTime));
}

void RhinoAgent::Update() {
    if (!engine::DebugDraw::IsEnabled()) return;
    engine::Color color = CanAttack() ? AgentDebug::Red : AgentDebug::Green;
    AgentDebug::LineToPlayer(transform().position(), DistanceFromPlayer(), [this] { return PlayerPosition(); },
                             color);
}

void RhinoAgent::Describe(engine::FieldVisitor& v) {
    AgentBase::Describe(v);
    v.Field("attackDistance", attackDistance);
    v.Field("attackStartSpeed", attackStartSpeed);
    v.Field("attackDuration", attackDuration);
    v.Field("attackEasing", attackEasing);
    v.Field("attackPreDelay", attackPreDelay);
    v.Field("attackPostDelay", attackPostDelay);
}

}  // namespace Agents
