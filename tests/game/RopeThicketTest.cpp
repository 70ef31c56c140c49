// The tether rope on the real Thicket: a rope wound round Post 1 that then bends past Bush 2 charges each
// stretch once, so the spider walks on while rope is left; and a caterpillar's spare silk stays in the budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AgentSceneFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/Agents/AgentStats.h"
#include "game/Controllers/Player/RopePlayerComponent.h"

namespace game_tests {
namespace {

using engine::Vector2;
using engine::Vector3;
using Rope = Controllers::Player::RopePlayerComponent;

class RopeThicketTest : public AgentSceneFixture {
protected:
    void SetUp() override {
        Open("Thicket", 1, "data");
        if (HasFatalFailure()) return;
        for (int i = 0; i < 120 && !Agent().isOnNavMesh(); ++i) Step();
        ASSERT_TRUE(Agent().isOnNavMesh()) << "Thicket's ground never baked";
        RemoveCreatures();
    }

    Rope& TheRope() { return *Spider().GetComponent<Rope>(); }
    engine::NavMeshAgent& Agent() { return *Spider().GetComponent<engine::NavMeshAgent>(); }
    Vector2 SpiderAt() { return engine::ToVector2(Spider().transform().position()); }
    engine::GameObject& Named(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << "Thicket has no " << name;
        return *object;
    }
    Vector2 PositionOf(const char* name) { return engine::ToVector2(Named(name).transform().position()); }

    /// Takes every creature out of play. One is only put to sleep, so that the level is not cleared (and
    /// left) under the test.
    void RemoveCreatures() {
        std::vector<Agents::AgentBase*> creatures(Registry().All().begin(), Registry().All().end());
        for (size_t i = 0; i < creatures.size(); ++i) {
            if (i == 0) creatures[i]->gameObject().SetActive(false);
            else engine::Destroy(&creatures[i]->gameObject());
        }
        Step();
    }
    void WarpSpider(Vector2 p) { ASSERT_TRUE(Agent().Warp(Vector3(p.x, p.y, 0.0f))); }
};

TEST_F(RopeThicketTest, WoundRoundPostOneAndBentPastBushTwoTheSpiderWalksOnWhileRopeIsLeft) {
    const Vector2 post = PositionOf("Post 1");
    const Vector2 bush = PositionOf("Bush 2");
    // The bush's edge on the navigation mesh: its collider grown by the spider's radius.
    const float bushEdge = Named("Bush 2").GetComponent<engine::CircleCollider2D>()->radius() + Agent().radius;

    // East below the post: the rope from the spawn point sweeps over it and is caught. The walk ends just
    // east of the bush's edge, so that walking north the spider passes the bush and the rope bends round it.
    WarpSpider({post.x - 6.0f, post.y - 1.3f});
    Step();
    Game().Press("<Keyboard>/d");
    for (int i = 0; i < 240 && SpiderAt().x < bush.x + bushEdge + 0.4f; ++i) Step();
    Game().Release("<Keyboard>/d");
    const int postId = Named("Post 1").transform().GetInstanceID();
    ASSERT_TRUE(std::any_of(TheRope().Targets().begin(), TheRope().Targets().end(), [&](const auto& knot) {
        return knot->Type == Rope::KnotType::Target && knot->Metadata.Id == postId;
    })) << "the rope never caught Post 1";

    // Budget for the walk past the bush and a little more.
    Spider().SetMaxRope(16.0f);
    Game().Press("<Keyboard>/w");
    bool bent = false;
    float furthest = SpiderAt().y;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Vector2 before = SpiderAt();
        float left = Spider().Rope();
        float charged = TheRope().ChargedLength();
        Step();
        float moved = engine::Magnitude(SpiderAt() - before);
        // Each stretch is charged once: the rope grows no faster than the spider walks.
        ASSERT_LE(TheRope().ChargedLength() - charged, moved + 0.25f)
            << "the charge leapt with the spider at " << SpiderAt().x << ", " << SpiderAt().y;
        if (left > 0.05f) {
            ASSERT_GT(SpiderAt().y - before.y, 0.05f)
                << "held with " << left << " rope left at " << SpiderAt().x << ", " << SpiderAt().y;
        }
        bent |= TheRope().Targets().back()->Type == Rope::KnotType::Path;
        furthest = std::max(furthest, SpiderAt().y);
    }
    Game().Release("<Keyboard>/w");
    EXPECT_TRUE(bent) << "the rope never bent round the bush";
    EXPECT_GT(furthest, bush.y + 2.0f) << "the spider was held at the bush";
}

TEST_F(RopeThicketTest, ACaterpillarsSpareSilkRaisesTheBudgetByFiveForGood) {
    // A caterpillar in the open west of the spawn point, stunned so that it waits for the ring.
    const Vector2 at{-11.0f, -5.0f};
    engine::GameObject* caterpillar = Spawn("Caterpillar", at);
    ASSERT_NE(caterpillar, nullptr);
    Step();
    StatsOf(caterpillar)->SetStunned(true);

    Vector2 stand = at + Vector2(3.0f, -3.0f);
    PlaceSpider(stand);
    Step(3);
    const float maxRope = Spider().MaxRope();
    ASSERT_GT(Spider().Rope(), 0.0f);
    ASSERT_LT(Spider().Rope(), maxRope);
    const float perUnit = (maxRope - Spider().Rope()) / TheRope().ChargedLength();
    auto budgetLeftBeyondTheRope = [&] { return Spider().Rope() - (maxRope - TheRope().ChargedLength() * perUnit); };
    EXPECT_NEAR(budgetLeftBeyondTheRope(), 0.0f, 1e-3f);

    CloseRectangle(at.x - 2.0f, at.y - 2.0f, at.x + 2.0f, at.y + 2.0f);
    ASSERT_LE(StatsOf(caterpillar)->Health(), 0.0f) << "the ring did not capture the caterpillar";
    PlaceSpider(stand);
    Step(2);
    EXPECT_NEAR(budgetLeftBeyondTheRope(), 5.0f, 1e-3f);
    Simulate(2.0f);
    EXPECT_NEAR(budgetLeftBeyondTheRope(), 5.0f, 1e-3f) << "the spare silk was gone two seconds later";
    EXPECT_EQ(Spider().MaxRope(), maxRope);
}

}  // namespace
}  // namespace game_tests
