// Creatures find the trap lines near them through a grid of cells: a line must be found from every cell its
// segment reaches, from a creature whose centre sits on a cell border, after it moves, and never after it
// goes. The grid must pick the very line a walk over the whole registry would.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "TrapSceneFixture.h"
#include "engine/core/Random.h"
#include "game/Managers/TrapLineGrid.h"
#include "game/Utilities/Util.h"

namespace game_tests {
namespace {

using engine::Vector2;

class TrapLineGridScene : public TrapSceneFixture {
protected:
    void SetUp() override {
        OpenTrapScene("Yard");
        PlaceSpider({-9, -9});
    }

    /// A laid line from `from` to `to`, made through the scope the way the spider's lines are.
    DefaultNamespace::Trap* Line(Vector2 from, Vector2 to) {
        engine::GameObject* object = Spawn("TrapLine", from);
        auto* trap = object ? object->GetComponent<DefaultNamespace::Trap>() : nullptr;
        if (!trap) {
            ADD_FAILURE() << "no trap line was made";
            return nullptr;
        }
        trap->SetStart(from);
        trap->SetEnd(to);
        return trap;
    }
};

struct Contact {
    const char* what;
    Vector2 from, to;  // the line
    Vector2 creature;  // a walker of radius 0.5, cells are 2 units wide
    bool springs;
};
void PrintTo(const Contact& c, std::ostream* os) { *os << c.what; }

class TrapLineContactTest : public TrapLineGridScene, public testing::WithParamInterface<Contact> {};

TEST_P(TrapLineContactTest, ACreatureSpringsALineExactlyWhenItTouchesIt) {
    const Contact& c = GetParam();
    DefaultNamespace::Trap* trap = Line(c.from, c.to);
    StepPhysics();
    ASSERT_TRUE(Exists(trap));
    SpawnWalker(c.creature);
    StepPhysics();
    EXPECT_EQ(!Exists(trap), c.springs);
    EXPECT_EQ(_stuns, c.springs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TrapLineContactTest,
    testing::Values(
        Contact{"MiddleOfALongLineInACellHoldingNeitherEnd", {-7, -5}, {7, 5}, {3.5f, 2.5f}, true},
        Contact{"BesideALongLineOutOfReach", {-7, -5}, {7, 5}, {3.5f, 3.3f}, false},
        Contact{"OnACellCornerThatTheLineCrosses", {-7, -5}, {7, 5}, {0, 0}, true},
        Contact{"OnABorderWithTheLineWhollyInTheCellBefore", {1.0f, -3}, {1.6f, -3}, {2.0f, -3}, true},
        Contact{"OnABorderWithTheLineJustOutOfReach", {1.0f, -3}, {1.45f, -3}, {2.0f, -3}, false},
        Contact{"OnACornerWithTheLineInTheDiagonalCell", {3.0f, 3.7f}, {3.7f, 3.7f}, {4, 4}, true},
        Contact{"OnANegativeBorderWithTheLineInTheCellBelow", {-5.5f, 1}, {-4.45f, 1}, {-4, 1}, true},
        Contact{"AVerticalLineThroughThreeCellsReachedFromTheMiddle", {2.6f, -3.5f}, {2.6f, 3.5f}, {3.0f, 0.5f},
                true}),
    [](const testing::TestParamInfo<Contact>& info) { return std::string(info.param.what); });

TEST_F(TrapLineGridScene, ALineMovedWholeOrByOneEndIsFoundWhereItNowLies) {
    DefaultNamespace::Trap* whole = Line({-1, 0}, {1, 0});
    DefaultNamespace::Trap* oneEnd = Line({-1, -6}, {1, -6});
    StepPhysics();
    // The line object carries both its ends; its end pegs move by themselves.
    Place(&whole->gameObject(), {6, 6});
    Place(&oneEnd->gameObject().transform().Find("End")->gameObject(), {-1, 4});
    engine::GameObject* walker = SpawnWalker({0, 0});
    StepPhysics();
    EXPECT_TRUE(Exists(whole)) << "springs no line where it lay before it moved";
    Place(walker, {6, 6});
    StepPhysics();
    EXPECT_FALSE(Exists(whole)) << "springs the line where it lies now";

    engine::GameObject* second = SpawnWalker({-1, -1});  // on the moved line, far from both cells it first covered
    StepPhysics();
    EXPECT_FALSE(Exists(oneEnd));
    EXPECT_TRUE(StatsOf(second)->IsStunned());
}

TEST_F(TrapLineGridScene, ALineRemovedUnderAStandingCreatureSpringsNothingAndANewOneThereDoes) {
    DefaultNamespace::Trap* gone = Line({-1, 0}, {1, 0});
    StepPhysics();
    engine::GameObject* walker = SpawnWalker({-9, 9});
    engine::Destroy(&gone->gameObject());
    Place(walker, {0, 0});
    StepPhysics();
    StepPhysics();
    EXPECT_EQ(_stuns, 0);
    EXPECT_EQ(Traps().All().size(), 1u) << "only the line placed in the scene is left";

    DefaultNamespace::Trap* fresh = Line({-1, 0.2f}, {1, 0.2f});
    StepPhysics();
    EXPECT_FALSE(Exists(fresh));
    EXPECT_EQ(_stuns, 1);
}

TEST_F(TrapLineGridScene, LinesLaidFarApartAndAfterTheGridEmptiedAreFoundWhereTheyLie) {
    // The grid keeps track of where any line lies at all; each line here lies outside all the others did.
    auto& grid = Container().Resolve<Managers::TrapLineGrid>();
    const std::size_t placedInScene = grid.size();
    DefaultNamespace::Trap* west = Line({-8, 2}, {-7, 2});
    DefaultNamespace::Trap* east = Line({7, -2}, {8, -2});
    StepPhysics();
    engine::GameObject* walker = SpawnWalker({7.5f, -2});
    StepPhysics();
    EXPECT_FALSE(Exists(east)) << "the line laid second, far from the first";
    EXPECT_TRUE(Exists(west));

    Place(walker, {-7.5f, 2});
    StepPhysics();
    EXPECT_FALSE(Exists(west));
    StepPhysics();
    ASSERT_EQ(grid.size(), placedInScene);

    Place(walker, {-9, -9});
    StepPhysics();
    DefaultNamespace::Trap* north = Line({1, 8}, {2, 8});
    StepPhysics();
    SpawnWalker({1.5f, 8.2f});
    StepPhysics();
    EXPECT_FALSE(Exists(north)) << "a line laid after the others are gone";
    // The first walker was still stunned when it sprang the second line, which therefore stunned no one anew.
    EXPECT_EQ(_stuns, 2);
}

TEST_F(TrapLineGridScene, TheGridFindsTheLineAWalkOverTheWholeRegistryFinds) {
    // Many short and long lines, some crossing, and creatures' circles all over them: the grid must give
    // the oldest touching line every time, the one the registry's order names first.
    engine::Random::InitState(7);
    for (int i = 0; i < 300; ++i) {
        Vector2 from(engine::Random::Range(-8.0f, 8.0f), engine::Random::Range(-8.0f, 8.0f));
        float angle = engine::Random::Range(0.0f, 6.2832f), length = engine::Random::Range(0.0f, 9.0f);
        Line(from, from + Vector2(std::cos(angle), std::sin(angle)) * length);
    }
    StepPhysics();
    auto& grid = Container().Resolve<Managers::TrapLineGrid>();
    ASSERT_EQ(grid.size(), Traps().All().size());

    int found = 0;
    for (int i = 0; i < 3000; ++i) {
        // Every fifth probe sits on a cell border, where rounding could lose a line.
        Vector2 p(engine::Random::Range(-9.0f, 9.0f), engine::Random::Range(-9.0f, 9.0f));
        if (i % 5 == 0) p.x = 2.0f * std::round(p.x / 2.0f);
        float radius = engine::Random::Range(0.05f, 1.5f);
        DefaultNamespace::Trap* expected = nullptr;
        for (DefaultNamespace::Trap* trap : Traps().All())
            if (Utilities::Util::FastCullLineSegmentCircle(trap->Start(), trap->End(), p, radius)) {
                expected = trap;
                break;
            }
        DefaultNamespace::Trap* actual = grid.FindOldest(p, radius, [&](DefaultNamespace::Trap* trap) {
            return Utilities::Util::FastCullLineSegmentCircle(trap->Start(), trap->End(), p, radius);
        });
        ASSERT_EQ(actual, expected) << "at (" << p.x << ", " << p.y << ") radius " << radius;
        if (actual) ++found;
    }
    EXPECT_GT(found, 1000) << "the probes should mostly touch lines";
}

}  // namespace
}  // namespace game_tests
