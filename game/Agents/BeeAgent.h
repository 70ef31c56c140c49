#pragma once
#include "game/Agents/AgentBase.h"

namespace Agents {

/// The chasing creature: out of range it wanders (when its template says so); once the spider is closer
/// than `chaseDistance` it follows it by path finding at `chaseMoveSpeed`, halting for an instant whenever
/// it is within stinger range. The sting itself deals nothing: the harm is the contact damage of every
/// creature.
class BeeAgent : public AgentBase {
    ENGINE_COMPONENT(BeeAgent)
public:
    void Update() override;
    void Describe(engine::FieldVisitor& v) override;

    float ChaseDistance() const { return chaseDistance; }
    float ChaseMoveSpeed() const { return chaseMoveSpeed; }
    float AttackDistance() const { return attackDistance; }

protected:
    engine::Routine _IdleState() override;

private:
    engine::Routine _ChaseState();
    engine::Routine _StingerAttackState();

    bool CanChase() const { return DistanceFromPlayer() < chaseDistance; }
    bool CanAttack() const { return DistanceFromPlayer() < attackDistance; }

    // Editor values, group "Chase Settings".
    /// World units; the chase runs while the spider is strictly closer.
    float chaseDistance = 4.0f;
    /// World units per second; the agent keeps this speed from the first chase on.
    float chaseMoveSpeed = 7.0f;
    // Group "Stinger Attack Settings".
    /// World units; within it the bee halts for a frame before chasing on.
    float attackDistance = 0.4f;
};

}  // namespace Agents
