// The game-time countdown, the single-instance base and the test sway, driven by game time.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "FieldValues.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/Utilities/SimpleTestMover.h"
#include "game/Utilities/Singleton.h"
#include "game/Utilities/Timer.h"

using Utilities::Timer;

namespace {

// Checks behaviour that depends on the clock or on the end of a frame. The timer tests set
// engine::Time::time by hand and reset it before and after, so no test inherits a moved clock. The
// singleton and mover tests run in the engine fixture instead, where Step and Simulate move the
// game on and requested destructions take effect.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(); }
    void TearDown() override { engine::Time::Reset(); }
    // Sets the clock outright instead of advancing it, so a test may also go back in time.
    static void At(double seconds) { engine::Time::time = seconds; }
};

// A start and duration of 0 would not be enough for the unset state: at time 0 nothing has
// elapsed, and 0 is not more than 0.
TEST_F(TimerTest, ANeverSetTimerIsExpired) {
    Timer timer;
    At(0);
    EXPECT_TRUE(timer.IsExpired());
    At(-1000);
    EXPECT_TRUE(timer.IsExpired());
}

TEST_F(TimerTest, ExpiresOnlyOnceMoreThanTheDurationHasPassed) {
    Timer timer;
    At(10);
    timer.Set(2);
    At(11);
    EXPECT_FALSE(timer.IsExpired());
    At(12);
    EXPECT_FALSE(timer.IsExpired()) << "elapsed equal to the duration is still running";
    // The next float after 12, about a millionth later, is enough: 2 seconds is the last moment
    // that still counts as running.
    At(std::nextafter(12.0f, 13.0f));
    EXPECT_TRUE(timer.IsExpired());
    At(500);
    EXPECT_TRUE(timer.IsExpired());
}

// Follows from the strict comparison: at 5 the elapsed time is 0, which is not more than 0, so the
// timer outlives the moment it was set.
TEST_F(TimerTest, AZeroDurationRunsUntilTimeMoves) {
    Timer timer;
    At(5);
    timer.Set(0);
    EXPECT_FALSE(timer.IsExpired());
    At(5.02);
    EXPECT_TRUE(timer.IsExpired());
}

// Set replaces the old start: set again at 3 for 1 second, the timer runs through 4 and has
// expired by 4.5.
TEST_F(TimerTest, SetRestartsTheCountdown) {
    Timer timer;
    At(1);
    timer.Set(1);
    At(3);
    ASSERT_TRUE(timer.IsExpired());
    timer.Set(1);
    EXPECT_FALSE(timer.IsExpired());
    At(4.5);
    EXPECT_TRUE(timer.IsExpired());
}

class Director : public Utilities::Singleton<Director> {
    ENGINE_COMPONENT(Director)
};

using SingletonTest = testing_support::EngineFixture;

TEST_F(SingletonTest, ALaterInstanceDestroysItsObjectUntilTheFirstIsGone) {
    engine::GameObject* first = Create("first");
    Director* original = first->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), original);

    // The second object goes at the end of the frame; the first keeps the instance.
    engine::GameObject* second = Create("second");
    // The raw pointer must not be used once the object is gone; the handle turns false and can
    // still be tested.
    engine::Ref<engine::GameObject> secondHandle(second);
    second->AddComponent<Director>();
    EXPECT_TRUE(second->IsDestroyRequested());
    EXPECT_FALSE(first->IsDestroyRequested());
    Step();
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(Director::Instance(), original);

    // Once the first object is gone, the next one takes over.
    engine::Destroy(first);
    Step();
    // The instance has to be cleared when its owner goes, or the third object would be taken for a
    // duplicate and destroyed as well.
    EXPECT_EQ(Director::Instance(), nullptr);
    engine::GameObject* third = Create("third");
    Director* successor = third->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), successor);
    EXPECT_FALSE(third->IsDestroyRequested());
}

// Counts the physics steps that really ran, so the expected position needs no assumption about the
// step length.
class CountSteps : public engine::Component {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

using SimpleTestMoverTest = testing_support::EngineFixture;

TEST_F(SimpleTestMoverTest, AddsTheSwayToThePositionEveryPhysicsStep) {
    engine::GameObject* object = Create("mover");
    object->transform().SetPosition({1, 2, 3});
    // Kept inactive until the fields are written and the counter is added, so both components
    // begin with the same step.
    object->SetActive(false);
    auto* mover = object->AddComponent<Utilities::SimpleTestMover>();
    game_tests::FieldValues fields;
    fields.write = {{"_amplitude", 0.5f}, {"_frequency", 0.0f}};
    fields.Apply(*mover);
    auto* counter = object->AddComponent<CountSteps>();
    object->SetActive(true);

    Simulate(0.5f);
    // With no frequency the sway is (0, amplitude) every step: it accumulates rather than oscillates.
    ASSERT_GT(counter->steps, 0);
    engine::Vector3 position = object->transform().position();
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    // Each step adds the amplitude once: ten steps would give 2 + 0.5 * 10 = 7.
    EXPECT_FLOAT_EQ(position.y, 2.0f + 0.5f * counter->steps);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
}

}  // namespace
