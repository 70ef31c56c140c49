#include "game/Controllers/CommonStats.h"

#include <algorithm>

#include "engine/scene/EventList.h"
#include "engine/scene/Fields.h"

namespace DefaultNamespace::Controllers {

void CommonStats::Awake() { _health = _maxHealth; }

void CommonStats::SetHealth(float health) {
    float previous = _health;
    // min(MaxHealth, 0) is 0 because MaxHealth is at least 1: the dead body reads 0, never a negative value.
    _health = health > 0.0f ? health : std::min(_maxHealth, 0.0f);
    HealthChanged.Invoke(previous, _health);
    // The requested value decides, not the stored one, so every lethal call announces a death again;
    // listeners tolerate the repeats.
    if (health <= 0.0f) Died.Invoke();
}

void CommonStats::ApplyDamage(float damage) { SetHealth(_health - damage); }

void CommonStats::SetDamage(float damage) { _damage = std::max(damage, 0.0f); }

void CommonStats::Describe(engine::FieldVisitor& v) {
    // The editor keeps these at their minimums; data that goes below gets the same treatment.
    v.Field("MaxHealth", _maxHealth);
    _maxHealth = std::max(_maxHealth, 1.0f);
    v.Field("Damage", _damage);
    _damage = std::max(_damage, 0.0f);
}

void CommonStats::DescribeMethods(engine::MethodBinder& binder) {
    binder.Method("SetHealth", std::function<void(float)>([this](float value) { SetHealth(value); }));
    binder.Method("ApplyDamage", std::function<void(float)>([this](float value) { ApplyDamage(value); }));
    binder.Method("SetDamage", std::function<void(float)>([this](float value) { SetDamage(value); }));
}

}  // namespace DefaultNamespace::Controllers
