// Every level of the real game can be won: each creature caught in turn with real silk rings, contact
// damage off, until "Level Cleared" and the next scene; the Wilds over 50 run seeds.
#include <gtest/gtest.h>

#include "LevelClearScenario.h"
#include "game/Managers/PlayerStats.h"

namespace game_tests {
namespace {

class LevelClearTest : public LevelClearScenario {
protected:
    /// Plays `scene` to its end: every creature caught, the spider alive after the last, the next scene in.
    void ClearLevel(const std::string& scene, uint32_t seed = 1) {
        OpenLevel(scene, seed);
        auto* end = Scene().FindObjectOfType<Managers::EndGameManager>(true);
        ASSERT_NE(end, nullptr);
        const std::string next = end->NextLevel();
        size_t creatures = 0;
        for (Agents::AgentBase* creature : Registry().All()) creatures += IsAlive(*creature);
        ASSERT_GT(creatures, 0u);

        ASSERT_EQ(CatchEveryCreature(), static_cast<int>(creatures));
        EXPECT_GT(Spider().Health(), 0.0f) << "the last capture's cost killed the spider";
        ExpectClearedInto(next);
    }
};

TEST_F(LevelClearTest, TheMeadowIsClearedIntoTheThicket) { ClearLevel("Meadow"); }

TEST_F(LevelClearTest, TheThicketIsClearedIntoTheLobby) { ClearLevel("Thicket"); }

class WildsClearTest : public LevelClearTest, public ::testing::WithParamInterface<int> {};

// Five run seeds a case, ten cases.
TEST_P(WildsClearTest, EveryLayoutIsClearedIntoTheLobby) {
    for (uint32_t seed = GetParam() * 5 + 1; seed <= static_cast<uint32_t>(GetParam() + 1) * 5; ++seed) {
        SCOPED_TRACE(seed);
        ClearLevel("Wilds", seed);
        _game.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(SeedBlocks, WildsClearTest, ::testing::Range(0, 10));

}  // namespace
}  // namespace game_tests
