#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/InputAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

class Actions;

namespace engine {
class NavMeshAgent;
}
namespace Managers {
class PlayerStats;
}

namespace DefaultNamespace::Controllers::Player {

/// Walks the spider's navigation agent along the Move input at the spider's speed; on Jump it rolls: a slide
/// at a fixed starting speed that bounces off the mesh's edges and slows until it stops. Move is ignored
/// while rolling. Runs per frame on the smoothed frame delta.
class PlayerMovementController : public engine::Component {
    ENGINE_COMPONENT(PlayerMovementController)
public:
    bool IsRolling() const { return _isRolling; }
    /// World units per second, z = 0.
    engine::Vector3 RollVelocity() const { return _rollVelocity; }
    /// Raised at the start of each roll.
    engine::EventList<>& OnJump() { return _onJump; }

    /// Ends a roll at once and stops the agent (a level exit takes over the spider).
    void CancelRoll();

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    void OnJumpPerformed(const engine::InputAction::CallbackContext& context);
    void Walk(float deltaSeconds);
    void RollStep(float deltaSeconds);

    // Editor values.
    /// World units per second at the start of a roll.
    float _rollSpeed = 0.0f;
    /// World units per second lost per second of rolling; 0 rolls until cancelled.
    float _rollDecelleration = 0.0f;
    engine::EventList<> _onJump;

    Actions* _actions = nullptr;
    Managers::PlayerStats* _stats = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
    engine::ListenerId _jumpListener = 0;

    bool _isRolling = false;
    engine::Vector3 _rollVelocity{0.0f};
};

}  // namespace DefaultNamespace::Controllers::Player
