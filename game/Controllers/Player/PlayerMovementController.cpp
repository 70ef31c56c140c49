#include "game/Controllers/Player/PlayerMovementController.h"

#include "engine/core/Time.h"
#include "engine/di/Resolver.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/Controllers/Actions.h"
#include "game/Managers/PlayerStats.h"

namespace DefaultNamespace::Controllers::Player {

using engine::Vector2;
using engine::Vector3;

void PlayerMovementController::Inject(engine::di::Resolver& resolver) { _actions = &resolver.Resolve<Actions>(); }

void PlayerMovementController::Start() {
    _agent = GetComponent<engine::NavMeshAgent>();
    _stats = GetComponent<Managers::PlayerStats>();
    if (_agent) {
        // The game is flat: the agent moves the spider but never turns it.
        _agent->updateRotation = false;
        _agent->updateUpAxis = false;
    }
    if (!_actions) return;
    // Action by action: other actions of the map belong to other components.
    auto player = _actions->Player();
    player.Move().Enable();
    player.Attack().Enable();
    player.Pointer().Enable();
    player.Jump().Enable();
    _jumpListener = player.Jump().performed.Add([this](const auto& context) { OnJumpPerformed(context); });
}

void PlayerMovementController::OnDestroy() {
    // The actions stay enabled: other components of the spider may still read them.
    if (_actions && _jumpListener) _actions->Player().Jump().performed.Remove(_jumpListener);
    _jumpListener = 0;
}

void PlayerMovementController::OnJumpPerformed(const engine::InputAction::CallbackContext& /*context*/) {
    if (_isRolling || !_stats || !_stats->Roll()) return;
    _onJump.Invoke();
    Vector2 move = _actions->Player().Move().ReadValue<Vector2>();
    float length = engine::Magnitude(move);
    Vector2 direction = length > 0.00001f ? move / length : Vector2(0.0f);
    _rollVelocity = engine::ToVector3(direction * _rollSpeed);
    _isRolling = true;
}

void PlayerMovementController::Update() {
    if (!_agent || !_stats || !_agent->isOnNavMesh()) return;
    _agent->speed = _stats->Speed();
    float dt = engine::Time::smoothDeltaTime;
    if (_isRolling) {
        RollStep(dt);
    } else {
        Walk(dt);
    }
}

void PlayerMovementController::Walk(float deltaSeconds) {
    // Unnormalised: a stick half-way walks at half speed.
    Vector2 move = _actions ? _actions->Player().Move().ReadValue<Vector2>() : Vector2(0.0f);
    Vector3 displacement = engine::ToVector3(move * _stats->Speed() * deltaSeconds);
    _agent->Move(displacement);
    // This frame's distance, not a per-second value: the walk animation reads it as such.
    _agent->velocity = displacement;
}

void PlayerMovementController::RollStep(float deltaSeconds) {
    Vector3 v = _rollVelocity;
    Vector3 from = transform().position();
    engine::NavMeshHit hit;
    if (engine::NavMesh::Raycast(from, from + v * deltaSeconds, hit, engine::NavMesh::AllAreas)) {
        Vector3 n = hit.normal;
        v = v - 2.0f * glm::dot(v, n) * n;
        _rollVelocity = v;
    }
    _agent->Move(v * deltaSeconds);
    // Move first, slow down afterwards: the first frame of a roll goes at the full starting speed.
    _rollVelocity = engine::MoveTowards(_rollVelocity, Vector3(0.0f), _rollDecelleration * deltaSeconds);
    // Rounding leaves a few 1e-7 of speed where the arithmetic says zero (10 units/s less 20 x 1/60 a frame
    // would take a 31st frame); what the engine calls equal to zero is zero.
    if (engine::VectorsEqual(_rollVelocity, Vector3(0.0f))) {
        _rollVelocity = Vector3(0.0f);
        _isRolling = false;
    }
}

void PlayerMovementController::CancelRoll() {
    _isRolling = false;
    _rollVelocity = Vector3(0.0f);
    if (_agent) _agent->velocity = Vector3(0.0f);
}

void PlayerMovementController::Describe(engine::FieldVisitor& v) {
    v.Field("_rollSpeed", _rollSpeed);
    v.Field("_rollDecelleration", _rollDecelleration);
    v.EventField("_onJump", _onJump);
}

}  // namespace DefaultNamespace::Controllers::Player
