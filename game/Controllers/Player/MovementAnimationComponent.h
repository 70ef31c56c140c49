#pragma once
// The spider's walk, read off how far it really moved this frame and how hard Move is pushed: its sprite
// wobbles and bounces in step and faces the way it goes, the animator hears walking, rolling and speed,
// a step is announced for the footsteps, drag particles show while the rope pulls it along, the "Drawing"
// layer shows while silk is laid, and the shaders learn where the spider is on screen.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Actions;
class WireComponent;

namespace engine {
class Animator;
class Camera;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace DefaultNamespace::Controllers::Player {
class PlayerMovementController;
}

namespace Controllers::Player {

class RopePlayerComponent;

class MovementAnimationComponent : public engine::Component {
    ENGINE_COMPONENT(MovementAnimationComponent)
public:
    /// Moved this frame without any Move input (pulled by the rope).
    bool IsDragging() const { return _isDragging; }
    /// Raised once in a frame in which the walk passed a step; the argument is the walk speed in [0, 1].
    engine::Event<float>& OnStep() { return _onStep; }

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void Update() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    struct Frame {
        engine::Vector3 position;
        float moved = 0;  ///< world units since the last frame
        float push = 0;   ///< length of the Move input
        bool rolling = false;
        engine::Vector3 rollVelocity{0.0f};
    };

    Frame ReadFrame() const;
    void UpdateDragParticles();
    void UpdateFacing(const Frame& frame);
    void AdvanceSteps(float speed, bool rolling);
    void PoseVisuals(float speed, bool rolling);
    void UpdateAnimator(float speed, bool rolling);
    void PublishScreenPosition(engine::Vector3 position);

    // Editor values.
    engine::Ref<engine::Transform> _visuals;
    /// Wobble cycles (radians) per world unit walked.
    float _wobbleSpeed = 0.0f;
    /// Bounce and step cycles (radians) per world unit walked; a step every pi.
    float _stepSpeed = 0.0f;
    float _wobbleScale = 0.0f;
    float _stepScale = 0.0f;
    /// World units per frame: the least x movement that turns the spider, and the least movement that
    /// counts as walking or being dragged.
    float _flipVelocityTreshold = 0.0f;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ParticleSystem> _dragParticles;

    Actions* _actions = nullptr;
    bool _isDragging = false;
    engine::Event<float> _onStep;
    float _walkedDistance = 0.0f;
    float _direction = 1.0f;
    engine::Vector3 _lastPosition{0.0f};
    engine::Ref<DefaultNamespace::Controllers::Player::PlayerMovementController> _playerMovementController;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<WireComponent> _wire;
    /// Only asked whether it is there.
    engine::Ref<RopePlayerComponent> _rope;
    int _drawingLayer = -1;
    int _stepIndex = 0;
};

}  // namespace Controllers::Player
