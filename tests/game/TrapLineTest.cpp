// Laying trap lines with the Trap action: the first press fixes the first end, the line follows the spider
// on the physics step, the next press fixes the second end.
#include <gtest/gtest.h>

#include "TrapSceneFixture.h"
#include "engine/render/LineRenderer.h"

namespace game_tests {
namespace {

using engine::Vector2;
using engine::Vector3;

class TrapLineTest : public TrapSceneFixture {
protected:
    void SetUp() override {
        OpenTrapScene("Yard");
        Controller().OnTrapStart().AddListener([this] { ++_finished; });
        Controller().OnTrapEnd().AddListener([this] { ++_started; });
    }
    static engine::LineRenderer& LineOf(DefaultNamespace::Trap& trap) {
        return *trap.GetComponent<engine::LineRenderer>();
    }
    int _started = 0;   // raised through _onTrapEnd
    int _finished = 0;  // raised through _onTrapStart
};

TEST_F(TrapLineTest, ALinePlacedInTheSceneIsLaidAndDrawnFromItsCreation) {
    ASSERT_EQ(Traps().All().size(), 1u);
    DefaultNamespace::Trap& placed = *Traps().All().front();
    EXPECT_TRUE(placed.Deployed());
    EXPECT_EQ(placed.Start(), Vector2(-6, 6));
    EXPECT_EQ(placed.End(), Vector2(-2, 6));
    ASSERT_EQ(LineOf(placed).positionCount(), 2);
    EXPECT_EQ(LineOf(placed).GetPosition(0), Vector3(-6, 6, 0));
    EXPECT_EQ(LineOf(placed).GetPosition(1), Vector3(-2, 6, 0));
}

TEST_F(TrapLineTest, TwoPressesWithoutMovingLayALineOfZeroLengthAndRaiseTheSwappedEvents) {
    PlaceSpider({1, 1});
    PressTrap();
    DefaultNamespace::Trap* trap = Controller().CurrentTrap();
    ASSERT_NE(trap, nullptr);
    EXPECT_FALSE(trap->Deployed());
    EXPECT_EQ(Traps().All().size(), 2u) << "the new line registers itself as it is made";
    // Starting a line raises _onTrapEnd, not _onTrapStart.
    EXPECT_EQ(_started, 1);
    EXPECT_EQ(_finished, 0);

    PressTrap();
    EXPECT_EQ(Controller().CurrentTrap(), nullptr);
    EXPECT_TRUE(trap->Deployed());
    EXPECT_EQ(trap->Start(), Vector2(1, 1));
    EXPECT_EQ(trap->End(), Vector2(1, 1));
    ASSERT_EQ(LineOf(*trap).positionCount(), 2);
    EXPECT_EQ(LineOf(*trap).GetPosition(0), Vector3(1, 1, 0));
    EXPECT_EQ(LineOf(*trap).GetPosition(1), Vector3(1, 1, 0));
    EXPECT_EQ(_started, 1);
    EXPECT_EQ(_finished, 1);
}

TEST_F(TrapLineTest, AHalfLaidLineRunsToTheSpiderAsOfTheLastPhysicsStepAndStaysOnceLaid) {
    PlaceSpider({1, 1});
    PressTrap();
    DefaultNamespace::Trap& trap = *Controller().CurrentTrap();
    engine::LineRenderer& line = LineOf(trap);

    PlaceSpider({4, 2});
    StepPhysics();
    EXPECT_EQ(line.GetPosition(0), Vector3(1, 1, 0));
    EXPECT_EQ(line.GetPosition(1), Vector3(4, 2, 0));
    // The unplaced end stays where the line was made, not where the drawn line goes.
    EXPECT_EQ(trap.End(), Vector2(1, 1));
    EXPECT_FALSE(trap.Deployed());

    // Moved without a physics step: the line has not followed yet. The press finishes it where the
    // spider stands now, without any move in between.
    PlaceSpider({5, 5});
    EXPECT_EQ(line.GetPosition(1), Vector3(4, 2, 0));
    PressTrap();
    EXPECT_TRUE(trap.Deployed());
    EXPECT_EQ(trap.End(), Vector2(5, 5));
    EXPECT_EQ(line.GetPosition(1), Vector3(5, 5, 0));

    // A laid line no longer follows.
    PlaceSpider({9, 9});
    StepPhysics(3);
    EXPECT_EQ(line.GetPosition(0), Vector3(1, 1, 0));
    EXPECT_EQ(line.GetPosition(1), Vector3(5, 5, 0));
}

TEST_F(TrapLineTest, LaidLinesStayAndADestroyedOneLeavesTheRegistry) {
    DefaultNamespace::Trap* first = LayTrap({0, 0}, {3, 0});
    DefaultNamespace::Trap* second = LayTrap({0, 2}, {3, 2});
    ASSERT_NE(first, second);
    EXPECT_EQ(Traps().All().size(), 3u);
    EXPECT_EQ(_started, 2);
    EXPECT_EQ(_finished, 2);

    engine::Destroy(&first->gameObject());
    EXPECT_EQ(Traps().All().size(), 3u) << "removal waits for the end of the frame";
    Step();
    ASSERT_EQ(Traps().All().size(), 2u);
    EXPECT_EQ(Traps().All().back(), second);
}

}  // namespace
}  // namespace game_tests
