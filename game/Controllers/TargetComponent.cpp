/*
 * Sets a post up when it wakes and takes it out of the registry when it is destroyed. Injection
 * has to come before Awake, because that is the one place where the post registers itself.
 */
#include "game/Controllers/TargetComponent.h"

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Controllers/Player/StatChangeComponent.h"
#include "game/Managers/GenericRegistry.h"

namespace DefaultNamespace::Controllers {

void TargetComponent::Inject(engine::di::Resolver& resolver) {
    // Optional: a post without the registry still works for the rope through its "Target" tag.
    _registry = resolver.TryResolve<Managers::GenericRegistry<TargetComponent>>();
}

void TargetComponent::Awake() {
    _ropeIncreaseValue = _ropeIncrease;
    CheckRewards();
    if (_registry) {
        _registry->Register(this);
        _registered = true;
    }
}

void TargetComponent::OnDestroy() {
    // The flag is set only after a successful look-up and registration, so it covers both a null
    // registry and a post destroyed before it ever woke.
    if (_registered) _registry->UnRegister(this);
    _registered = false;
}

// Goes through the whole list instead of stopping at the first fault, so one load reports them
// all. It only logs: the entries stay in place, and readers of Rewards() still have to handle
// them.
void TargetComponent::CheckRewards() const {
    for (size_t i = 0; i < _rewards.size(); ++i) {
        engine::GameObject* reward = _rewards[i].Get();
        if (!reward) {
            engine::Log::Error("TargetComponent on '{}' in scene '{}': _rewards[{}] is not set; it gives nothing",
                               name(), gameObject().scene().name(), i);
        } else if (!reward->GetComponent<::Controllers::Player::StatChangeComponent>()) {
            engine::Log::Error(
                "TargetComponent on '{}' in scene '{}': reward '{}' (_rewards[{}]) has no StatChangeComponent; "
                "it gives nothing",
                name(), gameObject().scene().name(), reward->name(), i);
        }
    }
}

void TargetComponent::Describe(engine::FieldVisitor& v) {
    v.Field("_radius", _radius, engine::FieldRange::AtLeast(0));
    v.Field("_rewards", _rewards);
    v.EventField("_onTrapped", _onTrapped);
    v.Field("_ropeIncrease", _ropeIncrease);
    // Carries no lower bound, unlike the radius, because negative values have a meaning of their
    // own.
    v.Field("_maxKnots", _maxKnots);
}

}  // namespace DefaultNamespace::Controllers
