// The spider's health against every level's creatures: each capture costs it RopeCost health after the
// creature's rewards, so a level is winnable only while the rewards and the spider's health cover the cost,
// and fair only with room left for a couple of contact hits on the way.
#include <gtest/gtest.h>

#include <string>

#include "FieldValues.h"
#include "GameScenarioFixture.h"
#include "game/Agents/AgentBase.h"
#include "game/Controllers/Player/DistanceHurtController.h"
#include "game/Environment/EnvironmentGenerator.h"
#include "game/Managers/CaptureBudget.h"
#include "game/Managers/GenericRegistry.h"

namespace {

class LevelBudgetTest : public testing_support::GameScenarioFixture {
protected:
    Managers::GenericRegistry<Agents::AgentBase>& Registry() {
        return Container().Resolve<Managers::GenericRegistry<Agents::AgentBase>>();
    }
    float DamagePerHit() {
        return game_tests::ReadField(*Spider().GetComponent<Controllers::Player::DistanceHurtController>(),
                                     "_damagePerHit");
    }
    /// Health one creature of the template costs the spider, net of what its capture gives back.
    float NetCostOf(const std::string& templateName) {
        engine::GameObject* creature = Spawn(templateName, {0, 0});
        EXPECT_NE(creature, nullptr) << templateName;
        if (!creature) return 0.0f;
        float net = Spider().RopeCost() - Managers::CaptureHealthReward(*creature->GetComponent<Agents::AgentBase>());
        engine::Destroy(creature);
        return net;
    }
};

TEST_F(LevelBudgetTest, EveryHandMadeLevelLeavesRoomForTwoContactHits) {
    for (const char* scene : {"Meadow", "Thicket"}) {
        SCOPED_TRACE(scene);
        OpenGame(scene);
        Step();
        Managers::CaptureBudget budget = Managers::MeasureCaptureBudget(Registry(), Spider());
        EXPECT_GT(budget.creatures, 0);
        EXPECT_GT(budget.HealthLeftAfter(2, DamagePerHit()), 0.0f) << budget.Describe(scene);
        _game.reset();
    }
}

TEST_F(LevelBudgetTest, TheWildsWorstRollStillLeavesRoomForTwoContactHits) {
    // The most of every costly creature the generator's rows allow, and the ladybird on its route.
    OpenGame("Wilds");
    Step();
    const EnvironmentGenerator& g = *Scene().FindObjectOfType<EnvironmentGenerator>(true);
    float worst = 0.0f;
    for (Agents::AgentBase* creature : Registry().All())
        if (creature->transform().parent() != &g.transform())
            worst += Spider().RopeCost() - Managers::CaptureHealthReward(*creature);
    for (const auto& row : g.enemyTypes) {
        float net = NetCostOf(row.enemyPrefab.Name());
        if (net > 0.0f) worst += net * static_cast<float>(row.maxCount);
    }
    EXPECT_GT(Spider().Health() - worst - 2.0f * DamagePerHit(), 0.0f) << "the worst roll costs " << worst;
}

}  // namespace
