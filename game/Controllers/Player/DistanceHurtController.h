#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class NavMeshAgent;
class SpriteRenderer;
}  // namespace engine
namespace Agents {
class AgentBase;
}
namespace DefaultNamespace::Controllers {
class CommonStats;
}
namespace Managers {
template <typename T>
class GenericRegistry;
}

namespace Controllers::Player {

/// Hurts the spider when it comes within reach of a registered creature: the two navigation agents' radii
/// plus a margin, measured every physics step rather than found by collision shapes. A hit takes health,
/// flashes the sprite red, pushes the spider back and starts a cooldown.
class DistanceHurtController : public engine::Component {
    ENGINE_COMPONENT(DistanceHurtController)
public:
    /// Seconds the red flash lasts.
    static constexpr float FlashSeconds = 0.3f;

    /// Game time of the last hit, seconds (0 before any).
    float LastDamageTime() const { return _lastDamage; }

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void FixedUpdate() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    /// The first creature in registration order within reach, or null.
    Agents::AgentBase* FindCreatureInReach() const;
    void Hit(const Agents::AgentBase& creature);
    void Flash();

    engine::Ref<engine::SpriteRenderer> _visuals;
    float _damagePerHit = 0.0f;
    /// World units added to the two radii.
    float _padding = 0.0f;
    /// The push-back is this times the vector between the centres (not a unit direction).
    float _knockback = 0.0f;
    /// Seconds of game time between two hits, at least.
    float _cooldown = 1.0f;
    Managers::GenericRegistry<Agents::AgentBase>* _registry = nullptr;
    float _lastDamage = 0.0f;
    /// The sprite's colour when the latest flash began: the flash blends from it towards red.
    engine::Color _flashFrom;
    DefaultNamespace::Controllers::CommonStats* _stats = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
};

}  // namespace Controllers::Player
