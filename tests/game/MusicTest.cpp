// The music of the real scenes: Meadow asks for random music, the Lobby plays its own track. The shuffle
// bag lasts the whole run, across scene loads; a new run starts with a bag of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FieldValues.h"
#include "SpiderAnimationScenario.h"
#include "game/Controllers/Player/TriggerController.h"
#include "game/Managers/MusicManager.h"
#include "game/Managers/MusicShuffle.h"
#include "engine/core/Random.h"

namespace {

using engine::AudioCallKind;
using Managers::MusicManager;

class MusicTest : public game_tests::SpiderScenarioFixture {
protected:
    void SetUp() override { Open("Meadow"); }
    /// Loads a scene the way a level exit does: at the end of a frame, so its components have not started.
    void LoadUnstarted(const char* scene) {
        Game().Engine().LoadScene(scene);
        Step();
        ASSERT_EQ(Game().Scene().name(), scene);
    }
    /// Loads and runs the new scene's first frame.
    void Load(const char* scene) {
        LoadUnstarted(scene);
        Step();
    }
    MusicManager& Manager() { return *Game().Find<MusicManager>(); }
    std::vector<std::string> Tracks() {
        std::vector<std::string> names;
        for (const auto& c : Audio().CallsOf(AudioCallKind::PlayMusic)) names.push_back(c.name);
        return names;
    }
    /// The run's bag, held by the game-wide scope.
    const Managers::MusicShuffle& Bag() { return Container().Resolve<Managers::MusicShuffle>(); }
    std::string BagTrack(int index) { return std::string(NameOf(Bag().Shuffled()[index])); }
};

TEST_F(MusicTest, TheFirstRandomSceneTakesTheFirstTrackOfAFreshBag) {
    Step();
    ASSERT_EQ(Bag().Shuffled().size(), 4u);
    std::set<GameAudioLibraryMusic> distinct(Bag().Shuffled().begin(), Bag().Shuffled().end());
    EXPECT_EQ(distinct.size(), 4u) << "every track once";
    ASSERT_EQ(Tracks(), std::vector<std::string>{BagTrack(0)});
    EXPECT_EQ(Bag().CurrentShuffleIndex(), 1);
    // The volume is set before the track starts.
    auto calls = Audio().Calls();
    auto volume = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.kind == AudioCallKind::SetMusicVolume; });
    auto music = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.kind == AudioCallKind::PlayMusic; });
    ASSERT_NE(volume, calls.end());
    EXPECT_LT(volume, music);
    EXPECT_FLOAT_EQ(volume->value, 0.6f);
}

TEST_F(MusicTest, FourRandomScenesPlayEveryTrackAndTheFifthNeverRepeatsTheFourth) {
    for (int round = 0; round < 5; ++round) {
        Step();
        std::vector<std::string> tracks = Tracks();
        ASSERT_EQ(tracks.size(), static_cast<size_t>(round + 1)) << "one track per random scene";
        // Every four scenes walk through one bag; a bag's first track never repeats the last one's end.
        std::set<std::string> firstFour(tracks.begin(), tracks.begin() + std::min<size_t>(tracks.size(), 4));
        EXPECT_EQ(firstFour.size(), std::min<size_t>(tracks.size(), 4));
        if (round == 4) {
            EXPECT_NE(tracks[4], tracks[3]);
            EXPECT_EQ(Bag().CurrentShuffleIndex(), 1) << "a new bag, one track in";
        }
        Load("Meadow");
    }
}

TEST_F(MusicTest, TheBagSurvivesAReloadAndTheLobbysOwnTrackTakesNothingFromIt) {
    Step();
    std::string first = BagTrack(0), second = BagTrack(1);
    std::vector<GameAudioLibraryMusic> bag = Bag().Shuffled();

    Load("Lobby");
    auto assets = Audio().CallsOf(AudioCallKind::PlayMusicAsset);
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0].name, "audio/music/BusyBugs.wav");
    EXPECT_EQ(Bag().CurrentShuffleIndex(), 1) << "the preferred track leaves the bag alone";

    Load("Meadow");
    EXPECT_EQ(Bag().Shuffled(), bag);
    EXPECT_EQ(Tracks(), (std::vector<std::string>{first, second}));

}

TEST_F(MusicTest, ANewRunStartsWithABagOfItsOwnThatItsSeedFixes) {
    // Runs in one process share nothing: the same seed gives the same order, whatever ran before.
    Step();
    Load("Meadow");
    std::vector<GameAudioLibraryMusic> bag = Bag().Shuffled();
    std::vector<std::string> tracks = Tracks();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        _game.reset();
        Open("Meadow");
        Audio().ClearCalls();
        Step();
        EXPECT_EQ(Bag().CurrentShuffleIndex(), 1) << "a fresh bag, one track in";
        EXPECT_EQ(Bag().Shuffled(), bag);
        EXPECT_EQ(Tracks(), std::vector<std::string>{tracks[0]});
    }
    // Another seed, another order (for this pair of seeds).
    _game.reset();
    OpenGame("Meadow", 2);
    Step();
    EXPECT_NE(Bag().Shuffled(), bag);
}

TEST_F(MusicTest, ASceneWithoutMusicLeavesTheMusicAndTheBagAlone) {
    Step();
    LoadUnstarted("Meadow");
    game_tests::FieldValues quiet;
    quiet.write["_randomMusic"] = 0.0f;
    quiet.Apply(Manager());
    Audio().ClearCalls();
    Step();
    EXPECT_EQ(Count(AudioCallKind::PlayMusic) + Count(AudioCallKind::PlayMusicAsset), 0);
    EXPECT_EQ(Count(AudioCallKind::StopMusic) + Count(AudioCallKind::FadeOutMusic), 0);
    EXPECT_EQ(Count(AudioCallKind::SetMusicVolume), 1) << "the scene's volume still applies";
    EXPECT_EQ(Bag().CurrentShuffleIndex(), 1);
    EXPECT_EQ(Audio().CurrentMusic(), BagTrack(0)) << "the last scene's track plays on";
}

TEST_F(MusicTest, AFifthScenePlayingItsOwnTrackStillRenewsTheUsedUpBag) {
    Step();
    for (int i = 0; i < 3; ++i) Load("Meadow");
    std::vector<std::string> tracks = Tracks();
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_EQ(Bag().CurrentShuffleIndex(), 4);

    Load("Lobby");
    EXPECT_EQ(Bag().CurrentShuffleIndex(), 0) << "renewed at the Lobby's start";
    EXPECT_NE(BagTrack(0), tracks[3]);
    Load("Meadow");
    EXPECT_EQ(Tracks().back(), BagTrack(0));
    EXPECT_EQ(Bag().CurrentShuffleIndex(), 1);
}

TEST_F(MusicTest, LeavingThroughAnExitFadesTheMusicThenPlaysTransitionAndDash) {
    Step();
    Load("Meadow");  // the first Meadow's manager has gone and must no longer answer
    Audio().ClearCalls();
    Spider().GetComponent<Controllers::Player::TriggerController>()->OnStartLoading.Invoke();
    auto calls = Audio().Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, AudioCallKind::FadeOutMusic);
    EXPECT_FLOAT_EQ(calls[0].value, 2.0f);
    EXPECT_EQ(calls[1].kind, AudioCallKind::Play);
    EXPECT_EQ(calls[1].name, "Transition");
    EXPECT_EQ(calls[2].kind, AudioCallKind::Play);
    EXPECT_EQ(calls[2].name, "Dash");
}

// ---- The bag on its own ----

TEST(MusicShuffleTest, EveryBagHoldsEachTrackOnceAndNoneOpensWithTheTrackThatClosedTheOneBefore) {
    // About one new order in four comes out opening with the old bag's closing track; over a few hundred
    // bags the swap has to mend dozens of them.
    engine::Random::StartRun(5);
    engine::Random::State before = engine::Random::GetState();
    Managers::MusicShuffle shuffle;
    std::vector<GameAudioLibraryMusic> played;
    for (int bag = 0; bag < 400; ++bag) {
        SCOPED_TRACE(bag);
        shuffle.Upkeep();
        ASSERT_EQ(shuffle.CurrentShuffleIndex(), 0);
        const std::vector<GameAudioLibraryMusic> order = shuffle.Shuffled();
        ASSERT_EQ(std::set<GameAudioLibraryMusic>(order.begin(), order.end()).size(), 4u) << "every track once";
        if (!played.empty()) {
            ASSERT_NE(order.front(), played.back()) << "the same track twice in a row";
        }
        for (size_t i = 0; i < order.size(); ++i) {
            shuffle.Upkeep();
            ASSERT_EQ(shuffle.Shuffled(), order) << "a bag in use is kept";
            played.push_back(shuffle.Take());
        }
    }
    EXPECT_EQ(engine::Random::GetState(), before) << "the bag never draws from the game's generator";
}

}  // namespace
