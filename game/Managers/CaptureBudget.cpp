/*
 * Adds up what catching the creatures still alive would cost the spider and what those catches
 * would return. MeasureCaptureBudget walks the registry once and asks CaptureHealthReward about
 * each creature it counts; Describe words the totals for the log. The result is a snapshot that
 * does not follow later changes in health or rewards.
 */
#include "game/Managers/CaptureBudget.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "game/Agents/AgentBase.h"
#include "game/Controllers/CommonStats.h"
#include "game/Controllers/Player/StatChangeComponent.h"
#include "game/Controllers/TargetComponent.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/PlayerStats.h"

namespace Managers {

// Values are summed with their sign, so an added negative value lowers the result.
float CaptureHealthReward(const Agents::AgentBase& creature) {
    using Change = Controllers::Player::StatChangeComponent;
    const auto* target = creature.GetComponent<DefaultNamespace::Controllers::TargetComponent>();
    if (!target) return 0.0f;
    float health = 0.0f;
    for (const auto& reward : target->Rewards()) {
        const engine::GameObject* object = reward.Get();
        // An empty reference and a reward without a stat change both end as null here and are
        // skipped below.
        const Change* change = object ? object->GetComponent<Change>() : nullptr;
        if (!change || change->operation() != Change::Operation::Add) continue;
        // Both stats go through SetHealth on the spider: MaxHealth changes Health, not the maximum.
        if (change->stat() == Change::StatType::Health || change->stat() == Change::StatType::MaxHealth)
            health += change->value();
    }
    return health;
}

CaptureBudget MeasureCaptureBudget(const GenericRegistry<Agents::AgentBase>& creatures, const PlayerStats& spider) {
    CaptureBudget budget;
    budget.health = spider.Health();
    for (const Agents::AgentBase* creature : creatures.All()) {
        const auto* stats = creature->GetComponent<DefaultNamespace::Controllers::CommonStats>();
        // Only creatures with health hold the level open; a dead one is not caught again.
        if (!stats || stats->Health() <= 0.0f) continue;
        // Counted past the health test, so the count, cost and rewards cover the same creatures.
        ++budget.creatures;
        budget.cost += spider.RopeCost();
        budget.rewards += CaptureHealthReward(*creature);
    }
    return budget;
}

// Does not test for a shortfall; callers check HealthLeft() first. With cost 6, rewards 3 and
// health 3 it says "more than 3 and has 3", since ending on zero is a loss.
std::string CaptureBudget::Describe(const std::string& scene) const {
    return fmt::format("scene '{}' cannot be cleared: catching its {} creatures costs the spider {:g} health and "
                       "their rewards give back {:g}, so it needs more than {:g} and has {:g}",
                       scene, creatures, cost, rewards, cost - rewards, health);
}

}  // namespace Managers
