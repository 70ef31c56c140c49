// Creatures' health bars on the real Thicket: hidden at full health and in death, shown while hurt, with the
// loss left visible for a moment by the delayed layer, drawn in the world over the creature.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "GameScenario.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/Agents/AgentStats.h"
#include "game/Agents/AgentUI.h"
#include "game/Agents/RhinoAgent.h"
#include "game/Agents/WorldFillSprite.h"
#include "game/DelayedFillBar.h"

namespace {

class CreatureHealthBar : public ::testing::Test {
protected:
    void SetUp() override {
        _game = std::make_unique<testing_support::GameScenario>("Thicket");
        ASSERT_TRUE(_game->Started());
        _game->Step();  // every creature has started, so its bar listens
        auto* rhino = _game->Find<Agents::RhinoAgent>();
        ASSERT_NE(rhino, nullptr);
        _stats = rhino->GetComponent<Agents::AgentStats>();
        _ui = rhino->GetComponent<AgentUI>();
        ASSERT_NE(_stats, nullptr);
        ASSERT_NE(_ui, nullptr) << "the rhino's template carries no AgentUI";
        ASSERT_NE(_ui->HealthFillBar(), nullptr);
        ASSERT_FLOAT_EQ(_stats->MaxHealth(), 2.0f);
    }

    engine::GameObject& Bar() { return _ui->HealthFillBar()->gameObject(); }
    engine::GameObject& Layer(std::string_view name) {
        for (int i = 0; i < Bar().transform().childCount(); ++i) {
            engine::GameObject& child = Bar().transform().GetChild(i)->gameObject();
            if (child.name() == name) return child;
        }
        ADD_FAILURE() << "no bar layer " << name;
        return Bar();
    }
    float Fill(std::string_view layer) { return Layer(layer).GetComponent<engine::Image>()->fillAmount(); }
    /// Where the layer's sprite starts and how wide it is drawn, in the bar's units.
    std::pair<float, float> LeftAndWidth(std::string_view layer) {
        engine::GameObject& at = Layer(layer);
        float width = at.GetComponent<engine::SpriteRenderer>()->size().x * at.transform().localScale().x;
        return {at.transform().localPosition().x - 0.5f * width, width};
    }

    std::unique_ptr<testing_support::GameScenario> _game;
    Agents::AgentStats* _stats = nullptr;
    AgentUI* _ui = nullptr;
};

TEST_F(CreatureHealthBar, EveryCreatureStartsWithItsBarHidden) {
    std::vector<AgentUI*> bars;
    _game->Scene().FindObjectsOfType(bars);
    // 8 flies, 2 caterpillars, 2 bees and the rhino, each from a template that carries a bar.
    EXPECT_EQ(bars.size(), 13u);
    for (AgentUI* bar : bars) {
        ASSERT_NE(bar->HealthFillBar(), nullptr) << bar->gameObject().name();
        EXPECT_FALSE(bar->HealthFillBar()->gameObject().activeSelf()) << bar->gameObject().name();
    }
}

TEST_F(CreatureHealthBar, AHitShowsTheBarAndTheLossDrainsAwayBehindIt) {
    auto [fullLeft, fullWidth] = LeftAndWidth("Fill");
    _stats->ApplyDamage(1.0f);

    // The front layer drops at once; the delayed one still shows what was lost.
    EXPECT_TRUE(Bar().activeInHierarchy());
    EXPECT_FLOAT_EQ(Fill("Fill"), 0.5f);
    EXPECT_FLOAT_EQ(Fill("Delay"), 1.0f);

    // Half a second into a drain of 0.5 fill units at 0.3 per second: well on its way, not there yet.
    _game->Simulate(0.5f);
    EXPECT_LT(Fill("Delay"), 0.95f);
    EXPECT_GT(Fill("Delay"), 0.6f);
    // The sprites follow their fills and shrink toward the bar's left end.
    auto [left, width] = LeftAndWidth("Fill");
    EXPECT_NEAR(width, 0.5f * fullWidth, 1e-4f);
    EXPECT_NEAR(left, fullLeft, 1e-4f);
    EXPECT_NEAR(LeftAndWidth("Delay").second, Fill("Delay") * fullWidth, 1e-4f);

    // 0.5 fill units take about 1.7 seconds; afterwards both layers agree.
    _game->Simulate(1.5f);
    EXPECT_FLOAT_EQ(Fill("Delay"), 0.5f);
    EXPECT_NEAR(LeftAndWidth("Delay").second, 0.5f * fullWidth, 1e-4f);
}

TEST_F(CreatureHealthBar, ShownOnlyWhileHurtButAlive) {
    struct Case {
        float health;
        bool shown;
        float fill;
    };
    // In order from a hurt rhino: healed to full, hurt again, killed, hit once more while dead, overhealed.
    const Case cases[] = {
        {1.5f, true, 0.75f}, {2.0f, false, 1.0f}, {0.5f, true, 0.25f},
        {0.0f, false, 0.0f}, {-1.0f, false, 0.0f}, {3.0f, false, 1.0f},
    };
    for (const Case& c : cases) {
        _stats->SetHealth(c.health);
        _game->Step();
        EXPECT_EQ(Bar().activeSelf(), c.shown) << "health " << c.health;
        // Filled also while hidden, so a bar shown later starts from the true health.
        EXPECT_FLOAT_EQ(Fill("Fill"), c.fill) << "health " << c.health;
    }
}

TEST_F(CreatureHealthBar, ABarShownAgainStartsFromTheHiddenChange) {
    _stats->SetHealth(1.0f);
    _game->Simulate(2.0f);
    _stats->SetHealth(0.0f);  // dead: hidden, yet emptied
    _game->Step();
    _stats->SetHealth(1.5f);
    // Brought back: the first frame it draws has the front sprite at the new value, not at its old length.
    EXPECT_TRUE(Bar().activeSelf());
    _game->Step();
    EXPECT_FLOAT_EQ(Layer("Fill").GetComponent<WorldFillSprite>()->ShownFill(), 0.75f);
}

TEST_F(CreatureHealthBar, AGoneBarNoLongerListens) {
    engine::Ref<engine::GameObject> bar(&Bar());
    engine::Destroy(_ui);
    _game->Step();
    // The stats outlive their bar component; a change must not reach the destroyed listener.
    _stats->ApplyDamage(1.0f);
    _game->Step();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->activeSelf());
}

}  // namespace
