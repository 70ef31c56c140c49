#pragma once
// The spider's sound effects: footsteps of the walk animation, the roll, creatures hurt and captured by a
// silk ring, cuts of the line, and the silk loop while the player draws. All through the audio library.
#include "engine/audio/AudioHandle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class WireComponent;

namespace engine {
class Transform;
}
namespace DefaultNamespace::Controllers::Player {
class PlayerMovementController;
}

namespace Controllers::Player {

class MovementAnimationComponent;

class PlayerSoundController : public engine::Component {
    ENGINE_COMPONENT(PlayerSoundController)
public:
    void Start() override;
    void Update() override;

    // The handlers, public so the events' listeners read as what they are.
    void MovementAnimationOnOnStep(float stepSpeed);
    void OnJump();
    void OnHurtEnemy(engine::Transform* creature);
    void OnCapture(engine::Transform* creature);
    void OnLineCut(engine::Vector2 cutPoint);

private:
    engine::Ref<WireComponent> _wire;
    engine::Ref<DefaultNamespace::Controllers::Player::PlayerMovementController> _movementController;
    /// The running silk loop; empty or ended means silent.
    engine::SoundHandle _silkLaying;
    engine::Ref<MovementAnimationComponent> _movementAnimation;
};

}  // namespace Controllers::Player
