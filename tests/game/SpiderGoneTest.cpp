// A spider destroyed while a creature is after it or away from it: the bee's chase, the rhino's aim and the
// caterpillar's flight each end, and the creature goes back to idling.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CreatureKindSceneFixture.h"
#include "game/Agents/BeeAgent.h"
#include "game/Agents/CaterpillarAgent.h"
#include "game/Agents/RhinoAgent.h"

namespace game_tests {
namespace {

using engine::Vector2;

Vector2 Where(const engine::Component& c) { return engine::ToVector2(c.gameObject().transform().position()); }
float Gap(Vector2 a, Vector2 b) { return engine::Magnitude(a - b); }

struct GoneCase {
    const char* name;
    const char* creature;  ///< the template
    Vector2 at, spider;
    float engagedSeconds;  ///< how long the creature is after the spider before it goes
    /// The creature is chasing, aiming or fleeing.
    std::function<bool(Agents::AgentBase&)> engaged;
    /// What else shows the creature idling once the spider has gone.
    std::function<void(Agents::AgentBase&)> idles;
};

class SpiderGoneTest : public CreatureKindSceneFixture, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(SpiderGoneTest, TheCreatureLetsGoAndIdles) {
    const GoneCase& c = GetParam();
    Agents::AgentBase* creature = SpawnAs<Agents::AgentBase>(c.creature, c.at);
    ASSERT_NE(creature, nullptr);
    Step();
    PlaceSpider(c.spider);
    Simulate(c.engagedSeconds);
    ASSERT_TRUE(c.engaged(*creature)) << "the " << c.creature << " never went after the spider";

    engine::Destroy(&Spider().gameObject());
    // The state notices at its next test (the bee's within a fifth of a second), then the creature idles:
    // none of these wanders, so it stands where it let go.
    Simulate(0.5f);
    Vector2 letGo = Where(*creature);
    Simulate(2.5f);
    EXPECT_LT(Gap(Where(*creature), letGo), 0.01f) << "still after a spider that is gone";
    c.idles(*creature);
    EXPECT_GE(creature->RunningRoutineCount(), 1) << "the creature's behaviour stopped altogether";
}

INSTANTIATE_TEST_SUITE_P(
    Species, SpiderGoneTest,
    ::testing::Values(
        GoneCase{"BeeChasing", "Bee", {0, 0}, {3, 0}, 0.3f,
                 [](Agents::AgentBase& bee) { return !bee.AiAgent()->isStopped; },
                 [](Agents::AgentBase& bee) { EXPECT_TRUE(bee.AiAgent()->isStopped); }},
        GoneCase{"RhinoAiming", "Rhino", {-6, 0}, {-1, 0}, 0.5f,
                 [](Agents::AgentBase& rhino) { return static_cast<Agents::RhinoAgent&>(rhino).IsCharging(); },
                 [](Agents::AgentBase& rhino) { EXPECT_FALSE(static_cast<Agents::RhinoAgent&>(rhino).IsCharging()); }},
        GoneCase{"CaterpillarFleeing", "Caterpillar", {0, 0}, {-2, 0}, 0.3f,
                 [](Agents::AgentBase& caterpillar) {
                     return Gap(Where(caterpillar), {0, 0}) > 0.5f;
                 },
                 // Fled less than its return distance: nothing takes it home either.
                 [](Agents::AgentBase& caterpillar) { EXPECT_LT(Gap(Where(caterpillar), {0, 0}), 2.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_tests
