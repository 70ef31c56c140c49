#pragma once
// The procedural look of every creature: each physics step it measures how far the creature moved, tilts
// its visuals from side to side, lifts them in steps, mirrors them to face the way it goes, shows stun
// particles while the creature is stunned, and tells the animator "Walking", "Charge", "WalkSpeed", "Dead"
// and "Stunned". It moves nothing but the visuals child, never the creature itself.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Agents {

class AgentStats;
class RhinoAgent;

class AgentAnimator : public engine::Component {
    ENGINE_COMPONENT(AgentAnimator)
public:
    void Start() override;
    void FixedUpdate() override;
    void Describe(engine::FieldVisitor& v) override;

    /// The death pose: upright, at rest height. The per-step mirroring and parameters go on.
    void StatsOnDied();
    void SetStunnedParticles(bool isStunned);

    /// Total distance moved, world units.
    float WalkedDistance() const { return _walkedDistance; }
    /// +1 facing +x, -1 facing -x.
    float Direction() const { return _direction; }

private:
    /// Tilt and bob of a living creature for the movement `moved` of this step: the visuals' local
    /// position and rotation.
    void PoseAlive(float moved, bool charging, engine::Vector3& position, engine::Quaternion& rotation);
    void WriteParameters(engine::Animator& animator, float moved, bool charging, bool stunned, bool alive);
    void FindSlots(const engine::Animator& animator);
    bool IsCharging() const;

    // What every step reads comes first, so that a step touches as few of the component's cache lines as it
    // can: with thousands of creatures each line is a wait.
    engine::Ref<engine::Animator> _animator;  // editor value
    engine::Ref<AgentStats> _stats;
    engine::Ref<engine::Transform> _visuals;  // editor value
    engine::Ref<RhinoAgent> _rhino;
    engine::Vector3 _lastPosition{0.0f};
    float _walkedDistance = 0.0f;
    float _direction = 1.0f;
    /// World units per physics step: the least x movement that turns the creature, and the least movement
    /// that counts as walking. An editor value.
    float _flipVelocityTreshold = 0.0f;
    bool _wasStunned = false;
    // The animator's parameter slots, found for the animator and controller version they name.
    struct Slots {
        int walking = -1, charge = -1, walkSpeed = -1, dead = -1, stunned = -1;
        bool allFound = false;  // every one of them is there, with its type: the usual case
    };
    const engine::Animator* _slotsOf = nullptr;
    uint64_t _slotsVersion = 0;
    Slots _slots;

    // Editor values.
    engine::Ref<engine::ParticleSystem> _stunnedParticles;
    /// Tilt amplitude; the tilt is this times the step's movement (at most 1) times pi, degrees.
    float _wobbleScale = 0.0f;
    /// Tilt cycles, radians per world unit walked.
    float _wobbleSpeed = 0.0f;
    /// Bob cycles, radians per world unit walked (per second of game time for the smooth idle bob).
    float _stepSpeed = 0.0f;
    float _stepScale = 0.0f;
    /// A smooth cosine bob with a random phase instead of bouncing steps.
    bool _smoothStep = false;
    /// A bob that goes on whatever the step length.
    bool _idleStep = false;
    /// Depth (z) of the visuals.
    float _heightOffset = 0.0f;

    float _smoothWalkRandomOffset = 0.0f;
    // The last tilt's inputs and results, valid once _poseKept is set.
    bool _poseKept = false;
    float _keptWobbleRadians = 0.0f;
    float _keptWobbleSine = 0.0f;
    float _keptTiltDegrees = 0.0f;
    engine::Quaternion _keptTilt{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Agents
