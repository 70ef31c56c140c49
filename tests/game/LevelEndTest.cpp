// How a level ends: the spider's death reloads it at once, the last counted creature's death logs
// "Level Cleared" and loads the next level 5 seconds of game time later; decided once per scene.
#include <gtest/gtest.h>

#include <vector>

#include "AgentSceneFixture.h"
#include "game/Managers/EndGameManager.h"

namespace game_tests {
namespace {

class LevelEndTest : public AgentSceneFixture {
protected:
    void OpenLevel(const std::string& scene, const std::string& dataRoot = "tests/game/AgentFixtures") {
        _log = std::make_unique<engine::LogCapture>();
        Open(scene, 1, dataRoot);
    }
    std::vector<Agents::AgentStats*> Flies() {
        std::vector<Agents::AgentStats*> flies;
        for (Agents::AgentBase* creature : Registry().All())
            if (auto* stats = creature->GetComponent<Agents::AgentStats>()) flies.push_back(stats);
        return flies;
    }
    int Cleared() const { return _log->Count("Level Cleared"); }
    /// Steps until the active scene changes object; the game time it did.
    float RunUntilSceneChanges(float limitSeconds = 10.0f) {
        engine::Scene* before = &Scene();
        int spiderId = Spider().GetInstanceID();
        for (int i = 0; i < static_cast<int>(limitSeconds * 60); ++i) {
            Step();
            if (&Scene() != before || Scene().FindObjectOfType<Managers::PlayerStats>(true)->GetInstanceID() != spiderId)
                return Now();
        }
        ADD_FAILURE() << "the scene did not change within " << limitSeconds << " s";
        return Now();
    }

    std::unique_ptr<engine::LogCapture> _log;
};

struct BudgetCase {
    const char* scene;
    size_t creatures;
    const char* warning;  // nullptr: none
};

TEST_F(LevelEndTest, ALevelWhoseCreaturesCostMoreHealthThanTheSpiderHasLoadsAndSaysSoOnce) {
    // The spider has 10 health and pays 1 a capture; the fixture's flies give no health back.
    const BudgetCase cases[] = {
        {"Swarm", 12,
         "scene 'Swarm' cannot be cleared: catching its 12 creatures costs the spider 12 health and their rewards "
         "give back 0, so it needs more than 12 and has 10"},
        // Eight nectar flies give a quarter by Health and a quarter by MaxHealth (their doubling depends on
        // the order, and is not counted): 14 - 4 leaves the spider at exactly 0 after the last catch.
        {"Orchard", 14,
         "scene 'Orchard' cannot be cleared: catching its 14 creatures costs the spider 14 health and their "
         "rewards give back 4, so it needs more than 10 and has 10"},
        {"Level", 3, nullptr},
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.scene);
        OpenLevel(c.scene);
        Step(10);
        EXPECT_EQ(Scene().name(), c.scene) << "the level loads all the same";
        EXPECT_EQ(Registry().All().size(), c.creatures);
        EXPECT_EQ(_log->Count("cannot be cleared"), c.warning ? 1 : 0) << _log->Text();
        if (c.warning) {
            EXPECT_EQ(_log->Count(engine::LogLevel::Warning), 1);
            EXPECT_TRUE(_log->Contains(c.warning)) << _log->Text();
        }
        _game.reset();
    }
}

TEST_F(LevelEndTest, TheLastCreatureDeathClearsTheLevelOnceAndLoadsTheNextFiveSecondsLater) {
    OpenLevel("Level");
    std::vector<Agents::AgentStats*> flies = Flies();
    ASSERT_EQ(flies.size(), 3u);
    flies[0]->SetHealth(0.0f);
    flies[1]->SetHealth(0.0f);
    Step(10);
    EXPECT_EQ(Cleared(), 0) << "two of three dead cleared the level";

    flies[2]->SetHealth(0.0f);
    Step();
    EXPECT_EQ(Cleared(), 1);
    float clearedAt = Now();
    float loadedAt = RunUntilSceneChanges();
    EXPECT_EQ(Scene().name(), "NextLevel");
    EXPECT_GE(loadedAt - clearedAt, 5.0f);
    EXPECT_LT(loadedAt - clearedAt, 5.0f + 1.5f / 60.0f);
    EXPECT_EQ(Cleared(), 1);
}

TEST_F(LevelEndTest, TheSpiderDeathReloadsAtOnce) {
    OpenLevel("Level");
    Step();
    Spider().SetHealth(0.01f);
    Step(3);
    EXPECT_FALSE(Scene().FindObjectOfType<Managers::EndGameManager>()->IsFinished());
    Spider().SetHealth(0.0f);
    float diedAt = Now();
    float reloadedAt = RunUntilSceneChanges(1.0f);
    EXPECT_LE(reloadedAt - diedAt, 1.5f / 60.0f);
    EXPECT_EQ(Scene().name(), "Level");
    EXPECT_EQ(Spider().Health(), Spider().MaxHealth());
    EXPECT_EQ(Flies().size(), 3u);
    EXPECT_EQ(Cleared(), 0);
}

TEST_F(LevelEndTest, DeathWithTheLastCreatureReloadsInsteadOfClearing) {
    OpenLevel("Level");
    Step();
    for (Agents::AgentStats* fly : Flies()) fly->SetHealth(0.0f);
    Spider().SetHealth(0.0f);
    RunUntilSceneChanges(1.0f);
    EXPECT_EQ(Scene().name(), "Level");
    EXPECT_EQ(Cleared(), 0);
}

TEST_F(LevelEndTest, DeathDuringTheWaitChangesNothing) {
    OpenLevel("Level");
    Step();
    for (Agents::AgentStats* fly : Flies()) fly->SetHealth(0.0f);
    Step();
    float clearedAt = Now();
    Simulate(2.0f);
    Spider().SetHealth(0.0f);
    float loadedAt = RunUntilSceneChanges();
    EXPECT_EQ(Scene().name(), "NextLevel");
    EXPECT_GE(loadedAt - clearedAt, 5.0f);
}

TEST_F(LevelEndTest, ALevelWithoutCountedCreaturesClearsAtOnce) {
    for (const char* scene : {"EmptyLevel", "BareLevel"}) {
        OpenLevel(scene);
        Step();
        EXPECT_EQ(Cleared(), 1) << scene;
        Simulate(5.1f);
        EXPECT_EQ(Scene().name(), "NextLevel") << scene;
        EXPECT_EQ(Cleared(), 1) << scene;
        _game.reset();
    }
}

TEST_F(LevelEndTest, BadCreatureDataIsNamedAtLoadAndTheLevelStillPlays) {
    OpenLevel("BadFlies");
    EXPECT_TRUE(_log->Contains("'No Stats'") && _log->Contains("no AgentStats")) << _log->Text();
    EXPECT_TRUE(_log->Contains("'No Agent'") && _log->Contains("no NavMeshAgent")) << _log->Text();
    EXPECT_TRUE(_log->Contains("'Empty Reward'") && _log->Contains("no StatChangeComponent")) << _log->Text();

    // The creature without stats is captured by the first ring around it, and gives nothing.
    Step();
    Spider().GetComponent<Controllers::Player::DistanceHurtController>()->SetEnabled(false);
    float health = Spider().Health();
    CloseRectangle(1, -2, 5, 2);
    EXPECT_EQ(Spider().Health(), health - Spider().RopeCost());
    EXPECT_EQ(Spider().AbilityType(), AbilityType::None);

    // Only the two with stats count for the level's end.
    EXPECT_EQ(Cleared(), 0);
    for (Agents::AgentStats* fly : Flies()) fly->SetHealth(0.0f);
    Step();
    EXPECT_EQ(Cleared(), 1);
}

// The game's own levels: catching every fly in Meadow leads on to Thicket, and dying there replays it.
TEST_F(LevelEndTest, MeadowPlaysThroughToThicketAndDeathReplaysIt) {
    OpenLevel("Meadow", "data");
    Step(3);  // the mesh bakes and the flies begin to wander
    // Contact damage stays on: the rings keep two units away from each fly.
    for (int round = 0; round < 10 && Cleared() == 0; ++round) {
        for (Agents::AgentStats* fly : Flies()) {
            if (fly->Health() <= 0.0f) continue;
            engine::Vector3 p = fly->transform().position();
            DrawThrough({{p.x - 3, p.y - 3}, {p.x - 2, p.y - 2}, {p.x + 2, p.y - 2}, {p.x + 2, p.y + 2},
                         {p.x - 2, p.y + 2}, {p.x - 3, p.y}, {p.x - 2.5f, p.y - 1.8f}});
        }
        Step();
    }
    ASSERT_EQ(Cleared(), 1) << "flies left: " << [&] {
        int alive = 0;
        for (Agents::AgentStats* fly : Flies()) alive += fly->Health() > 0.0f;
        return alive;
    }();
    EXPECT_GT(Spider().Health(), 0.0f);
    RunUntilSceneChanges(6.0f);
    EXPECT_EQ(Scene().name(), "Thicket");
    EXPECT_GT(Flies().size(), 5u);

    Step(3);
    Spider().SetHealth(0.0f);
    RunUntilSceneChanges(1.0f);
    EXPECT_EQ(Scene().name(), "Thicket");
}

}  // namespace
}  // namespace game_tests
