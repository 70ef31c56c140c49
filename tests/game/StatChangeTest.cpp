// Stat changes on the spider's record and on other bodies: every row of the change table, the ability views,
// the roll flag, and the two out-of-range errors.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "StatsFixture.h"
#include "engine/scene/GameObject.h"
#include "game/Controllers/CommonStats.h"
#include "game/Controllers/Player/StatChangeComponent.h"
#include "game/Managers/PlayerStats.h"

using Controllers::Player::StatChangeComponent;
using DefaultNamespace::Controllers::CommonStats;
using DefaultNamespace::Controllers::StatType;
using Managers::PlayerStats;
using Op = StatChangeComponent::Operation;

namespace {

/// Everything a change could touch, so each case also proves it touched nothing else.
struct SpiderState {
    // The defaults describe the plain spider that the table rows start from; a row spells out only
    // what differs. Health and rope are the current amounts, kept apart from their maxima.
    float maxHealth = 3, health = 3, damage = 1;
    float maxRope = 10, rope = 10, speed = 4, cutPenalty = 0;
    bool roll = true;
    AbilityType ability = AbilityType::None;
    // Compares all nine fields, and the floats exactly, so the rows need values whose results are
    // exact, such as 4 * 1.5 = 6.
    bool operator==(const SpiderState&) const = default;
};

std::string Describe(const SpiderState& s) {
    return fmt::format("maxHealth {} health {} damage {} maxRope {} rope {} speed {} cutPenalty {} roll {} ability {}",
                       s.maxHealth, s.health, s.damage, s.maxRope, s.rope, s.speed, s.cutPenalty, s.roll,
                       static_cast<int>(s.ability));
}

class StatChangeTest : public game_tests::StatsFixture {
protected:
    // Fills the stored fields first and then sets current health and rope, which lets a case start
    // below its maximum, such as health 2 of 3.
    PlayerStats& MakeSpider(const SpiderState& s) {
        auto& stats = Make<PlayerStats>({{"MaxHealth", s.maxHealth}, {"Damage", s.damage}, {"_maxRope", s.maxRope},
                                         {"_speed", s.speed}, {"_canRoll", s.roll}, {"_ropeCutPenalty", s.cutPenalty},
                                         {"AbilityType", static_cast<float>(s.ability)}},
                                        "Spider");
        stats.SetHealth(s.health);
        stats.SetRope(s.rope);
        return stats;
    }
    // The values are matched to SpiderState's fields by position. Most are floats, so swapping two
    // here or reordering the struct would still compile and compare the wrong stats.
    static SpiderState Read(const PlayerStats& p) {
        return {p.MaxHealth(), p.Health(), p.Damage(), p.MaxRope(), p.Rope(), p.Speed(), p.RopeCutPenalty(),
                p.Roll(),      p.AbilityType()};
    }
    // Each call puts the change on a new object of its own, so the target is only what is passed
    // to Apply, never the object carrying the change.
    StatChangeComponent& MakeChange(StatType stat, Op operation, float value) {
        auto* change = Create("Reward")->AddComponent<StatChangeComponent>();
        change->Set(stat, operation, value);
        return *change;
    }
};

struct ChangeCase {
    const char* name;
    StatType stat;
    Op operation;
    float value;
    SpiderState before;
    SpiderState after;
    // Last and empty by default, so a row that leaves it out still claims something: that no event
    // was raised.
    std::vector<std::string> events = {};
};

// Takes a plain function pointer, so the lambdas given to it cannot capture anything.
SpiderState With(void (*edit)(SpiderState&)) {
    SpiderState s;
    edit(s);
    return s;
}

TEST_F(StatChangeTest, EachRowChangesItsOwnStatOnTheSpider) {
    const SpiderState plain;
    const SpiderState thick = With([](SpiderState& s) { s.ability = AbilityType::ThickRope; });
    const SpiderState stun = With([](SpiderState& s) { s.ability = AbilityType::StunRope; });
    const SpiderState noAbility = plain;
    const SpiderState noRoll = With([](SpiderState& s) { s.roll = false; });
    // The ability rows fit a view that reads 1 when the spider has that ability and 0 otherwise,
    // where a result above 0 grants it and anything else leaves none. Taking 0.5 from ThickRope
    // gives 0.5 and keeps it; doubling it on a StunRope spider gives 0 and clears even StunRope.
    // The roll rows follow the same sums: 0 + 0.1 turns rolling on, 0 * 2 stays off.
    const ChangeCase cases[] = {
        {"speed multiplied", StatType::Speed, Op::Multiply, 1.5f, plain, With([](SpiderState& s) { s.speed = 6; })},
        {"rope budget left, not the budget", StatType::Rope, Op::Add, -3, plain,
         With([](SpiderState& s) { s.rope = 7; })},
        {"a heal is not capped", StatType::Health, Op::Add, 1, plain, With([](SpiderState& s) { s.health = 4; }),
         {"HealthChanged 3 4"}},
        {"health set to 0 kills", StatType::Health, Op::Set, 0, plain, With([](SpiderState& s) { s.health = 0; }),
         {"HealthChanged 3 0", "Died"}},
        {"MaxHealth changes health and leaves the maximum", StatType::MaxHealth, Op::Add, 1,
         With([](SpiderState& s) { s.health = 2; }), With([](SpiderState& s) { s.health = 3; }),
         {"HealthChanged 2 3"}},
        {"negative damage is stored as 0", StatType::Damage, Op::Add, -5, plain,
         With([](SpiderState& s) { s.damage = 0; })},
        {"cut penalty set", StatType::RopeCutPenalty, Op::Set, 2, plain,
         With([](SpiderState& s) { s.cutPenalty = 2; })},
        // Ability views: the change always ends with that view's ability or none.
        {"StunRope set over ThickRope", StatType::StunRope, Op::Set, 1, thick, stun},
        {"ThickRope added to ThickRope keeps it", StatType::ThickRope, Op::Add, 1, thick, thick},
        {"ThickRope half taken keeps it", StatType::ThickRope, Op::Add, -0.5f, thick, thick},
        {"ThickRope fully taken leaves none", StatType::ThickRope, Op::Add, -1, thick, noAbility},
        {"ThickRope added to StunRope replaces it", StatType::ThickRope, Op::Add, 0.5f, stun, thick},
        {"ThickRope multiplied on StunRope leaves none", StatType::ThickRope, Op::Multiply, 2, stun, noAbility},
        {"ThickRope set to 0 leaves none", StatType::ThickRope, Op::Set, 0, stun, noAbility},
        {"ArmorRope set", StatType::ArmorRope, Op::Set, 1, plain,
         With([](SpiderState& s) { s.ability = AbilityType::ArmorRope; })},
        // The roll flag.
        {"Add of 0 leaves rolling off", StatType::Roll, Op::Add, 0, noRoll, noRoll},
        {"Add above 0 turns rolling on", StatType::Roll, Op::Add, 0.1f, noRoll, plain},
        {"Multiply above 0 leaves rolling on", StatType::Roll, Op::Multiply, 2, plain, plain},
        {"Multiply by 0 turns rolling off", StatType::Roll, Op::Multiply, 0, plain, noRoll},
        {"Multiply cannot turn rolling on", StatType::Roll, Op::Multiply, 2, noRoll, noRoll},
        {"Set 0 turns rolling off", StatType::Roll, Op::Set, 0, plain, noRoll},
        {"Set above 0 turns rolling on", StatType::Roll, Op::Set, 0.5f, noRoll, plain},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by all rows, so without this a row would also see the events of those
        // before it.
        events.clear();
        PlayerStats& spider = MakeSpider(c.before);
        // Listening starts only after the spider is set up, so the SetHealth in MakeSpider leaves
        // no trace. The MaxHealth row starts at 2 and must report "HealthChanged 2 3" alone.
        Listen(spider);
        MakeChange(c.stat, c.operation, c.value).Apply(spider.gameObject());
        SpiderState got = Read(spider);
        EXPECT_EQ(got, c.after) << "got      " << Describe(got) << "\nexpected " << Describe(c.after);
        // Checks order and number as well as content: a kill must report the health change first
        // and Died after it.
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(StatChangeTest, HealthRecordsOfOtherBodiesTakeOnlyTheirRows) {
    engine::GameObject* creature = Create("Bee");
    auto* record = creature->AddComponent<CommonStats>();  // health 1, damage 1
    Listen(*record);

    MakeChange(StatType::Damage, Op::Multiply, 3).Apply(*creature);
    EXPECT_EQ(record->Damage(), 3.0f);
    MakeChange(StatType::MaxHealth, Op::Add, 2).Apply(*creature);
    // 1 + 2 = 3 although the maximum is 1: a MaxHealth change raises current health past the
    // maximum, on other bodies as on the spider.
    EXPECT_EQ(record->Health(), 3.0f);
    EXPECT_EQ(record->MaxHealth(), 1.0f);
    // The spider-only rows find no spider record and do nothing, not even health's.
    MakeChange(StatType::Health, Op::Set, 0).Apply(*creature);
    MakeChange(StatType::Speed, Op::Set, 9).Apply(*creature);
    EXPECT_EQ(record->Health(), 3.0f);
    // One event for four changes: damage raises none, and a Health row that had wrongly reached
    // this record would have added a drop to 0.
    EXPECT_EQ(events, std::vector<std::string>{"HealthChanged 1 3"});

    // Only the target itself counts, not its children.
    engine::GameObject* parent = Create("Carrier");
    creature->transform().SetParent(&parent->transform());
    // The carrier has no record of its own. Had Apply searched the children, the bee's damage
    // would now be 7.
    MakeChange(StatType::Damage, Op::Set, 7).Apply(*parent);
    EXPECT_EQ(record->Damage(), 3.0f);
}

TEST_F(StatChangeTest, OutOfRangeStatsAndOperationsThrowAndChangeNothing) {
    PlayerStats& spider = MakeSpider({});
    engine::GameObject* bare = Create("Rock");
    // Taken before any bad change, to be compared once at the end, so a value written before any
    // of the throws would show up.
    const SpiderState before = Read(spider);

    // A bad stat is caught before any look-up, so even a bare target raises it.
    for (int stat : {10, -1}) {
        SCOPED_TRACE(stat);
        EXPECT_THROW(MakeChange(static_cast<StatType>(stat), Op::Set, 5).Apply(spider.gameObject()), std::out_of_range);
        EXPECT_THROW(MakeChange(static_cast<StatType>(stat), Op::Set, 5).Apply(*bare), std::out_of_range);
    }
    // A bad operation is only noticed once the row's record is found.
    auto badOperation = static_cast<Op>(3);
    // One stat of each kind: a plain number, the roll flag, health, damage, which other bodies
    // have too, and an ability view. Each kind has to refuse the bad operation itself.
    for (StatType stat : {StatType::Speed, StatType::Roll, StatType::Health, StatType::Damage, StatType::ThickRope}) {
        SCOPED_TRACE(static_cast<int>(stat));
        EXPECT_THROW(MakeChange(stat, badOperation, 5).Apply(spider.gameObject()), std::out_of_range);
        // The rock has no record, so the row gives up before it looks at the operation and nothing
        // is thrown.
        EXPECT_NO_THROW(MakeChange(stat, badOperation, 5).Apply(*bare));
    }
    EXPECT_EQ(Read(spider), before) << Describe(Read(spider));

    StatChangeComponent& change = MakeChange(StatType::Speed, badOperation, 1);
    // Calls the calculation directly, without a target. The argument's type picks the overload,
    // 1.0f for numbers and true for flags, and both must refuse the operation.
    EXPECT_THROW(change.Apply(1.0f), std::out_of_range);
    EXPECT_THROW(change.Apply(true), std::out_of_range);
}

}  // namespace
