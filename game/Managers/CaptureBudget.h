#pragma once
// What catching every creature of a level costs the spider in health, against what the catches give back.
// Each capture costs the spider `RopeCost` health after the creature's rewards are applied, so a level whose
// creatures cost more than the spider's health and their rewards together can never be cleared.
#include <string>

namespace Agents {
class AgentBase;
}

namespace Managers {

class PlayerStats;
template <typename T>
class GenericRegistry;

struct CaptureBudget {
    /// Live creatures with a health record: every one must be caught to clear the level.
    int creatures = 0;
    /// Health the captures cost, `RopeCost` each.
    float cost = 0.0f;
    /// Health the creatures' rewards add (the rewards that add to Health or MaxHealth).
    float rewards = 0.0f;
    /// The spider's health now.
    float health = 0.0f;

    /// The spider's health after the last capture, whatever the order: positive when the level can be won.
    float HealthLeft() const { return health - cost + rewards; }
    /// Health left after the last capture with `hits` contact hits of `damagePerHit` taken on the way.
    float HealthLeftAfter(int hits, float damagePerHit) const {
        return HealthLeft() - static_cast<float>(hits) * damagePerHit;
    }
    /// One line for the log, naming the scene and the shortfall.
    std::string Describe(const std::string& scene) const;
};

/// The health one capture of `creature` gives back: its rewards that add to the spider's Health or MaxHealth
/// (a reward that multiplies or sets health depends on the order of the catches and is left out).
float CaptureHealthReward(const Agents::AgentBase& creature);

CaptureBudget MeasureCaptureBudget(const GenericRegistry<Agents::AgentBase>& creatures, const PlayerStats& spider);

}  // namespace Managers
