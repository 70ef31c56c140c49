#include "game/Agents/AgentAnimator.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Agents/AgentStats.h"
#include "game/Agents/RhinoAgent.h"

namespace Agents {

using engine::Vector3;

namespace {

constexpr float kPi = engine::Mathf::PI;

// Looked up once for every creature: the names never change while the game runs.
struct Ids {
    int dead = engine::Animator::StringToHash("Dead");
    int walkSpeed = engine::Animator::StringToHash("WalkSpeed");
    int walking = engine::Animator::StringToHash("Walking");
    int charge = engine::Animator::StringToHash("Charge");
    int stunned = engine::Animator::StringToHash("Stunned");
};
const Ids& SharedIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

void AgentAnimator::Start() {
    SharedIds();
    _rhino = GetComponent<RhinoAgent>();
    _stats = GetComponent<AgentStats>();
    if (auto* stats = _stats.Get()) stats->Died.Add([this] { StatsOnDied(); });
    // A phase from 0 to pi, so that creatures with the smooth bob do not all rise and fall
    // together.
    _smoothWalkRandomOffset = engine::Random::Range(0.0f, kPi);
}

void AgentAnimator::FixedUpdate() {
    // Movement of this step. The first step measures from the origin, as the creature's first move.
    Vector3 p = transform().position();
    float dx = p.x - _lastPosition.x;
    float moved = engine::Magnitude(p - _lastPosition);

    if (std::fabs(dx) > _flipVelocityTreshold) _direction = dx < 0.0f ? -1.0f : 1.0f;
    _walkedDistance += moved;

    // Each handle is looked up once a step: posing writes transforms and starts or stops particles, which
    // neither destroys a component nor changes the creature's health or stun.
    const AgentStats* stats = _stats.Get();
    const bool alive = !stats || stats->Health() > 0.0f;
    bool charging = IsCharging();
    engine::Transform* visuals = _visuals.Get();
    // While the animator leaves a creature out of sight unposed, so are its visuals: the pose depends only
    // on the walk so far, and is written again before the creature comes into view.
    engine::Animator* animator = _animator.Get();
    if (visuals && !(animator && animator->IsOutOfSight())) {
        Vector3 facing(_direction, 1.0f, 1.0f);
        if (alive) {
            Vector3 position;
            engine::Quaternion rotation;
            PoseAlive(moved, charging, position, rotation);
            visuals->SetLocalPose(position, rotation, facing);
        } else {
            visuals->SetLocalScale(facing);
        }
    }
    _lastPosition = p;

    bool stunned = stats && stats->IsStunned();
    if (stunned != _wasStunned) SetStunnedParticles(stunned);
    _wasStunned = stunned;

    if (animator) WriteParameters(*animator, moved, charging, stunned, alive);
}

void AgentAnimator::PoseAlive(float moved, bool charging, Vector3& position, engine::Quaternion& rotation) {
    // A charging rhino beetle stands upright and level.
    float wobble = charging ? 0.0f : _wobbleScale;
    float step = charging ? 0.0f : _stepScale;
    float m = std::min(moved, 1.0f);

    // A creature standing still keeps its angles from step to step: their sines are kept rather than
    // worked out again. Compared as bits, so -0 and +0 (which turn the quaternion's sign) stay apart.
    float wobbleRadians = _walkedDistance * _wobbleSpeed;
    if (!_poseKept || engine::Mathf::Bits(wobbleRadians) != engine::Mathf::Bits(_keptWobbleRadians)) {
        _keptWobbleRadians = wobbleRadians;
        _keptWobbleSine = engine::Mathf::Sin(wobbleRadians);
    }
    float tiltDegrees = wobble * m * _keptWobbleSine * kPi;
    if (!_poseKept || engine::Mathf::Bits(tiltDegrees) != engine::Mathf::Bits(_keptTiltDegrees)) {
        _keptTiltDegrees = tiltDegrees;
        _keptTilt = engine::RotationZ(tiltDegrees);
    }
    _poseKept = true;
    rotation = _keptTilt;

    float height;
    if (_idleStep) {
        float c = _smoothStep ? engine::Mathf::Cos(_smoothWalkRandomOffset + engine::Time::Now() * _stepSpeed)
                              : std::fabs(engine::Mathf::Cos(_walkedDistance * _stepSpeed));
        height = step * c;
    } else {
        float c = _smoothStep ? engine::Mathf::Cos(_smoothWalkRandomOffset + _walkedDistance * _stepSpeed)
                              : std::fabs(engine::Mathf::Cos(_walkedDistance * _stepSpeed));
        height = step * m * kPi * c;
    }
    position = Vector3(0.0f, height, _heightOffset);
}

void AgentAnimator::WriteParameters(engine::Animator& animator, float moved, bool charging, bool stunned, bool alive) {
    // The slots are found once per controller; a parameter the controller lacks (-1) goes by its identifier,
    // which reports it.
    if (&animator != _slotsOf || animator.parametersVersion() != _slotsVersion) FindSlots(animator);
    const bool walking = moved > _flipVelocityTreshold;
    if (_slots.allFound) {
        // Every creature, every step: straight to the slots.
        animator.SetSlotValue(_slots.walking, walking ? 1.0f : 0.0f);
        animator.SetSlotValue(_slots.charge, charging ? 1.0f : 0.0f);
        animator.SetSlotValue(_slots.walkSpeed, moved);
        animator.SetSlotValue(_slots.dead, alive ? 0.0f : 1.0f);
        animator.SetSlotValue(_slots.stunned, stunned ? 1.0f : 0.0f);
        return;
    }
    const Ids& ids = SharedIds();
    auto setBool = [&animator](int slot, int id, bool value) {
        if (slot >= 0) animator.SetSlotValue(slot, value ? 1.0f : 0.0f);
        else animator.SetBool(id, value);
    };
    setBool(_slots.walking, ids.walking, walking);
    setBool(_slots.charge, ids.charge, charging);
    if (_slots.walkSpeed >= 0) animator.SetSlotValue(_slots.walkSpeed, moved);
    else animator.SetFloat(ids.walkSpeed, moved);
    setBool(_slots.dead, ids.dead, !alive);
    setBool(_slots.stunned, ids.stunned, stunned);
}

void AgentAnimator::FindSlots(const engine::Animator& animator) {
    using Type = engine::AnimatorParameterType;
    const Ids& ids = SharedIds();
    _slotsOf = &animator;
    _slotsVersion = animator.parametersVersion();
    _slots.walking = animator.FindParameterSlot(ids.walking, Type::Bool);
    _slots.charge = animator.FindParameterSlot(ids.charge, Type::Bool);
    _slots.walkSpeed = animator.FindParameterSlot(ids.walkSpeed, Type::Float);
    _slots.dead = animator.FindParameterSlot(ids.dead, Type::Bool);
    _slots.stunned = animator.FindParameterSlot(ids.stunned, Type::Bool);
    _slots.allFound = _slots.walking >= 0 && _slots.charge >= 0 && _slots.walkSpeed >= 0 && _slots.dead >= 0 &&
                      _slots.stunned >= 0;
}

void AgentAnimator::StatsOnDied() {
    auto* visuals = _visuals.Get();
    if (!visuals) return;
    // The identity rotation, with w first.
    visuals->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    visuals->SetLocalPosition(Vector3(0.0f, 0.0f, _heightOffset));
}

void AgentAnimator::SetStunnedParticles(bool isStunned) {
    auto* particles = _stunnedParticles.Get();
    if (!particles) return;
    if (isStunned) {
        particles->Play();
    } else {
        particles->Stop();
    }
}

bool AgentAnimator::IsCharging() const {
    const RhinoAgent* rhino = _rhino.Get();
    return rhino && rhino->IsCharging();
}

void AgentAnimator::Describe(engine::FieldVisitor& v) {
    v.Field("_animator", _animator);
    v.Field("_flipVelocityTreshold", _flipVelocityTreshold);
    v.Field("_visuals", _visuals);
    v.Field("_stunnedParticles", _stunnedParticles);
    v.Field("_wobbleScale", _wobbleScale);
    v.Field("_wobbleSpeed", _wobbleSpeed);
    v.Field("_stepSpeed", _stepSpeed);
    v.Field("_stepScale", _stepScale);
    v.Field("_smoothStep", _smoothStep);
    v.Field("_idleStep", _idleStep);
    v.Field("_heightOffset", _heightOffset);
}

}  // namespace Agents
