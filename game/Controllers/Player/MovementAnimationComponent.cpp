#include "game/Controllers/Player/MovementAnimationComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/di/Resolver.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "game/Controllers/Actions.h"
#include "game/Controllers/Player/PlayerMovementController.h"
#include "game/Controllers/Player/RopePlayerComponent.h"
#include "game/WireComponent.h"

namespace Controllers::Player {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.1415927f;

// Looked up once for every spider: the names never change while the game runs.
struct Ids {
    int walkSpeed = engine::Animator::StringToHash("WalkSpeed");
    int jump = engine::Animator::StringToHash("Jump");
    int walking = engine::Animator::StringToHash("Walking");
    int playerScreenPosition = engine::Shader::PropertyToID("PlayerScreenPosition");
};
const Ids& SharedIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

void MovementAnimationComponent::Inject(engine::di::Resolver& resolver) { _actions = &resolver.Resolve<Actions>(); }

void MovementAnimationComponent::Start() {
    SharedIds();
    _playerMovementController = GetComponent<DefaultNamespace::Controllers::Player::PlayerMovementController>();
    _wire = GetComponent<WireComponent>();
    _rope = GetComponent<RopePlayerComponent>();
    if (auto* animator = _animator.Get()) _drawingLayer = animator->GetLayerIndex("Drawing");
    _camera = engine::Camera::main();
}

MovementAnimationComponent::Frame MovementAnimationComponent::ReadFrame() const {
    Frame frame;
    frame.position = transform().position();
    frame.moved = engine::Magnitude(frame.position - _lastPosition);
    Vector2 input = _actions ? _actions->Player().Move().ReadValue<Vector2>() : Vector2(0.0f);
    frame.push = engine::Magnitude(input);
    if (auto* mover = _playerMovementController.Get()) {
        frame.rolling = mover->IsRolling();
        frame.rollVelocity = mover->RollVelocity();
    }
    return frame;
}

void MovementAnimationComponent::Update() {
    Frame frame = ReadFrame();
    _isDragging = frame.moved > _flipVelocityTreshold && frame.push <= 0.0f;
    UpdateDragParticles();
    UpdateFacing(frame);
    // A distance per frame scaled by how hard Move is pushed, deliberately not divided by the frame time.
    float speed = frame.moved * frame.push;
    _walkedDistance += speed;
    AdvanceSteps(speed, frame.rolling);
    PoseVisuals(speed, frame.rolling);
    _lastPosition = frame.position;
    UpdateAnimator(speed, frame.rolling);
    PublishScreenPosition(frame.position);
}

void MovementAnimationComponent::UpdateDragParticles() {
    auto* particles = _dragParticles.Get();
    if (!particles) return;
    if (_isDragging && !particles->isPlaying()) particles->Play();
    // Emission stops; the dust already shown settles by itself.
    if (!_isDragging && particles->isPlaying()) particles->Stop(true, engine::ParticleStopBehavior::StopEmitting);
}

void MovementAnimationComponent::UpdateFacing(const Frame& frame) {
    // A roll faces where it slides, even in a frame the mesh edge held it back.
    float vx = frame.rolling ? frame.rollVelocity.x : frame.position.x - _lastPosition.x;
    if (std::abs(vx) > _flipVelocityTreshold) _direction = vx < 0.0f ? -1.0f : 1.0f;
}

void MovementAnimationComponent::AdvanceSteps(float speed, bool rolling) {
    int step = static_cast<int>(std::floor(_walkedDistance * _stepSpeed / kPi));
    // One footstep per frame at most, however many steps a long frame passed; none while rolling, but the
    // count follows the walk so a roll's end does not set off a stale step.
    if (step != _stepIndex && !rolling) _onStep.Invoke(std::clamp(speed, 0.0f, 1.0f));
    _stepIndex = step;
}

void MovementAnimationComponent::PoseVisuals(float speed, bool rolling) {
    auto* visuals = _visuals.Get();
    if (!visuals) return;
    float wobble = rolling ? 0.0f : _wobbleScale;
    float bounce = rolling ? 0.0f : _stepScale;
    float s = std::clamp(speed, 0.0f, 1.0f);
    visuals->SetLocalRotation(engine::RotationZ(wobble * s * engine::Mathf::Sin(_walkedDistance * _wobbleSpeed) * kPi));
    // |cos| tops out where a step is counted: the foot lands at the top of the bounce.
    visuals->SetLocalPosition(Vector3(0.0f, bounce * s * std::abs(engine::Mathf::Cos(_walkedDistance * _stepSpeed)) * kPi, 0.0f));
    visuals->SetLocalScale(Vector3(_direction, 1.0f, 1.0f));
}

void MovementAnimationComponent::UpdateAnimator(float speed, bool rolling) {
    auto* animator = _animator.Get();
    if (!animator) return;
    const Ids& ids = SharedIds();
    animator->SetBool(ids.walking, speed > _flipVelocityTreshold);
    animator->SetBool(ids.jump, rolling);
    animator->SetFloat(ids.walkSpeed, speed);
    if (_drawingLayer < 0) return;
    float drawing = 0.0f;
    if (auto* wire = _wire.Get()) {
        drawing = wire->IsDrawing() ? 1.0f : 0.0f;
    } else if (_rope) {
        drawing = 1.0f;
    }
    animator->SetLayerWeight(_drawingLayer, drawing);
}

void MovementAnimationComponent::PublishScreenPosition(Vector3 position) {
    // The camera rig is made when the level's player manager starts, which may come after this component
    // started: keep looking until there is a camera.
    if (!_camera) _camera = engine::Camera::main();
    auto* camera = _camera.Get();
    if (!camera) return;
    Vector3 screen = camera->WorldToScreenPoint(position);
    engine::Shader::SetGlobalVector(SharedIds().playerScreenPosition, engine::Vector4(screen, 0.0f));
}

void MovementAnimationComponent::Describe(engine::FieldVisitor& v) {
    v.Field("_visuals", _visuals);
    v.Field("_wobbleSpeed", _wobbleSpeed);
    v.Field("_stepSpeed", _stepSpeed);
    v.Field("_wobbleScale", _wobbleScale);
    v.Field("_stepScale", _stepScale);
    v.Field("_flipVelocityTreshold", _flipVelocityTreshold);
    v.Field("_animator", _animator);
    v.Field("_dragParticles", _dragParticles);
}

}  // namespace Controllers::Player
