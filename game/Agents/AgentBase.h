#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class NavMeshAgent;
}
namespace DefaultNamespace::Controllers {
class CommonStats;
}
namespace Managers {
class PlayerStats;
template <typename T>
class GenericRegistry;
}  // namespace Managers

namespace Agents {

class AgentStats;

/// The base of every creature: joins it to the scene's creature registry, keeps its navigation agent from
/// turning it, and gives every species the curved wander around an anchor, the 6-second stun and the stop
/// at death. A species only supplies its idle routine and the states that routine leads to.
class AgentBase : public engine::Component {
public:
    /// Seconds of game time a stun lasts.
    static constexpr float StunDurationSeconds = 6.0f;

    /// The creature's picture (an asset path), for the HUD.
    const std::string& Icon() const { return _icon; }
    /// The creature's navigation agent; null only when the template lacks one (reported when it wakes).
    engine::NavMeshAgent* AiAgent() const { return Agent; }
    /// The running wander routine, if any was ever started; never cleared.
    engine::RoutineHandle WanderHandle() const { return _wanderHandle; }
    /// Heading of the current wander leg, degrees (not wrapped).
    float MoveRotationDegrees() const { return _activeLeg ? _activeLeg->headingDegrees : _moveRotationDegrees; }
    /// Where the running wander started.
    engine::Vector2 SpawnPosition() const { return _spawnPosition; }
    /// The first health record (CommonStats) on the creature's object, or null. Asked for every frame by the
    /// end-of-level check, so it is looked up again only when the object's components change.
    DefaultNamespace::Controllers::CommonStats* HealthRecord() const;

    void Inject(engine::di::Resolver& resolver) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Its routines go first, while the component is whole: a wander leg hands its heading back as it goes.
    ~AgentBase() override { StopAllRoutines(); }
    void Describe(engine::FieldVisitor& v) override;

protected:
    /// A new idle routine of the species.
    virtual engine::Routine _IdleState() = 0;

    /// Whether the player is still there: the injected reference is set and its object not destroyed.
    bool HasPlayer() const;
    /// x and y of the player's object; the caller makes sure a player exists (HasPlayer).
    engine::Vector2 PlayerPosition() const;
    /// 3D distance to the player's object; positive infinity without a live player.
    float DistanceFromPlayer() const;

    /// Stops the wander, runs `state` to its end, then starts a new wander from where the creature stands.
    engine::Routine _PauseWanderingWith(engine::Routine state);

    AgentStats* _agentStats = nullptr;
    engine::NavMeshAgent* Agent = nullptr;

    // Editor values, group "Idle Settings".
    bool hasWandering = false;
    /// World units per second.
    float moveSpeed = 1.0f;
    /// Degrees per second the wander heading turns.
    float curvatureDegrees = 26.0f;
    /// Seconds of one wander leg: x minimum, y maximum.
    engine::Vector2 minMaxMoveTime{1.2f, 3.4f};
    /// Seconds of the pause after each leg: x minimum, y maximum.
    engine::Vector2 minMaxWaitTime{0.6f, 1.2f};

private:
    void InitBehaviour();
    void OnCapture();
    void OnStunned();
    engine::Routine _StunRoutine(float durationSeconds);
    engine::Routine _Wandering();
    /// What every step of one wander leg reads, taken when the leg begins (the editor values do not change
    /// while the game runs).
    struct WanderLeg {
        engine::NavMeshAgent* agent = nullptr;
        /// The creature's transform, which the move reads and writes.
        const engine::Transform* body = nullptr;
        float moveSpeed = 0.0f;
        /// Degrees per second, signed by the leg's sense.
        float turnDegrees = 0.0f;
        float headingDegrees = 0.0f;
    };
    WanderLeg BeginWanderLeg(float sense) const;
    /// While a leg runs its heading lives in the routine's frame only, so a step writes nothing of the
    /// creature's component (with thousands of creatures, one line less each); this hands it back when the
    /// leg ends or its routine is stopped.
    class LegInProgress {
    public:
        LegInProgress(AgentBase& agent, const WanderLeg& leg) : _agent(agent), _leg(leg) { agent._activeLeg = &leg; }
        ~LegInProgress() {
            _agent._moveRotationDegrees = _leg.headingDegrees;
            _agent._activeLeg = nullptr;
        }
        LegInProgress(const LegInProgress&) = delete;
        LegInProgress& operator=(const LegInProgress&) = delete;

    private:
        AgentBase& _agent;
        const WanderLeg& _leg;
    };
    /// One physics step of a wander leg: the direct move (on the mesh only) and the turn.
    static void WanderStep(WanderLeg& leg);

    engine::Ref<Managers::PlayerStats> _player;
    Managers::GenericRegistry<AgentBase>* _agentRegistry = nullptr;
    engine::Vector2 _spawnPosition{0.0f};
    float _moveRotationDegrees = 0.0f;
    const WanderLeg* _activeLeg = nullptr;  // see LegInProgress
    engine::RoutineHandle _wanderHandle;
    std::string _icon;
    mutable engine::CachedComponent<DefaultNamespace::Controllers::CommonStats> _healthRecord;
    bool _registered = false;
    engine::ListenerId _diedListener = 0;
    engine::ListenerId _stunnedListener = 0;
};

}  // namespace Agents
