/*
 * Turns what the spider's other components report into calls on the audio library. Start looks up
 * the wire, the movement controller and the walk animation on the same object and subscribes the
 * handlers to their events; a handler plays its sounds and keeps no state. The silk loop is polled
 * instead: Update compares the wire's drawing state each frame with the handle of the loop it last
 * started. A spider that lacks one of these components just goes without that component's sounds.
 */
#include "game/Controllers/Player/PlayerSoundController.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/scene/GameObject.h"
#include "game/Controllers/Player/GameAudioLibrarySounds.h"
#include "game/Controllers/Player/MovementAnimationComponent.h"
#include "game/Controllers/Player/PlayerMovementController.h"
#include "game/WireComponent.h"

namespace Controllers::Player {

namespace {
engine::AudioLibrary& Audio() { return engine::AudioLibrary::Current(); }
}  // namespace

void PlayerSoundController::Start() {
    _wire = GetComponent<WireComponent>();
    _movementController = GetComponent<DefaultNamespace::Controllers::Player::PlayerMovementController>();
    _movementAnimation = GetComponent<MovementAnimationComponent>();

    // Never removed: every source lives and dies with the spider's object, as this component does.
    if (auto* mover = _movementController.Get()) mover->OnJump().AddListener([this] { OnJump(); });
    if (auto* animation = _movementAnimation.Get())
        animation->OnStep().Add([this](float stepSpeed) { MovementAnimationOnOnStep(stepSpeed); });
    if (auto* wire = _wire.Get()) {
        wire->OnCapture().AddListener([this](engine::Transform* creature) { OnCapture(creature); });
        wire->OnHurt().AddListener([this](engine::Transform* creature) { OnHurtEnemy(creature); });
        wire->OnLineCut().AddListener([this](engine::Vector2 cutPoint) { OnLineCut(cutPoint); });
    }
}

void PlayerSoundController::Update() {
    auto* wire = _wire.Get();
    if (!wire) return;
    // Stop is given this name and the transform, not the handle, so it must get the same pair that
    // PlayAttached was started with.
    constexpr auto loop = NameOf(GameAudioLibrarySounds::SpiderlLayingSilkloop);
    // A loop whose sound has gone counts as silent, so drawing on brings it back next frame.
    bool looping = _silkLaying && Audio().IsPlaying(_silkLaying);
    // Acts on a change only: while drawing goes on with the loop running, neither branch is taken
    // and the loop is not started over.
    if (wire->IsDrawing() && !looping) {
        _silkLaying = Audio().PlayAttached(loop, transform());
    } else if (!wire->IsDrawing() && looping) {
        // At once, whatever ended the line: a release, a cut, a stop for length.
        Audio().Stop(loop, transform());
        _silkLaying = {};
    }
}

void PlayerSoundController::MovementAnimationOnOnStep(float /*stepSpeed*/) {
    Audio().Play(NameOf(GameAudioLibrarySounds::Footstep));
}

void PlayerSoundController::OnJump() {
    Audio().PlayAt(NameOf(GameAudioLibrarySounds::Dash), transform().position());
}

void PlayerSoundController::OnHurtEnemy(engine::Transform* creature) {
    if (!creature) return;
    Audio().PlayAttached(NameOf(GameAudioLibrarySounds::Hurt), *creature);
}

void PlayerSoundController::OnCapture(engine::Transform* creature) {
    if (!creature) return;
    Audio().PlayAttached(NameOf(GameAudioLibrarySounds::Hurt), *creature);
    Audio().PlayAttached(NameOf(GameAudioLibrarySounds::Trap), *creature);
}

// A cut has a place but no object to attach the sound to; z = 0 is the plane of the flat game.
void PlayerSoundController::OnLineCut(engine::Vector2 cutPoint) {
    Audio().PlayAt(NameOf(GameAudioLibrarySounds::RopeHit), engine::Vector3(cutPoint, 0.0f));
}

}  // namespace Controllers::Player
