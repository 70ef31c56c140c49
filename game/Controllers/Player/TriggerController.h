#pragma once
// The spider's side of level exits: touching an exit runs one travel: controls off, the "Traveling"
// animation, the departure announcement, the pull into the exit together with the screen's fade-out, then
// the exit's scene (or the end of the game).
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Actions;
class LevelTrigger;

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine
namespace Managers {
class FadeInManager;
class LevelManager;
}  // namespace Managers
namespace DefaultNamespace::Controllers::Player {
class PlayerMovementController;
}

namespace Controllers::Player {

class TriggerController : public engine::Component {
    ENGINE_COMPONENT(TriggerController)
public:
    /// Seconds of game time after which the pull into an exit gives up, wherever the spider is.
    static constexpr float JumpTimeLimitSeconds = 2.0f;
    /// The pull ends once a step starts this close (world units) to the exit.
    static constexpr float JumpArrivalDistance = 0.1f;
    /// Share of the remaining distance covered per second of physics steps (a fifth per 0.02 s step).
    static constexpr float JumpPullPerSecond = 10.0f;

    /// Raised once per travel, synchronously, after the controls are off and "Traveling" is set and before
    /// the pull and the fade start. The music follows it.
    engine::Event<> OnStartLoading;

    /// The travel sequence through `trigger`; the routine ends once the scene load is asked for (or the quit).
    engine::Routine Load(LevelTrigger& trigger);
    /// Pulls the spider's navigation agent toward `position`, once per physics step, for at most
    /// JumpTimeLimitSeconds. A failure is logged and ends the pull; it never stops the travel.
    engine::Routine JumpInto(engine::Vector3 position);

    /// A travel has started and has not handed over to the next scene.
    bool IsTraveling() const { return static_cast<bool>(_activeTask); }

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Describe(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Animator> _animator;
    Managers::LevelManager* _levelManager = nullptr;
    Managers::FadeInManager* _fadeInManager = nullptr;
    Actions* _actions = nullptr;
    engine::Ref<DefaultNamespace::Controllers::Player::PlayerMovementController> _movementController;
    /// Empty while idle. Kept after a quit or a failed travel, so no later exit of the scene starts another.
    engine::RoutineHandle _activeTask;
    engine::Ref<engine::NavMeshAgent> _agent;
};

}  // namespace Controllers::Player
