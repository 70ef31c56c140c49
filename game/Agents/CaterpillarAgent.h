#pragma once
#include "game/Agents/AgentBase.h"

namespace Agents {

/// The timid creature: it keeps a home (where it stood when it started), crawls straight away from a
/// spider that comes closer than `fleeDistance`, and walks home by path finding once it has strayed and the
/// spider is well away (at least `fleeDistance` + 2).
class CaterpillarAgent : public AgentBase {
    ENGINE_COMPONENT(CaterpillarAgent)
public:
    void Start() override;
    void Update() override;
    void Describe(engine::FieldVisitor& v) override;

    /// Home: x and y where the caterpillar started; (0, 0) until then.
    engine::Vector2 Home() const { return spawnPosition; }
    float FleeDistance() const { return fleeDistance; }
    float ReturnDistance() const { return returnDistance; }

protected:
    engine::Routine _IdleState() override;

private:
    engine::Routine _ReturnState();
    engine::Routine _FleeState();
    /// One step of the flight: straight away from the spider, on the mesh only.
    void FleeStep();

    float DistanceFromHome() const;
    bool IsPlayerClose() const { return DistanceFromPlayer() < fleeDistance + 2.0f; }
    bool CanFlee() const { return DistanceFromPlayer() < fleeDistance; }
    bool CanReturn() const { return DistanceFromHome() > returnDistance && !IsPlayerClose(); }
    bool HasReturned() const { return DistanceFromHome() < 0.2f; }

    engine::Vector2 spawnPosition{0.0f};
    // Editor values, group "Return settings".
    /// World units from home beyond which a walk home starts.
    float returnDistance = 2.0f;
    /// Kept for the editor; the walk home goes at the navigation agent's own speed.
    float returnSpeed = 2.0f;
    // Group "Flee Settings".
    /// World units; the flight runs while the spider is strictly closer.
    float fleeDistance = 4.0f;
    /// World units per second of the flight.
    float fleeSpeed = 3.0f;
};

}  // namespace Agents
