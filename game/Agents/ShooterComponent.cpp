#include "game/Agents/ShooterComponent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Projectiles/Projectile.h"
#include "game/Utilities/Util.h"

namespace Agents {

void ShooterComponent::Inject(engine::di::Resolver& resolver) { _container = &resolver.Resolve<engine::di::Resolver>(); }

void ShooterComponent::Start() {
    // Its shots in flight at once, made ready before the first: firing during play then takes no memory.
    if (const engine::TemplateAsset* shot = projectilePrefab.Asset())
        shot->Prepare(gameObject().scene(), shot->PreparedCount());
    StartRoutine(_ShootingLoop());
}

engine::Routine ShooterComponent::_ShootingLoop() {
    // Switching the object off ends this routine; Start runs once, so a shooter switched on again stays
    // silent. The first shot comes one whole wait after the start.
    while (gameObject().activeInHierarchy()) {
        co_await engine::WaitForSeconds(Utilities::Util::GetRandomInRange(minMaxWaitTime));
        float angle = Utilities::Util::GetRandomInRange(engine::Vector2(0.0f, 360.0f));
        Shoot(projectilePrefab, Utilities::Util::GetVectorFromAngle(angle));
    }
}

Projectiles::Projectile* ShooterComponent::Shoot(const engine::TemplateRef<Projectiles::Projectile>& projectile,
                                                 engine::Vector2 direction) {
    if (!projectile || !_container) {
        engine::Log::Error("ShooterComponent on '{}': {}; nothing is fired", name(),
                           !projectile ? "projectilePrefab is not set" : "not injected");
        return nullptr;
    }
    float degrees = engine::Mathf::Atan2(direction.y, direction.x) * 57.29578f;
    engine::InstantiateParams params;
    params.position = transform().position();
    params.rotation = engine::RotationZ(degrees);
    try {
        Projectiles::Projectile* fired = _container->Instantiate(projectile, std::move(params));
        if (!fired)
            engine::Log::Error("ShooterComponent on '{}': template '{}' has no Projectile on its root", name(),
                               projectile.Name());
        return fired;
    } catch (const engine::di::ResolveError& error) {
        engine::Log::Error("ShooterComponent on '{}': projectile '{}' could not be made: {}", name(),
                           projectile.Name(), error.what());
        return nullptr;
    }
}

void ShooterComponent::Describe(engine::FieldVisitor& v) {
    v.Field("projectilePrefab", projectilePrefab);
    // Visited before the clamp, so a value the visitor writes is limited at once: 0 becomes 0.1
    // and 12 becomes 10.
    v.Field("minMaxWaitTime", minMaxWaitTime);
    // The editor's slider limits.
    minMaxWaitTime.x = std::clamp(minMaxWaitTime.x, 0.1f, 10.0f);
    minMaxWaitTime.y = std::clamp(minMaxWaitTime.y, 0.1f, 10.0f);
}

}  // namespace Agents
