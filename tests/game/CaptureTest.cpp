// Rings closed by the spider's silk line around creatures: damage, stun, capture, rewards and rope cost.
#include <gtest/gtest.h>

#include <vector>

#include "AgentSceneFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/LineRenderer.h"
#include "game/Controllers/TargetComponent.h"
#include "game/Managers/AbilityType.h"

namespace game_tests {
namespace {

using engine::Vector2;

// Logs the wire's capture and hurt events in the order they are raised. Tests spawn creatures,
// close a ring with CloseRectangle and read the two lists: a creature that the ring kills, or that
// has no stats, lands in _captured, one that survives its damage lands in _hurt, and one already
// dead lands in neither.
class CaptureTest : public AgentSceneFixture {
protected:
    void SetUp() override {
        Open("Field");
        // Contact damage would blur the rope cost: the spider walks over creatures on the ring's edges.
        Hurt().SetEnabled(false);
        Wire().OnCapture().AddListener([this](engine::Transform* t) { _captured.push_back(t); });
        Wire().OnHurt().AddListener([this](engine::Transform* t) { _hurt.push_back(t); });
        Step();
    }

    std::vector<engine::Transform*> _captured;
    std::vector<engine::Transform*> _hurt;
};

TEST_F(CaptureTest, ARingAroundAFlyKillsItCapturesItAndPaysTheRopeCost) {
    engine::GameObject* fly = Spawn("Fly", {4, 4});
    auto* target = fly->GetComponent<DefaultNamespace::Controllers::TargetComponent>();
    std::vector<AbilityType> abilityWhenTrapped;
    // The ability is read inside the event because a check after the ring has closed could not
    // tell whether the reward came before or after it.
    target->OnTrapped().AddListener([&] { abilityWhenTrapped.push_back(Spider().AbilityType()); });
    float health = Spider().Health();

    CloseRectangle(0, 0, 8, 8);

    EXPECT_EQ(StatsOf(fly)->Health(), 0.0f);
    ASSERT_EQ(_captured.size(), 1u);
    EXPECT_EQ(_captured[0], &fly->transform());
    EXPECT_TRUE(_hurt.empty());
    // The rope is paid for with the spider's own health. With contact damage off, one rope cost is
    // the whole difference, so exact equality holds.
    EXPECT_EQ(Spider().Health(), health - Spider().RopeCost());
    // The fly's reward is thick silk, given before the trapped event.
    EXPECT_EQ(Spider().AbilityType(), AbilityType::ThickRope);
    EXPECT_EQ(abilityWhenTrapped, std::vector<AbilityType>{AbilityType::ThickRope});
    // Its own death handler has stopped it for good.
    auto* agent = fly->GetComponent<Agents::AgentBase>();
    EXPECT_EQ(agent->RunningRoutineCount(), 0);
    EXPECT_TRUE(agent->AiAgent()->isStopped);
}

TEST_F(CaptureTest, ThickRopeDoublesTheDamageOfTheFirstLivingCreatureOnly) {
    // Half a gnat's health of 1.0: doubled it kills the first living gnat, while the plain 0.5
    // leaves the second one at 0.5.
    Spider().SetDamage(0.5f);
    Spider().SetThickRope(1.0f);
    engine::GameObject* dead = Spawn("Gnat", {2, 4});
    StatsOf(dead)->SetHealth(0.0f);  // registered first, but a body does not use the silk up
    // Spawn order matters here: this one takes the doubled hit because it is the first living gnat
    // registered, so swapping the two spawns would swap the results.
    engine::GameObject* first = Spawn("Gnat", {4, 4});
    engine::GameObject* second = Spawn("Gnat", {6, 4});

    CloseRectangle(0, 0, 8, 8);

    EXPECT_EQ(StatsOf(first)->Health(), 0.0f);
    EXPECT_EQ(StatsOf(second)->Health(), 0.5f);
    EXPECT_EQ(_captured, std::vector<engine::Transform*>{&first->transform()});
    EXPECT_EQ(_hurt, std::vector<engine::Transform*>{&second->transform()});
    EXPECT_EQ(Spider().AbilityType(), AbilityType::None);
}

TEST_F(CaptureTest, StunRopeStunsBeforeItDamages) {
    Spider().SetStunRope(1.0f);
    engine::GameObject* gnat = Spawn("Gnat", {4, 4});
    Agents::AgentStats* stats = StatsOf(gnat);
    // Raised above one hit so that the gnat outlives the ring: 2.0 less the damage of 1.0 leaves
    // 1.0, and the stun can still be seen afterwards.
    stats->SetHealth(2.0f);
    std::vector<float> healthWhenStunned;
    // Samples the health at the moment of the stun: 2.0 means no damage had landed yet, where 1.0
    // would mean the damage came first.
    stats->Stunned.Add([&] { healthWhenStunned.push_back(stats->Health()); });

    CloseRectangle(0, 0, 8, 8);

    EXPECT_EQ(healthWhenStunned, std::vector<float>{2.0f});
    EXPECT_EQ(stats->Health(), 1.0f);
    EXPECT_TRUE(stats->IsStunned());
    EXPECT_EQ(_hurt.size(), 1u);
    EXPECT_EQ(Spider().AbilityType(), AbilityType::None);
}

TEST_F(CaptureTest, AStunRopeKillStillCapturesAndNothingRestartsAfterTheStun) {
    Spider().SetStunRope(1.0f);
    engine::GameObject* gnat = Spawn("Gnat", {4, 4});
    int stuns = 0;
    StatsOf(gnat)->Stunned.Add([&] { ++stuns; });
    auto* agent = gnat->GetComponent<Agents::AgentBase>();

    CloseRectangle(0, 0, 8, 8);

    EXPECT_EQ(stuns, 1);
    EXPECT_EQ(_captured.size(), 1u);
    // The stun was raised once, but the death that followed in the same ring cleared the flag.
    EXPECT_FALSE(StatsOf(gnat)->IsStunned());
    // Outlasts the six-second stun, so a routine left over from it would have had time to restart
    // the wander.
    Simulate(7.0f);
    EXPECT_EQ(agent->RunningRoutineCount(), 0) << "the stun's end restarted a dead creature";
    EXPECT_TRUE(agent->AiAgent()->isStopped);
}

TEST_F(CaptureTest, ADeadCreatureInsideIsSkippedAndKeepsTheAbility) {
    Spider().SetThickRope(1.0f);
    engine::GameObject* gnat = Spawn("Gnat", {4, 4});
    StatsOf(gnat)->SetHealth(0.0f);
    float health = Spider().Health();

    CloseRectangle(0, 0, 8, 8);

    EXPECT_TRUE(_captured.empty());
    // The ring did close, but with nobody living inside it costs no health and uses up no ability.
    EXPECT_EQ(Spider().Health(), health);
    EXPECT_EQ(Spider().AbilityType(), AbilityType::ThickRope);
}

TEST_F(CaptureTest, ACreatureWithoutStatsIsCapturedAtOnce) {
    engine::GameObject* bare = Spawn("Statless", {4, 4});
    int trapped = 0;
    bare->GetComponent<DefaultNamespace::Controllers::TargetComponent>()->OnTrapped().AddListener([&] { ++trapped; });
    float health = Spider().Health();

    CloseRectangle(0, 0, 8, 8);

    // Without stats there is no health to wear down, so a single ring captures it, and the rope
    // cost is due as for any other capture.
    EXPECT_EQ(_captured, std::vector<engine::Transform*>{&bare->transform()});
    EXPECT_EQ(trapped, 1);
    EXPECT_EQ(Spider().Health(), health - Spider().RopeCost());
    // Its only reward carries no stat change: nothing given.
    EXPECT_EQ(Spider().AbilityType(), AbilityType::None);
}

TEST_F(CaptureTest, TheRingsBoxTakesItsLowerEdgesAndNotItsUpperOnes) {
    struct Case {
        Vector2 position;
        bool captured;
    };
    // The ring spans 0 to 8 on both axes and holds a creature when 0 <= x < 8 and 0 <= y < 8: (0,
    // 4) is in, (8, 4) is out and 7.99 is just under the limit.
    const Case cases[] = {
        {{0, 4}, true},    // lower x edge
        {{4, 0}, true},    // lower y edge
        {{8, 4}, false},   // upper x edge
        {{4, 8}, false},   // upper y edge
        {{-0.01f, 4}, false},
        {{4, 7.99f}, true},
    };
    std::vector<engine::GameObject*> gnats;
    // gnats[i] belongs to cases[i] in the check below, so the spawns must follow the table's
    // order.
    for (const Case& c : cases) gnats.push_back(Spawn("Gnat", c.position));

    CloseRectangle(0, 0, 8, 8);

    // One hit takes a gnat's whole health, so zero health stands for having been captured.
    for (size_t i = 0; i < gnats.size(); ++i)
        EXPECT_EQ(StatsOf(gnats[i])->Health() == 0.0f, cases[i].captured)
            << "creature at (" << cases[i].position.x << ", " << cases[i].position.y << ")";
}

TEST_F(CaptureTest, TwoCapturesInOneRingCostTwiceAndPullTheLineOntoTheSecond) {
    engine::GameObject* first = Spawn("Gnat", {2, 6});
    engine::GameObject* second = Spawn("Gnat", {6, 2});
    float health = Spider().Health();
    // Remembered so that the search below can pass over the spider's own line.
    engine::LineRenderer* live = Wire().LineRenderer();

    CloseRectangle(0, 0, 8, 8);

    // Captures come in spawn order, which makes the gnat at (6, 2) the last one and so the one the
    // line gathers on.
    EXPECT_EQ(_captured, (std::vector<engine::Transform*>{&first->transform(), &second->transform()}));
    EXPECT_EQ(Spider().Health(), health - 2.0f * Spider().RopeCost());
    // Near the end of the ring's animation its copy of the line has gathered on the second creature.
    Simulate(Wire().RingAnimationDuration() * 0.9f);
    std::vector<engine::LineRenderer*> lines;
    Scene().FindObjectsOfType(lines);
    engine::LineRenderer* copy = nullptr;
    for (auto* line : lines)
        if (line != live && line->positionCount() > 0) copy = line;
    ASSERT_NE(copy, nullptr) << "no animating copy of the ring's line";
    engine::Vector3 p = copy->GetPosition(0);
    // The two gnats mirror each other across the line x = y, so this amounts to the copy's first
    // point having x greater than y.
    EXPECT_LT(engine::Magnitude(Vector2(p.x, p.y) - Vector2(6, 2)), engine::Magnitude(Vector2(p.x, p.y) - Vector2(2, 6)));
}

// A point is inside when a ray from it crosses the outline an odd number of times. From (3, 4) in
// the U, a ray to the right crosses x = 4 and x = 6, so the notch is outside; from (3, 1) it
// crosses only x = 6, so the base is inside. The function is static, so no scene is opened.
TEST(PointInRing, FollowsTheEvenOddRule) {
    const std::vector<Vector2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // A U open at the top: the notch between its arms is outside.
    const std::vector<Vector2> u{{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}};
    // A five-pointed star drawn in one stroke: its centre is wound twice, so it is outside.
    const std::vector<Vector2> star{{0, 5}, {2.94f, -4.05f}, {-4.76f, 1.55f}, {4.76f, 1.55f}, {-2.94f, -4.05f}};
    struct Case {
        const std::vector<Vector2>* ring;
        Vector2 point;
        bool inside;
        const char* what;
    };
    // Left and bottom edges belong to the square, right and top ones do not, so a point on the
    // border between two adjoining squares falls in just one of them.
    const Case cases[] = {
        {&square, {2, 2}, true, "square centre"},
        {&square, {0, 2}, true, "square's left edge"},
        {&square, {4, 2}, false, "square's right edge"},
        {&square, {2, 0}, true, "square's bottom edge"},
        {&square, {2, 4}, false, "square's top edge"},
        {&square, {5, 2}, false, "right of the square"},
        {&u, {1, 5}, true, "left arm of the U"},
        {&u, {3, 4}, false, "notch of the U"},
        {&u, {3, 1}, true, "base of the U"},
        {&star, {0, 0}, false, "star's centre"},
        {&star, {0, 3.5f}, true, "star's top point"},
    };
    for (const Case& c : cases) EXPECT_EQ(WireComponent::IsPointInPolygon(c.point, *c.ring), c.inside) << c.what;
}

}  // namespace
}  // namespace game_tests
