// Travelling through the Lobby's exits, the real game headless: one travel per contact, in the order the
// rest of the game relies on, then the next scene or the end of the game.
#include <gtest/gtest.h>

#include "ExitTravelScenario.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Controllers/Player/PlayerMovementController.h"

namespace exit_tests {
namespace {

using DefaultNamespace::Controllers::Player::PlayerMovementController;

TEST(ExitTravelTest, WalkingIntoTheMeadowExitTravelsOnceThenTheMeadowLoads) {
    LobbyRun game;
    ASSERT_TRUE(game.Started());
    game.Step(2);
    TriggerController* traveller = game.Traveller();
    ASSERT_NE(traveller, nullptr) << "the spider template carries the exit controller";

    // What the departure's listeners see: the controls already off, "Traveling" set, the fade not begun.
    int departures = 0;
    bool mapOnAtDeparture = true, travelingAtDeparture = false, fadeAtDeparture = true;
    traveller->OnStartLoading.Add([&] {
        ++departures;
        mapOnAtDeparture = game.Input().Player().enabled();
        travelingAtDeparture = game.SpiderTraveling();
        fadeAtDeparture = game.FadeOutAsked();
    });

    ASSERT_TRUE(game.WalkIntoExit("<Keyboard>/d")) << "walking right from the spawn reaches the Meadow exit";
    const double departedAt = engine::Time::time;
    EXPECT_EQ(departures, 1);
    EXPECT_FALSE(mapOnAtDeparture);
    EXPECT_TRUE(travelingAtDeparture);
    EXPECT_FALSE(fadeAtDeparture);
    EXPECT_TRUE(game.FadeOutAsked()) << "the fade-out starts with the pull";

    // A second exit touched mid-travel changes nothing: the quit exit is put right on the spider.
    game.Step(3);
    game.PutExitAt("Exit Game", game.SpiderPosition());
    ASSERT_TRUE(game.StepUntil([&] { return game.SceneName() != "Lobby"; }, 4.0f));
    EXPECT_EQ(game.SceneName(), "Meadow");
    EXPECT_EQ(departures, 1);
    EXPECT_FALSE(game.Engine().QuitRequested());
    EXPECT_GE(engine::Time::time - departedAt, 0.75) << "the load waited for the fade-out to end";

    // The Meadow's spider has its controls back.
    game.Step(30);
    engine::Vector3 before = game.SpiderPosition();
    game.Press("<Keyboard>/d");
    game.Simulate(0.5f);
    game.Release("<Keyboard>/d");
    EXPECT_GT(game.SpiderPosition().x - before.x, 1.0f);
}

TEST(ExitTravelTest, TheQuitExitAsksTheEngineToQuitAndNoLaterExitTravels) {
    LobbyRun game;
    ASSERT_TRUE(game.Started());
    game.Step(2);
    int departures = 0;
    game.Traveller()->OnStartLoading.Add([&] { ++departures; });

    ASSERT_TRUE(game.WalkIntoExit("<Keyboard>/a")) << "walking left from the spawn reaches the quit exit";
    ASSERT_TRUE(game.StepUntil([&] { return game.Engine().QuitRequested(); }, 4.0f));
    EXPECT_EQ(game.SceneName(), "Lobby") << "quitting loads nothing";
    EXPECT_TRUE(game.Traveller()->IsTraveling()) << "the finished travel is kept";

    // While the game winds down, the Meadow exit put on the spider starts nothing.
    game.PutExitAt("Exit Meadow", game.SpiderPosition());
    game.Simulate(3.0f);
    EXPECT_EQ(departures, 1);
    EXPECT_EQ(game.SceneName(), "Lobby");
}

TEST(ExitTravelTest, ARollIntoTheExitIsCancelledWhenThePullStarts) {
    LobbyRun game;
    ASSERT_TRUE(game.Started());
    game.Step(2);
    auto* movement = game.Spider().GetComponent<PlayerMovementController>();
    bool rollingAtDeparture = false;
    game.Traveller()->OnStartLoading.Add([&] { rollingAtDeparture = movement->IsRolling(); });

    // Face an exit a roll's length away, then roll into it.
    game.PutExitAt("Exit Meadow", game.SpiderPosition() + engine::Vector3(2.5f, 0.0f, 0.0f));
    game.Press("<Keyboard>/d");
    game.Step(6);
    game.Press("<Keyboard>/space");
    game.Step(1);
    game.Release("<Keyboard>/space");
    ASSERT_TRUE(movement->IsRolling());
    ASSERT_TRUE(game.StepUntil([&] { return game.Traveller()->IsTraveling(); }, 0.4f));
    game.Release("<Keyboard>/d");
    EXPECT_TRUE(rollingAtDeparture) << "the departure comes before the pull";
    EXPECT_FALSE(movement->IsRolling()) << "the pull cancelled the roll";
}

// Where the exit stands against the spider decides how long the pull lasts; the load waits for the pull
// and for the fade-out (0.8 s), whichever ends last.
struct PullCase {
    const char* name;
    float exitOffsetX;    ///< from the spider, world units
    float colliderWidth;  ///< wide enough to touch the spider from there
    float minSeconds, maxSeconds;  ///< departure to load
    bool spiderStays;     ///< the spider is not moved at all
};

class ExitPullTest : public testing::TestWithParam<PullCase> {};

TEST_P(ExitPullTest, TheLoadFollowsTheLaterOfPullAndFade) {
    const PullCase& c = GetParam();
    LobbyRun game;
    ASSERT_TRUE(game.Started());
    game.Step(2);
    const engine::Vector3 start = game.SpiderPosition();
    engine::GameObject* exit = game.Exit("Exit Meadow");
    exit->GetComponent<engine::BoxCollider2D>()->SetSize({c.colliderWidth, 1.2f});
    exit->transform().SetPosition(start + engine::Vector3(c.exitOffsetX, 0.0f, 0.0f));

    ASSERT_TRUE(game.StepUntil([&] { return game.Traveller()->IsTraveling(); }, 0.5f));
    const double departedAt = engine::Time::time;
    engine::Vector3 last = game.SpiderPosition();
    ASSERT_TRUE(game.StepUntil([&] {
        if (game.SceneName() != "Lobby") return true;
        last = game.SpiderPosition();
        return false;
    }, 4.0f));
    const double seconds = engine::Time::time - departedAt;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    if (c.spiderStays) EXPECT_EQ(last, start);
    else EXPECT_NE(last, start);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ExitPullTest,
    testing::Values(
        // Standing on the exit: no pull; only the fade is waited for.
        PullCase{"OnTheExit", 0.0f, 1.6f, 0.75f, 0.95f, true},
        // Just beside it: the pull ends in a fraction of a second, the fade sets the pace.
        PullCase{"Beside", 0.9f, 1.6f, 0.75f, 0.95f, false},
        // Past the walkable area's edge: the pull gives up after 2 s and the load follows at once.
        PullCase{"OffTheMesh", 40.0f, 80.0f, 1.95f, 2.2f, false}),
    [](const testing::TestParamInfo<PullCase>& info) { return std::string(info.param.name); });

TEST(ExitTravelTest, AJumpWithoutANavigationAgentIsLoggedAndTheTravelGoesOn) {
    LobbyRun game;
    ASSERT_TRUE(game.Started());
    game.Step(2);
    // A bare traveller: injected from the Lobby's scope, but with no agent, movement or animator of its own.
    engine::GameObject* bare = game.Scene().CreateGameObject("Bare Traveller");
    auto* traveller = bare->AddComponent<TriggerController>();
    game.Find<Managers::LobbyLifetimeScope>()->Container()->InjectGameObject(*bare);
    game.Step(1);

    engine::LogCapture log;
    traveller->StartRoutine(traveller->Load(*game.Exit("Exit Meadow")->GetComponent<LevelTrigger>()));
    EXPECT_EQ(log.Count("exception while moving into a level exit"), 1) << log.Text();
    ASSERT_TRUE(game.StepUntil([&] { return game.SceneName() != "Lobby"; }, 2.0f)) << "the fade and the load follow";
    EXPECT_EQ(game.SceneName(), "Meadow");
}

}  // namespace
}  // namespace exit_tests
