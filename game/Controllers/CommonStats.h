#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace DefaultNamespace::Controllers {

/// The health record of the spider and of every creature. It holds values and raises events; deciding what
/// a death means is left to the listeners.
class CommonStats : public engine::Component {
    ENGINE_COMPONENT(CommonStats)
public:
    /// At least 1 (the editor's minimum); `Health` starts from it.
    float MaxHealth() const { return _maxHealth; }
    /// 0 means dead. May exceed `MaxHealth`: nothing caps a heal.
    float Health() const { return _health; }
    /// What this body deals: the spider's ring damage, a creature's damage when it cuts the silk line.
    float Damage() const { return _damage; }

    /// Stores `health` floored at 0, raises `HealthChanged` (previous, stored) on every call, then `Died`
    /// whenever the requested value is 0 or less, also for a body that was already dead.
    void SetHealth(float health);
    /// `SetHealth(Health() - damage)`; a negative amount heals.
    void ApplyDamage(float damage);
    /// A negative value is stored as 0.
    void SetDamage(float damage);

    /// previous health, new health
    engine::Event<float, float> HealthChanged;
    engine::Event<> Died;

    void Awake() override;
    void Describe(engine::FieldVisitor& v) override;
    void DescribeMethods(engine::MethodBinder& binder) override;

private:
    float _maxHealth = 1.0f;
    float _health = 1.0f;
    float _damage = 1.0f;
};

}  // namespace DefaultNamespace::Controllers
