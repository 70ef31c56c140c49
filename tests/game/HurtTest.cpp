// Contact damage: the spider is hurt by the first registered creature within the two radii plus padding.
#include <gtest/gtest.h>

#include <vector>

#include "AgentSceneFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace game_tests {
namespace {

using engine::Vector2;

// Spider radius 0.5, creature radius 0.25, padding 0.25: the reach is 1.
class HurtTest : public AgentSceneFixture {
protected:
    void SetUpIn(const std::string& scene) {
        Open(scene);
        Spider().HealthChanged.Add([this](float, float) { _hitTimes.push_back(Now()); });
        Step();  // the spider is put at the spawn point when it starts
        PlaceSpider({0, 0});
        Simulate(1.1f);  // no contact counts before the first cooldown has passed
    }
    std::vector<float> _hitTimes;
};

TEST_F(HurtTest, ExactlyAtTheReachHurtsAndJustBeyondDoesNot) {
    SetUpIn("Field");
    struct Case {
        Vector2 offset;
        bool hurts;
    };
    const Case cases[] = {{{1.0f, 0.0f}, true}, {{1.01f, 0.0f}, false}, {{0.0f, -1.0f}, true},
                          {{0.72f, 0.72f}, false}, {{0.7f, 0.7f}, true}};
    std::vector<engine::GameObject*> gnats;
    for (const Case& c : cases) {
        engine::GameObject* gnat = Spawn("Stump", Vector2(20, 20) + c.offset);
        Step();
        _hitTimes.clear();
        PlaceSpider({20, 20});
        Simulate(0.1f);
        EXPECT_EQ(!_hitTimes.empty(), c.hurts) << "creature at offset (" << c.offset.x << ", " << c.offset.y << ")";
        // Out of the way, and past any cooldown, before the next case.
        gnat->transform().SetPosition(engine::Vector3(-50, -50, 0));
        PlaceSpider({0, 0});
        Simulate(1.1f);
    }
}

TEST_F(HurtTest, OneCreaturePerStepTheEarliestRegisteredAndItPushesTheSpiderAway) {
    SetUpIn("Pasture");
    float health = Spider().Health();
    // The first registered sits 0.8 to the right, the second 0.8 below: both within reach.
    Spawn("Stump", {0.8f, 0.0f});
    Spawn("Stump", {0.0f, -0.8f});
    _hitTimes.clear();
    Step(2);
    ASSERT_EQ(_hitTimes.size(), 1u);
    EXPECT_EQ(Spider().Health(), health - 1.0f);
    // Knock-back 0.5 times the vector to the creature that hit: 0.4 to the left.
    engine::Vector3 p = Spider().transform().position();
    EXPECT_NEAR(p.x, -0.4f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

TEST_F(HurtTest, TheCooldownIsMeasuredInGameTime) {
    SetUpIn("Field");
    Spawn("Stump", {0.5f, 0.0f});
    _hitTimes.clear();
    Simulate(2.5f);
    ASSERT_GE(_hitTimes.size(), 2u);
    float gap = _hitTimes[1] - _hitTimes[0];
    EXPECT_GT(gap, 1.0f) << "a contact exactly one cooldown later must wait for the next physics step";
    EXPECT_LE(gap, 1.0f + 0.02f + 1e-4f);
}

TEST_F(HurtTest, ADeadCreatureStillHurts) {
    SetUpIn("Field");
    engine::GameObject* gnat = Spawn("Stump", {0.5f, 0.0f});
    StatsOf(gnat)->SetHealth(0.0f);
    _hitTimes.clear();
    Simulate(0.1f);
    EXPECT_EQ(_hitTimes.size(), 1u);
}

TEST_F(HurtTest, AHitFlashesTheSpiderRedAndBackToWhite) {
    SetUpIn("Field");
    auto* sprite = Spider().gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    Spawn("Stump", {0.5f, 0.0f});
    Step();
    for (int i = 0; i < 10 && _hitTimes.empty(); ++i) Step();
    ASSERT_FALSE(_hitTimes.empty());
    Step(3);
    EXPECT_EQ(sprite->color().r, 1.0f);
    EXPECT_LT(sprite->color().g, 1.0f) << "no red during the flash";
    Simulate(0.35f);
    EXPECT_EQ(sprite->color(), engine::Color::White());
}

}  // namespace
}  // namespace game_tests
