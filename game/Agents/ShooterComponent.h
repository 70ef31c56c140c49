#pragma once
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace Projectiles {
class Projectile;
}

namespace Agents {

/// A creature part that fires projectiles in random directions after random waits, for as long as its
/// object is active. The routine is its own, so a stunned or dead creature keeps shooting.
class ShooterComponent : public engine::Component {
    ENGINE_COMPONENT(ShooterComponent)
public:
    /// Creates the template through the container at the shooter's position, its right axis (local +x)
    /// along `direction`. Gives back the new projectile, null when it could not be made (logged).
    Projectiles::Projectile* Shoot(const engine::TemplateRef<Projectiles::Projectile>& projectile,
                                   engine::Vector2 direction);

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    engine::Routine _ShootingLoop();

    engine::di::Resolver* _container = nullptr;
    engine::TemplateRef<Projectiles::Projectile> projectilePrefab;
    /// Seconds of game time before each shot: x minimum, y maximum, both included.
    engine::Vector2 minMaxWaitTime{0.8f, 1.2f};
};

}  // namespace Agents
