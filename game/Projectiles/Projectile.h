#pragma once
#include <utility>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Utilities/Timer.h"

class WireComponent;
namespace engine {
class SpriteRenderer;
}
namespace Managers {
class PlayerStats;
}

namespace Projectiles {

/// A shot that flies along its right axis on the physics step, may turn steadily, wobbles its sprite
/// sideways with two sine waves, stops at the spider's silk line while it is drawn, and removes itself once
/// its lifetime is over and it is off the walkable ground. It deals no damage of its own.
class Projectile : public engine::Component {
    ENGINE_COMPONENT(Projectile)
public:
    /// Advances the flight time and the steady turn by `deltaSeconds`; gives back (forward step, sideways
    /// offset of the sprite), in world units.
    std::pair<float, float> GetNextPosition(float deltaSeconds);
    /// A point of the navigation mesh (any area) lies within 1 unit of the projectile.
    bool IsOnNavMesh() const;
    void DestroyObject();

    float ElapsedTime() const { return _elapsedTime; }
    /// +1 or -1, drawn when it starts.
    float RotateDirection() const { return _rotateDirection; }

    void Inject(engine::di::Resolver& resolver) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    float _elapsedTime = 0.0f;
    float _rotateDirection = 1.0f;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    Utilities::Timer _selfDestructTimer;

    // Editor values.
    /// Seconds before leaving the walkable ground removes it; at least 0.5.
    float selfDestructDelay = 6.0f;
    /// World units per second; group "Movement".
    float moveSpeed = 1.0f;
    /// Degrees per second.
    float rotateSpeed = 0.0f;
    /// Radians per second and world units of the two wobbles; group "Wave Motion".
    float mainSineSpeed = 0.0f;
    float mainSineIntensity = 0.0f;
    float noiseSineSpeed = 0.0f;
    float noiseSineIntensity = 0.0f;

    engine::Ref<Managers::PlayerStats> _player;
    engine::Ref<WireComponent> _wire;
};

}  // namespace Projectiles
