#include "game/Controllers/Player/TriggerController.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Resolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Controllers/Actions.h"
#include "game/Controllers/Player/PlayerMovementController.h"
#include "game/LevelTrigger.h"
#include "game/Managers/FadeInManager.h"
#include "game/Managers/LevelManager.h"

namespace Controllers::Player {

using DefaultNamespace::Controllers::Player::PlayerMovementController;

void TriggerController::Inject(engine::di::Resolver& resolver) {
    _levelManager = &resolver.Resolve<Managers::LevelManager>();
    _fadeInManager = &resolver.Resolve<Managers::FadeInManager>();
    _actions = &resolver.Resolve<Actions>();
}

void TriggerController::Start() {
    _agent = gameObject().GetComponent<engine::NavMeshAgent>();
    _movementController = gameObject().GetComponent<PlayerMovementController>();
}

void TriggerController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_activeTask) return;
    if (auto* trigger = other.attachedObject().GetComponent<LevelTrigger>()) _activeTask = StartRoutine(Load(*trigger));
}

engine::Routine TriggerController::Load(LevelTrigger& trigger) {
    // The exit may go with its scene before the travel ends; what the travel needs of it is read now.
    const std::string level = trigger.Level;
    const bool exitGame = trigger.ExitGame;
    const engine::Vector3 exitPosition = trigger.transform().position();

    if (!_actions || !_fadeInManager || !_levelManager) {
        // The travel stops here and stays the scene's one travel; nothing half-done follows.
        engine::Log::Error("'{}' cannot travel through exit '{}': {} was never injected", gameObject().name(),
                           trigger.gameObject().name(),
                           !_actions ? "Actions" : !_fadeInManager ? "FadeInManager" : "LevelManager");
        co_return;
    }

    // Controls off, travel animation, announcement, in this order: listeners see the spider already leaving.
    _actions->Player().Disable();
    if (engine::Animator* animator = _animator.Get())
        animator->SetBool("Traveling", true);
    else
        engine::Log::Error("'{}' has no animator for \"Traveling\"; travelling without it", gameObject().name());
    OnStartLoading.Invoke();

    // The pull and the fade run side by side; the load waits for whichever ends last.
    co_await engine::WhenAll(JumpInto(exitPosition), _fadeInManager->StartFadeOut());

    if (exitGame) {
        if (engine::Engine* running = engine::Engine::Current()) running->Quit();
        co_return;  // the travel stays active: no other exit starts one while the game winds down
    }
    _levelManager->Load(level);
    _activeTask = {};
}

engine::Routine TriggerController::JumpInto(engine::Vector3 position) {
    try {
        const double t0 = engine::Time::time;
        engine::NavMeshAgent* agent = _agent.Get();
        if (!agent) throw std::runtime_error(fmt::format("'{}' has no NavMeshAgent to move", gameObject().name()));
        float distance = engine::Magnitude(position - transform().position());
        PlayerMovementController* movement = _movementController.Get();
        if (!movement)
            throw std::runtime_error(fmt::format("'{}' has no PlayerMovementController", gameObject().name()));
        movement->CancelRoll();

        // The test uses the distance measured before the previous step's move: the last step taken is the
        // first one that starts within the arrival distance.
        while (distance > JumpArrivalDistance && engine::Time::time - t0 < JumpTimeLimitSeconds) {
            engine::Vector3 delta = position - transform().position();
            distance = engine::Magnitude(delta);
            engine::Vector2 step = engine::Vector2(delta.x, delta.y) * engine::Time::fixedDeltaTime * JumpPullPerSecond;
            float stepLength = engine::Magnitude(step);
            if (stepLength > distance) step *= distance / stepLength;
            agent->Move(engine::Vector3(step.x, step.y, 0.0f));
            co_await engine::NextPhysicsStep();
        }
    } catch (const std::exception& e) {
        engine::Log::Error("exception while moving into a level exit: {}", e.what());
    }
}

void TriggerController::Describe(engine::FieldVisitor& v) { v.Field("_animator", _animator); }

}  // namespace Controllers::Player
