// The health record's events and floors, and the spider's record: editor values, ability views.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "StatsFixture.h"
#include "engine/scene/GameObject.h"
#include "game/Controllers/CommonStats.h"
#include "game/Managers/PlayerStats.h"

using DefaultNamespace::Controllers::CommonStats;
using Managers::PlayerStats;

namespace {

// Each test builds a new record through Make, which writes the fields while the object is inactive
// and then activates it, so the creation step already sees the test's values. Tests that compare
// event text bring the record to its starting state first and call Listen afterwards, so the
// fixture's list holds only what the step under test raised. Table tests use one record per row.
// The spider tests read one ability both through AbilityType and through three float views, which
// must agree.
class StatsTest : public game_tests::StatsFixture {};

struct HealthCase {
    const char* name;
    // Must be at least 1: creation raises a smaller maximum to 1, and the ASSERT on the starting
    // health would then end the whole test, later rows included.
    float maxHealth;
    float startHealth;
    bool applyDamage;  // else SetHealth
    float amount;
    float expectedHealth;
    // Compared as exact text and in order. Whole floats print without a decimal point, so 3.0f
    // appears as "3".
    std::vector<std::string> expectedEvents;
};

// Damage is subtracted from the current health and the result floored at 0: 0.25 - 0.5 gives
// -0.25, which is stored and announced as 0. There is no upper limit, so 3 - (-2) gives 5 with a
// maximum of 3. Died depends on the new value alone, which is why going from 0 to 0 raises it
// again.
TEST_F(StatsTest, HealthChangesRaiseChangedThenDiedOnEveryLethalRequest) {
    const HealthCase cases[] = {
        {"damage that leaves the body alive", 3, 3, true, 1, 2, {"HealthChanged 3 2"}},
        {"lethal damage floors at 0", 1, 0.25f, true, 0.5f, 0, {"HealthChanged 0.25 0", "Died"}},
        {"a dead body dies again", 1, 0, false, 0, 0, {"HealthChanged 0 0", "Died"}},
        {"a negative request is stored as 0", 1, 1, false, -5, 0, {"HealthChanged 1 0", "Died"}},
        {"negative damage heals past the maximum", 3, 3, true, -2, 5, {"HealthChanged 3 5"}},
        {"the same value still announces a change", 2, 2, false, 2, 2, {"HealthChanged 2 2"}},
    };
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& stats = Make<CommonStats>({{"MaxHealth", c.maxHealth}});
        ASSERT_EQ(stats.Health(), c.maxHealth) << "creation starts at the maximum";
        // Has to come before Listen, or a start of 0 would add its own HealthChanged and Died to
        // the list.
        stats.SetHealth(c.startHealth);
        events.clear();
        Listen(stats);

        if (c.applyDamage)
            stats.ApplyDamage(c.amount);
        else
            stats.SetHealth(c.amount);

        // Exact comparison works because the rows use values a float holds exactly, such as 0.25
        // and 0.5.
        EXPECT_EQ(stats.Health(), c.expectedHealth);
        EXPECT_EQ(events, c.expectedEvents);
        events.clear();
    }
}

// Health is stored before either event goes out, so a listener may read the record instead of
// relying on the arguments it gets.
TEST_F(StatsTest, ListenersSeeTheStoredHealthWhenChangedIsRaised) {
    auto& stats = Make<CommonStats>({{"MaxHealth", 2}});
    // A stored health is never negative, so -1 also exposes an event that was not raised.
    float seen = -1;
    stats.HealthChanged.Add([&](float, float) { seen = stats.Health(); });
    stats.Died.Add([&] { EXPECT_EQ(stats.Health(), 0.0f); });
    stats.SetHealth(-3);
    EXPECT_EQ(seen, 0.0f);
}

// Death is not latched: a positive request on a body at 0 is accepted like any other.
TEST_F(StatsTest, ARevivedBodyRaisesOnlyHealthChanged) {
    auto& stats = Make<CommonStats>({});
    stats.SetHealth(0);
    Listen(stats);
    stats.SetHealth(0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"HealthChanged 0 0.5"});
}

// The floor applies on writing, so -1 is stored as 0 while 2.5 passes unchanged.
TEST_F(StatsTest, SetDamageFloorsNegativeValues) {
    auto& stats = Make<CommonStats>({});
    EXPECT_EQ(stats.Damage(), 1.0f);
    stats.SetDamage(-1);
    EXPECT_EQ(stats.Damage(), 0.0f);
    stats.SetDamage(2.5f);
    EXPECT_EQ(stats.Damage(), 2.5f);
}

// Health is filled from the maximum after that has been raised, so it starts at 1 and not at 0.25.
// Damage has a lower minimum, 0.
TEST_F(StatsTest, DataBelowTheEditorMinimumsIsRaisedToThem) {
    auto& stats = Make<CommonStats>({{"MaxHealth", 0.25f}, {"Damage", -2}});
    EXPECT_EQ(stats.MaxHealth(), 1.0f);
    EXPECT_EQ(stats.Health(), 1.0f);
    EXPECT_EQ(stats.Damage(), 0.0f);
}

// Every field goes in as a float, flags too, so 1 switches _canRoll on. The current rope starts
// full, at _maxRope.
TEST_F(StatsTest, SpiderStartsWithItsTemplateValuesAndKeepsThem) {
    auto& stats = Make<PlayerStats>({{"MaxHealth", 3},
                                     {"_maxRope", 12},
                                     {"_speed", 4},
                                     {"_canRoll", 1},
                                     {"_ropeCost", 0.5f},
                                     {"_ropeCutPenalty", 2},
                                     {"_maxRopeLength", 30}});
    EXPECT_EQ(stats.Health(), 3.0f);
    EXPECT_EQ(stats.MaxRope(), 12.0f);
    EXPECT_EQ(stats.Rope(), 12.0f);
    EXPECT_EQ(stats.Speed(), 4.0f);
    EXPECT_TRUE(stats.Roll());
    EXPECT_EQ(stats.RopeCost(), 0.5f);
    EXPECT_EQ(stats.RopeCutPenalty(), 2.0f);
    EXPECT_EQ(stats.MaxRopeLength(), 30.0f);

    // The run-time values are copies: changing them leaves the editor's alone.
    stats.SetMaxRope(20);
    stats.SetRope(1);
    // Reads the field by name instead of through MaxRope(), which is how the two values can be
    // told apart.
    EXPECT_EQ(game_tests::ReadField(stats, "_maxRope"), 12.0f);
    EXPECT_EQ(stats.MaxRope(), 20.0f);
}

TEST_F(StatsTest, SpiderDefaultsCostOneHealthPerCapture) {
    auto& stats = Make<PlayerStats>({});
    EXPECT_EQ(stats.RopeCost(), 1.0f);
    EXPECT_EQ(stats.MaxRope(), 0.0f);
    EXPECT_FALSE(stats.Roll());
    EXPECT_EQ(stats.AbilityType(), AbilityType::None);
}

TEST_F(StatsTest, StartingAbilitySurvivesCreationAndClearAbilityDropsIt) {
    auto& stats = Make<PlayerStats>({{"AbilityType", static_cast<float>(AbilityType::ArmorRope)}});
    EXPECT_EQ(stats.AbilityType(), AbilityType::ArmorRope);
    EXPECT_EQ(stats.ArmorRope(), 1.0f);
    stats.ClearAbility();
    EXPECT_EQ(stats.AbilityType(), AbilityType::None);
}

struct ViewCase {
    AbilityType held;
    // A pointer to the setter lets one loop drive all three views.
    void (PlayerStats::*write)(float);
    float value;
    AbilityType expected;
};

// A value above 0 replaces whatever was held with the written ability; 0 or less leaves none, even
// if a different one was held, as when writing 0 to StunRope drops ArmorRope. The amount itself is
// lost: after writing 0.2, ThickRope reads 1.
TEST_F(StatsTest, WritingAnAbilityViewGivesThatAbilityOrNone) {
    const ViewCase cases[] = {
        {AbilityType::StunRope, &PlayerStats::SetThickRope, 0.0f, AbilityType::None},
        {AbilityType::StunRope, &PlayerStats::SetThickRope, 0.2f, AbilityType::ThickRope},
        {AbilityType::ThickRope, &PlayerStats::SetThickRope, -0.5f, AbilityType::None},
        {AbilityType::ThickRope, &PlayerStats::SetStunRope, 1.0f, AbilityType::StunRope},
        {AbilityType::None, &PlayerStats::SetArmorRope, 2.0f, AbilityType::ArmorRope},
        {AbilityType::ArmorRope, &PlayerStats::SetStunRope, 0.0f, AbilityType::None},
    };
    for (const ViewCase& c : cases) {
        auto& stats = Make<PlayerStats>({{"AbilityType", static_cast<float>(c.held)}});
        (stats.*c.write)(c.value);
        EXPECT_EQ(stats.AbilityType(), c.expected) << "held " << int(c.held) << ", wrote " << c.value;
        // Exactly one view reads 1, the held one's.
        EXPECT_EQ(stats.ThickRope(), c.expected == AbilityType::ThickRope ? 1.0f : 0.0f);
        EXPECT_EQ(stats.StunRope(), c.expected == AbilityType::StunRope ? 1.0f : 0.0f);
        EXPECT_EQ(stats.ArmorRope(), c.expected == AbilityType::ArmorRope ? 1.0f : 0.0f);
    }
}

}  // namespace
