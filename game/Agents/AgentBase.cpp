#include "game/Agents/AgentBase.h"

#include <cmath>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Resolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Agents/AgentStats.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/PlayerStats.h"
#include "game/Utilities/Timer.h"
#include "game/Utilities/Util.h"

namespace Agents {

void AgentBase::Inject(engine::di::Resolver& resolver) {
    // Asked for softly: a scope without them is reported once, when the creature wakes, and the creature
    // then simply stands unregistered instead of failing the whole build.
    _player.Reset(resolver.TryResolve<Managers::PlayerStats>());
    _agentRegistry = resolver.TryResolve<Managers::GenericRegistry<AgentBase>>();
}

void AgentBase::Awake() {
    Agent = GetComponent<engine::NavMeshAgent>();
    if (Agent) {
        // Creatures are flat sprites: the agent never turns them.
        Agent->updateRotation = false;
        Agent->updateUpAxis = false;
    } else {
        engine::Log::Error("{} '{}' in scene '{}': no NavMeshAgent; it will not move, and contact reach uses radius 0",
                           TypeName(), name(), gameObject().scene().name());
    }
    _agentStats = GetComponent<AgentStats>();
    if (!_agentStats) {
        engine::Log::Error("{} '{}' in scene '{}': no AgentStats; a ring captures it at once and it never counts "
                           "for the level's end",
                           TypeName(), name(), gameObject().scene().name());
    }
    if (!_agentRegistry) {
        engine::Log::Error("{} '{}' in scene '{}': no creature registry was injected; it is not registered",
                           TypeName(), name(), gameObject().scene().name());
        return;
    }
    _agentRegistry->Register(this);
    _registered = true;
}

void AgentBase::Start() {
    if (_agentStats) {
        _diedListener = _agentStats->Died.Add([this] { OnCapture(); });
        _stunnedListener = _agentStats->Stunned.Add([this] { OnStunned(); });
    }
    InitBehaviour();
}

void AgentBase::OnDestroy() {
    if (_agentStats) {
        _agentStats->Died.Remove(_diedListener);
        _agentStats->Stunned.Remove(_stunnedListener);
    }
    if (_registered) _agentRegistry->UnRegister(this);
    _registered = false;
}

void AgentBase::InitBehaviour() {
    // The wander first: its first leg is set up, and its first move made, before the idle state's first test.
    if (hasWandering) _wanderHandle = StartRoutine(_Wandering());
    StartRoutine(_IdleState());
}

void AgentBase::OnCapture() {
    StopAllRoutines();
    if (Agent) Agent->isStopped = true;
    if (_agentStats) _agentStats->ClearStunnedSilently();
}

void AgentBase::OnStunned() {
    // A dead creature stays dead: a trap line under a body must not bring its behaviour back 6 seconds later.
    if (_agentStats && _agentStats->Health() <= 0.0f) {
        _agentStats->ClearStunnedSilently();
        return;
    }
    StopAllRoutines();
    StartRoutine(_StunRoutine(StunDurationSeconds));
}

engine::Routine AgentBase::_StunRoutine(float durationSeconds) {
    if (Agent) Agent->isStopped = true;
    co_await engine::WaitForSeconds(durationSeconds);
    if (Agent) Agent->isStopped = false;
    if (_agentStats) _agentStats->ClearStunnedSilently();
    InitBehaviour();
}

engine::Routine AgentBase::_PauseWanderingWith(engine::Routine state) {
    if (_wanderHandle) StopRoutine(_wanderHandle);
    co_await std::move(state);
    if (hasWandering) _wanderHandle = StartRoutine(_Wandering());
}

AgentBase::WanderLeg AgentBase::BeginWanderLeg(float sense) const {
    return {.agent = Agent, .body = &transform(), .moveSpeed = moveSpeed, .turnDegrees = curvatureDegrees * sense,
            .headingDegrees = _moveRotationDegrees};
}

void AgentBase::WanderStep(WanderLeg& leg) {
    float step = engine::Time::fixedDeltaTime;
    engine::Vector2 direction = Utilities::Util::GetVectorFromAngle(leg.headingDegrees);
    // A move off the mesh does nothing: the heading still turns, so the timing and the curve stay those of a
    // leg on it.
    if (leg.agent) {
        engine::Vector2 offset = direction * leg.moveSpeed * step;
        leg.agent->Move(engine::Vector3(offset.x, offset.y, 0.0f));
    }
    leg.headingDegrees += leg.turnDegrees * step;
}

engine::Routine AgentBase::_Wandering() {
    _moveRotationDegrees = engine::Random::Range(0.0f, 360.0f);
    engine::Vector3 start = transform().position();
    _spawnPosition = engine::Vector2(start.x, start.y);
    Utilities::Timer timer;
    while (gameObject().activeInHierarchy()) {
        timer.Set(Utilities::Util::GetRandomInRange(minMaxMoveTime));
        float sense = engine::Random::Range(-1.0f, 1.0f) > 0.0f ? 1.0f : -1.0f;
        // What a step needs is copied into the routine's own frame: with a swarm, the creature's component is
        // then not read again until the leg ends.
        {
            WanderLeg leg = BeginWanderLeg(sense);
            LegInProgress inProgress(*this, leg);
            // Tested before the first move, when no time has passed: even a leg of length 0 moves once.
            while (!timer.IsExpired()) {
                WanderStep(leg);
                co_await engine::NextPhysicsStep{.touches = leg.agent, .touchesToo = leg.body};
            }
        }
        co_await engine::WaitForSeconds(Utilities::Util::GetRandomInRange(minMaxWaitTime));
        // The next leg starts straight back toward the anchor and curves away from that line.
        engine::Vector3 here = transform().position();
        engine::Vector2 toAnchor = _spawnPosition - engine::Vector2(here.x, here.y);
        _moveRotationDegrees = engine::Mathf::Atan2(toAnchor.y, toAnchor.x) * engine::Mathf::Rad2Deg;
    }
}

DefaultNamespace::Controllers::CommonStats* AgentBase::HealthRecord() const { return _healthRecord.Get(gameObject()); }

bool AgentBase::HasPlayer() const { return _player.Get() != nullptr; }

engine::Vector2 AgentBase::PlayerPosition() const {
    ENGINE_ASSERT(HasPlayer());
    engine::Vector3 p = _player->transform().position();
    return {p.x, p.y};
}

float AgentBase::DistanceFromPlayer() const {
    Managers::PlayerStats* player = _player.Get();
    if (!player) return std::numeric_limits<float>::infinity();
    engine::Vector3 d = player->transform().position() - transform().position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

void AgentBase::Describe(engine::FieldVisitor& v) {
    v.Field("_icon", _icon);
    v.Field("hasWandering", hasWandering);
    v.Field("moveSpeed", moveSpeed);
    v.Field("curvatureDegrees", curvatureDegrees);
    v.Field("minMaxMoveTime", minMaxMoveTime);
    v.Field("minMaxWaitTime", minMaxWaitTime);
}

}  // namespace Agents
