// The creature counter, the key hints and the level's texts, on the real Meadow (five flies) and Lobby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudScenario.h"
#include "engine/core/Log.h"
#include "engine/data/DataSceneSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Agents/AgentBase.h"
#include "game/Agents/AgentStats.h"
#include "game/Controllers/Actions.h"
#include "game/Environment/LevelDescription.h"
#include "game/Managers/GenericRegistry.h"
#include "game/UI/BugCounterUI.h"

namespace hud_tests {
namespace {

using Registry = Managers::GenericRegistry<Agents::AgentBase>;

class Counter : public HudScenario {
protected:
    void SetUp() override {
        Open("Meadow");
        Step();
        _registry = Resolve<Registry>();
        ASSERT_NE(_registry, nullptr);
    }
    Registry& Creatures() { return *_registry; }
    engine::Transform& Row() { return Part("Creatures/Row").transform(); }

    /// The row as "a" (alive) and "d" (dead) icons, left to right, ignoring icons on their way out.
    std::string Shown() {
        std::string out;
        for (int i = 0; i < Row().childCount(); ++i) {
            engine::GameObject& icon = Row().GetChild(i)->gameObject();
            if (icon.IsDestroyRequested()) continue;
            out += icon.name() == "Creature Alive" ? "a" : icon.name() == "Creature Caught" ? "d" : "?";
        }
        return out;
    }
    std::vector<int> IconIds() {
        std::vector<int> ids;
        for (int i = 0; i < Row().childCount(); ++i) ids.push_back(Row().GetChild(i)->gameObject().GetInstanceID());
        return ids;
    }
    Agents::AgentStats& StatsOf(int index) { return *Creatures().All()[index]->GetComponent<Agents::AgentStats>(); }

    engine::GameObject* SpawnFly(engine::Vector2 at) {
        auto* source = dynamic_cast<engine::DataSceneSource*>(Game().Engine().Source());
        const engine::TemplateAsset* fly = source ? source->Templates().Find("Fly") : nullptr;
        auto* container = Resolve<engine::di::Resolver>();
        if (!fly || !container) return nullptr;
        engine::InstantiateParams params;
        params.position = engine::Vector3(at.x, at.y, 0.0f);
        return container->Instantiate(*fly, params);
    }

private:
    Registry* _registry = nullptr;
};

TEST_F(Counter, ShowsOneLivingIconPerCreatureWithItsPicture) {
    ASSERT_EQ(Creatures().All().size(), 5u);
    EXPECT_EQ(Shown(), "aaaaa");
    const auto* picture = Row().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->spritePath(), Creatures().All()[0]->Icon());
}

TEST_F(Counter, ADeathRebuildsTheRowOnceInRegistrationOrder) {
    StatsOf(1).SetHealth(0.0f);
    Step();
    EXPECT_EQ(Shown(), "adaaa");
    Step();  // the old icons are gone at the end of the rebuilding frame
    std::vector<int> icons = IconIds();
    EXPECT_EQ(icons.size(), 5u);
    Simulate(0.5f);
    EXPECT_EQ(IconIds(), icons) << "rebuilt although no count changed";

    // Brought back to life: the dead count falls, which rebuilds too.
    StatsOf(1).SetHealth(1.0f);
    Step();
    EXPECT_EQ(Shown(), "aaaaa");
}

TEST_F(Counter, ALateCreatureAppendsItsIconAtOnce) {
    StatsOf(0).SetHealth(0.0f);
    Step();
    ASSERT_EQ(Shown(), "daaaa");
    ASSERT_NE(SpawnFly({-6.0f, 6.0f}), nullptr);
    // Appended during the registration itself, before any frame runs.
    EXPECT_EQ(Shown(), "daaaaa");
}

TEST_F(Counter, ACreatureThatGoesLeavesTheRow) {
    engine::Destroy(&Creatures().All()[2]->gameObject());
    Step(2);
    EXPECT_EQ(Creatures().All().size(), 4u);
    EXPECT_EQ(Shown(), "aaaa");
}

TEST_F(Counter, LevelTextsAndKeyHints) {
    auto* level = Resolve<DefaultNamespace::Environment::LevelDescription>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(PartComponent<engine::Text>("Level/Name").text(), level->Name());
    EXPECT_EQ(PartComponent<engine::Text>("Level/Description").text(), level->Description());
    EXPECT_FALSE(level->Name().empty());

    // Each hint shows every binding of its action, as the input system writes them.
    Actions actions;
    const struct { const char* hint; engine::InputAction& action; const char* key; } hints[] = {
        {"Key Hints/Draw Hint/Keys", actions.Player().Draw(), "Shift"},
        {"Key Hints/Roll Hint/Keys", actions.Player().Jump(), "Space"},
        {"Key Hints/Trap Hint/Keys", actions.Player().Trap(), "E"},
    };
    for (const auto& h : hints) {
        SCOPED_TRACE(h.hint);
        const std::string& shown = PartComponent<engine::Text>(h.hint).text();
        EXPECT_EQ(shown, h.action.GetBindingDisplayString());
        EXPECT_NE(shown.find(h.key), std::string::npos);
        EXPECT_NE(shown.find(" | "), std::string::npos) << "both bindings in one text";
    }
}

TEST(CounterLobby, NoCreaturesAndNoLevelDescription) {
    // The lobby's HUD has no level texts to fill and no creatures to count; nothing complains.
    engine::LogCapture log;
    testing_support::GameScenario game("Lobby");
    ASSERT_TRUE(game.Started());
    game.Step(5);
    auto* counter = game.Find<DefaultNamespace::Environment::BugCounterUI>();
    ASSERT_NE(counter, nullptr);
    engine::Transform& row = *counter->transform().GetChild(0);
    EXPECT_EQ(row.childCount(), 0);
    EXPECT_EQ(counter->DeadCount(), 0);
    for (const char* part : {"UIManager", "BugCounterUI", "LevelDescriptionUI", "ControlsUI", "OnScreenControls",
                             "WebAndJumpButton", "HUD.json"})
        EXPECT_EQ(log.Count(part), 0) << log.Text();
}

}  // namespace
}  // namespace hud_tests
