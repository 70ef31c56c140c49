// The screen fade of the real Lobby: it fades in by itself when the scene starts, fades out when asked and
// reports the end of the fade-out through its clip's event.
#include <gtest/gtest.h>

#include "ExitTravelScenario.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace exit_tests {
namespace {

/// Runs a routine on `owner` and tells when it has ended.
struct Watched {
    bool done = false;
    engine::Routine Run(engine::Routine inner) {
        co_await std::move(inner);
        done = true;
    }
};

float PanelAlpha(LobbyRun& game) { return game.Fade()->GetComponent<engine::CanvasGroup>()->alpha(); }

TEST(FadeTest, TheLobbysScopeInjectsItsFadeObject) {
    LobbyRun game;
    ASSERT_TRUE(game.Started());
    auto& resolved = game.Find<Managers::LobbyLifetimeScope>()->Container()->Resolve<Managers::FadeInManager>();
    EXPECT_EQ(&resolved, game.Fade());
}

TEST(FadeTest, TheSceneFadesInByItselfThenFadesOutUntilTheClipMarksItFaded) {
    LobbyRun game;
    ASSERT_TRUE(game.Started());
    game.Step(1);
    EXPECT_GT(PanelAlpha(game), 0.9f) << "a scene opens dark";
    game.Simulate(0.7f);
    EXPECT_LT(PanelAlpha(game), 0.01f) << "and is clear after the fade-in";
    game.Simulate(1.0f);
    EXPECT_LT(PanelAlpha(game), 0.01f) << "nothing fades out unasked";

    Managers::FadeInManager* fade = game.Fade();
    Watched watch;
    fade->StartRoutine(watch.Run(fade->StartFadeOut()));
    game.Simulate(0.4f);
    EXPECT_FALSE(watch.done);
    EXPECT_GT(PanelAlpha(game), 0.3f);
    EXPECT_LT(PanelAlpha(game), 0.7f) << "half way through the fade-out";
    ASSERT_TRUE(game.StepUntil([&] { return watch.done; }, 1.0f));
    EXPECT_TRUE(fade->IsFadeCompleted());
    EXPECT_GT(PanelAlpha(game), 0.99f);

    // Once faded, asking again ends at once, before any wait.
    Watched again;
    fade->StartRoutine(again.Run(fade->StartFadeOut()));
    EXPECT_TRUE(again.done);
}

TEST(FadeTest, AFadeObjectWithoutAnAnimatorSaysSoAndEndsAtOnce) {
    LobbyRun game;
    ASSERT_TRUE(game.Started());
    engine::GameObject* bare = game.Scene().CreateGameObject("Bare Fade");
    auto* fade = bare->AddComponent<Managers::FadeInManager>();
    game.Step(1);

    engine::LogCapture log;
    Watched watch;
    fade->StartRoutine(watch.Run(fade->StartFadeOut()));
    EXPECT_TRUE(watch.done) << "a fade that can never be marked must not hold a travel for good";
    EXPECT_EQ(log.Count("'Bare Fade' has no Animator"), 1) << log.Text();
}

}  // namespace
}  // namespace exit_tests
