// The SDL_mixer backend on SDL's dummy audio driver: real mixing and timing, no sound card needed.
#include "engine/audio/SdlAudioLibrary.h"

#include "engine/audio/NullAudioLibrary.h"
#include "engine/audio/OpenAudioLibrary.h"

#include "AudioTestSupport.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using engine::AudioManifest;
using engine::SdlAudioLibrary;
using engine::SoundHandle;

namespace {

// Polls until `done` holds, up to a generous limit: the mixer finishes sounds on its own thread.
template <class Predicate>
bool Eventually(Predicate done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    // A steady clock is used because a change of the system time must not stretch or cut the wait.
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look after the limit, in case the condition came true during the final sleep.
    return done();
}

class SdlAudioLibraryTest : public testing::Test {
protected:
    // Must be set before a library opens, since SDL reads the variable when it starts its audio.
    // The 1 overwrites a driver already chosen in the environment.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Gives null when the library fails to open, after noting the failure, so callers assert on
    // the pointer before using it.
    std::unique_ptr<SdlAudioLibrary> Open(AudioManifest manifest, engine::SdlAudioOptions options = {}) {
        auto library = SdlAudioLibrary::Open(std::move(manifest), options);
        EXPECT_TRUE(library.Ok()) << library.ErrorMessage();
        return library.Ok() ? std::move(*library) : nullptr;
    }

    audio_test::ToneFolder _tones;
    // Capturing starts before the test body opens its library, so errors raised while opening are
    // counted too.
    engine::LogCapture _log;
};

TEST_F(SdlAudioLibraryTest, AHandleIsLiveWhilePlayingAndNotAfterStopOrItsEnd) {
    auto audio = Open(_tones.StandardManifest());
    ASSERT_TRUE(audio);

    SoundHandle tone = audio->Play("Tone");
    ASSERT_TRUE(tone);
    EXPECT_TRUE(audio->IsPlaying(tone));
    audio->Stop(tone);
    EXPECT_FALSE(audio->IsPlaying(tone));

    // A 50 ms blip ends by itself; its old handle stays dead when the channel is used again.
    SoundHandle blip = audio->Play("Blip");
    EXPECT_TRUE(audio->IsPlaying(blip));
    EXPECT_TRUE(Eventually([&] { return !audio->IsPlaying(blip); }));
    audio->Update();
    SoundHandle next = audio->Play("Tone");
    EXPECT_TRUE(audio->IsPlaying(next));
    // The blip's handle must stay dead even if the new tone was given the same channel, so a
    // handle has to stand for one playing and not for a channel.
    EXPECT_FALSE(audio->IsPlaying(blip));
    EXPECT_FALSE(audio->IsPlaying(SoundHandle{}));
}

TEST_F(SdlAudioLibraryTest, ALoopPlaysOnUntilStoppedByNameAndObject) {
    auto audio = Open(_tones.StandardManifest());
    ASSERT_TRUE(audio);
    int spider = 0, creature = 0;
    // Makes a position function that gives the same point each time. The point is captured by
    // value, as the parameter is gone once this returns.
    auto at = [](engine::Vector3 p) { return [p]() -> std::optional<engine::Vector3> { return p; }; };
    // The address of the int is what tells one object from another; its value does not matter.
    SoundHandle silk = audio->PlayAttached("Loop", {&spider, at({0, 0, 0})});
    SoundHandle other = audio->PlayAttached("Loop", {&creature, at({1, 0, 0})});
    ASSERT_TRUE(silk);

    // Three times the loop's own length.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    audio->Update();
    EXPECT_TRUE(audio->IsPlaying(silk));

    audio->Stop("Tone", &spider);
    EXPECT_TRUE(audio->IsPlaying(silk)) << "another name on the same object";
    audio->Stop("Loop", &spider);
    EXPECT_FALSE(audio->IsPlaying(silk));
    EXPECT_TRUE(audio->IsPlaying(other));
}

TEST_F(SdlAudioLibraryTest, AnAttachedSoundStopsWhenItsObjectIsGone) {
    auto audio = Open(_tones.StandardManifest());
    ASSERT_TRUE(audio);
    bool alive = true;
    int creature = 0;
    audio->SetListenerPosition({0, 0, 0});
    SoundHandle hurt = audio->PlayAttached("Loop", {&creature, [&]() -> std::optional<engine::Vector3> {
                                                        if (!alive) return std::nullopt;
                                                        return engine::Vector3(3, 0, 0);
                                                    }});
    // The object is still there, so this update must leave the loop playing. It shows that the
    // later stop comes from the missing position.
    audio->Update();
    EXPECT_TRUE(audio->IsPlaying(hurt));
    alive = false;
    audio->Update();
    EXPECT_FALSE(audio->IsPlaying(hurt));
}

TEST_F(SdlAudioLibraryTest, UnknownNamesAndMissingFilesLogOnceAndGiveTheEmptyHandle) {
    auto audio = Open(_tones.StandardManifest());
    ASSERT_TRUE(audio);
    // The missing file was reported when the library opened, naming the file.
    EXPECT_EQ(_log.Count("nowhere.wav"), 1) << _log.Text();
    // The music file gone.wav is missing as well, yet there is one error: a missing track is
    // reported when it is played, as the call further down shows.
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 1);

    EXPECT_FALSE(audio->Play("Missing"));
    EXPECT_FALSE(audio->Play("Nonexistent"));
    EXPECT_FALSE(audio->PlayAt("Nonexistent", {1, 2, 0}));
    EXPECT_EQ(_log.Count("nowhere.wav"), 1) << "a broken sound stays quiet after its first report";
    EXPECT_EQ(_log.Count("\"Nonexistent\""), 1);
    EXPECT_TRUE(_log.Contains("test-audio.json"));

    audio->PlayMusic("Gone");
    EXPECT_TRUE(_log.Contains("gone.wav"));
    EXPECT_EQ(audio->CurrentMusic(), "");
    // Everything else still plays.
    EXPECT_TRUE(audio->IsPlaying(audio->Play("Tone")));
}

TEST_F(SdlAudioLibraryTest, SoundsBeyondTheChannelCountAreDropped) {
    auto audio = Open(_tones.StandardManifest(), {.channelCount = 2});
    ASSERT_TRUE(audio);
    // Each tone lasts 2 s, so the first two still hold both channels when the third asks. The
    // newcomer is refused, and the older sounds are not cut off to make room.
    SoundHandle a = audio->Play("Tone"), b = audio->Play("Tone"), c = audio->Play("Tone");
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
    EXPECT_FALSE(c);
}

TEST_F(SdlAudioLibraryTest, MainMusicLoopsTakesTheVolumeAndFadesOut) {
    auto audio = Open(_tones.StandardManifest());
    ASSERT_TRUE(audio);
    // Set before any music plays, so the track must pick the volume up when it starts: 0.5 times
    // the track's 0.5 gives a quarter of the mixer's full volume.
    audio->SetMusicVolume(0.5f);
    audio->PlayMusic("Theme");
    EXPECT_EQ(audio->CurrentMusic(), "Theme");
    // The library's volume times the track's own 0.5.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    audio->SetMusicVolume(2.0f);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f);
    // The 2.0 was clamped to 1, and 1 times the track's 0.5 is half. The change reaches a track
    // that is already playing. Passing -1 asks for the volume without setting it.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

    audio->FadeOutMusic(0.2f);
    EXPECT_EQ(audio->CurrentMusic(), "Theme") << "still audible while it fades";
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    EXPECT_TRUE(Eventually([&] { return audio->CurrentMusic().empty(); }));

    // After a fade the same track starts again rather than being taken for still playing.
    audio->PlayMusic("Theme");
    EXPECT_EQ(audio->CurrentMusic(), "Theme");
    // Plays a file by its path, with no manifest entry, so the path itself becomes the name of the
    // current music.
    audio->PlayMusicAsset(_tones.Path() / "short.wav");
    EXPECT_EQ(audio->CurrentMusic(), (_tones.Path() / "short.wav").generic_string());
    // A 50 ms track that loops is still playing well after its length.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(audio->CurrentMusic().empty());
    // A fade of zero seconds stops the music at once, so the check that follows needs no waiting.
    audio->FadeOutMusic(0);
    EXPECT_EQ(audio->CurrentMusic(), "");
}

TEST_F(SdlAudioLibraryTest, OnlyOneLibraryOpensAtATime) {
    auto first = Open(_tones.StandardManifest());
    ASSERT_TRUE(first);
    // Calls the library directly, because the fixture's helper would count the expected refusal as
    // a test failure.
    auto second = SdlAudioLibrary::Open(_tones.StandardManifest());
    EXPECT_FALSE(second.Ok());
    // Destroying the first library is what frees the place for the next one.
    first.reset();
    EXPECT_TRUE(Open(_tones.StandardManifest()));
}

// Every way the game ends up silent (no manifest, headless, a device that will not open) gives a library
// that keeps no history unless a test asks for it: hours of footsteps must not pile up in memory.
TEST_F(SdlAudioLibraryTest, TheGamesSilentLibrariesRecordOnlyWhenAsked) {
    // The manifest lies in the temporary folder and goes with it. The first case names a file that
    // is not there.
    std::ofstream(_tones.Path() / "audio.json") << R"({"sounds": {"Tone": {"file": "long.wav"}}})";
    struct Case {
        const char* name;
        const char* manifest;
        bool headless;
    };
    for (Case c : {Case{"no manifest", "no-such-audio.json", false}, Case{"headless", "audio.json", true},
                   Case{"no device", "audio.json", false}}) {
        SCOPED_TRACE(c.name);
        // The device is taken, so a library that wants sound falls back to the silent one.
        auto taken = Open(_tones.StandardManifest());
        ASSERT_TRUE(taken);
        // With recording off and on, the three cases make six runs.
        for (bool record : {false, true}) {
            engine::AudioSettings settings{.manifestFile = _tones.Path() / c.manifest,
                                           .assetDirectories = {_tones.Path()},
                                           .headless = c.headless,
                                           .recordCalls = record,
                                           .sdl = {}};
            auto opened = engine::OpenAudioLibrary(settings);
            ASSERT_TRUE(opened) << opened.ErrorMessage();
            // The opener returns the general type, so the cast is how the test learns that it got
            // the silent library.
            auto* silent = dynamic_cast<engine::NullAudioLibrary*>(opened.Value().get());
            ASSERT_NE(silent, nullptr);
            // Each play is followed by an update, which ends the one-shot, so no live sounds pile
            // up. With recording on there are 1000 calls, even in the case where no manifest lists
            // the name.
            for (int i = 0; i < 1000; ++i) {
                silent->Play("Tone");
                silent->Update();
            }
            EXPECT_EQ(silent->Calls().size(), record ? 1000u : 0u) << "recording " << record;
            EXPECT_EQ(silent->LiveSoundCount(), 0);
        }
    }
}

#ifdef SPIDER_GENERATED_ASSETS_DIR
TEST_F(SdlAudioLibraryTest, EveryGeneratedSoundAndTrackLoadsAndPlays) {
    auto manifest = AudioManifest::Load("data/audio.json", {SPIDER_GENERATED_ASSETS_DIR, "assets"});
    ASSERT_TRUE(manifest.Ok()) << manifest.ErrorMessage();
    auto audio = Open(*manifest);
    ASSERT_TRUE(audio);
    // Missing sound files are reported at opening, so a clean log here covers the sounds before
    // any is played.
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0) << _log.Text();
    for (const engine::SoundEntry& sound : audio->Manifest().Sounds())
        EXPECT_TRUE(audio->IsPlaying(audio->Play(sound.name))) << sound.name;
    for (const engine::MusicEntry& music : audio->Manifest().Music()) {
        audio->PlayMusic(music.name);
        EXPECT_EQ(audio->CurrentMusic(), music.name);
    }
    // Looked at again because a track that cannot be loaded is reported when it is played, which
    // the loop above has just done for each one.
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0) << _log.Text();
}
#endif

}  // namespace
