/*
 * Checks the audio library that makes no sound: what it records, how long its sounds count as
 * playing, and what it reports. Tests play through handles and anchors, where an anchor pairs an
 * object's address with a function giving its position or nothing once the object is gone. No time
 * passes here, so a sound's life moves on only through Update, Stop and the object's end. The last
 * test covers the shared current library, which others reach without holding a pointer.
 */
#include "engine/audio/NullAudioLibrary.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>

using engine::AudioAnchor;
using engine::AudioCallKind;
using engine::AudioManifest;
using engine::NullAudioLibrary;
using engine::Vector3;

namespace {

// Silk is the one looping sound, so it outlives updates while Hurt and Trap do not.
AudioManifest GameLikeManifest() {
    auto manifest = AudioManifest::Parse(R"({
      "sounds": {"Silk": {"file": "s.wav", "loop": true}, "Hurt": {"file": "h.wav"}, "Trap": {"file": "t.wav"}},
      "music": {"BusyBugs": {"file": "b.wav"}}})", "test-audio.json", {});
    EXPECT_TRUE(manifest.Ok());
    return *manifest;
}

// A stand-in for a scene object: its position, and whether it still exists.
struct FakeObject {
    Vector3 position{0, 0, 0};
    // The flag stands for the object's life. Destroy drops it while the struct stays in place, so
    // a test can go on using its address.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // The anchor keeps this object's address, so the object must stay where it is while a sound
    // uses it. The weak pointer lets the anchor see the end of the object without delaying it,
    // which a shared one would.
    AudioAnchor Anchor() {
        std::weak_ptr<bool> weak = alive;
        return {this, [this, weak]() -> std::optional<Vector3> {
                    if (weak.expired()) return std::nullopt;
                    return position;
                }};
    }
    void Destroy() { alive.reset(); }
};

TEST(NullAudioLibrary, RecordsEveryCallWithItsArgumentsInOrder) {
    // Built without a manifest, so no name is unknown and sounds listed nowhere still get handles
    // of their own.
    NullAudioLibrary audio;
    audio.SetRecording(true);
    FakeObject creature{{3, 4, 0}};

    engine::SoundHandle footstep = audio.Play("Footstep");
    engine::SoundHandle hurt = audio.PlayAttached("Hurt", creature.Anchor());
    audio.PlayAt("RopeHit", {1.5f, -2, 0});
    audio.Stop("SpiderlLayingSilkloop", &creature);
    audio.SetMusicVolume(0.4f);
    audio.PlayMusic("BusyBugs");
    audio.FadeOutMusic(2.0f);

    const auto& calls = audio.Calls();
    // Seven calls were made above, and the indexes below rely on all seven being there.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, AudioCallKind::Play);
    EXPECT_EQ(calls[0].name, "Footstep");
    EXPECT_EQ(calls[0].handle, footstep);
    EXPECT_EQ(calls[1].kind, AudioCallKind::PlayAttached);
    EXPECT_EQ(calls[1].anchor, &creature);
    EXPECT_EQ(calls[1].position, Vector3(3, 4, 0)) << "where the object stood when the sound began";
    EXPECT_EQ(calls[1].handle, hurt);
    EXPECT_EQ(calls[2].kind, AudioCallKind::PlayAt);
    EXPECT_EQ(calls[2].position, Vector3(1.5f, -2, 0));
    EXPECT_EQ(calls[3].kind, AudioCallKind::StopByAnchor);
    EXPECT_EQ(calls[3].anchor, &creature);
    EXPECT_EQ(calls[4].kind, AudioCallKind::SetMusicVolume);
    EXPECT_FLOAT_EQ(calls[4].value, 0.4f);
    EXPECT_EQ(calls[5].name, "BusyBugs");
    EXPECT_EQ(calls[6].kind, AudioCallKind::FadeOutMusic);
    EXPECT_FLOAT_EQ(calls[6].value, 2.0f);
    EXPECT_NE(footstep, hurt);
    EXPECT_EQ(audio.Count(AudioCallKind::Play, "Footstep"), 1);
    // Without a name the count takes in every Play. PlayAttached and PlayAt are kinds of their own
    // and do not add to it.
    EXPECT_EQ(audio.Count(AudioCallKind::Play), 1);

    audio.SetRecording(false);
    audio.Play("Footstep");
    EXPECT_EQ(audio.Calls().size(), 7u);
}

TEST(NullAudioLibrary, LoopsLiveUntilStoppedOneShotsEndAtTheNextUpdate) {
    NullAudioLibrary audio(GameLikeManifest());
    FakeObject spider, creature;
    engine::SoundHandle silk = audio.PlayAttached("Silk", spider.Anchor());
    engine::SoundHandle otherSilk = audio.PlayAttached("Silk", creature.Anchor());
    engine::SoundHandle hurt = audio.PlayAttached("Hurt", spider.Anchor());
    EXPECT_TRUE(audio.IsPlaying(silk));
    EXPECT_TRUE(audio.IsPlaying(hurt));

    // Hurt does not loop, so this single update ends it, however little time has gone by.
    audio.Update();
    EXPECT_TRUE(audio.IsPlaying(silk));
    EXPECT_FALSE(audio.IsPlaying(hurt));

    // Stopping by name and object leaves the same sound on another object alone.
    audio.Stop("Hurt", &spider);
    EXPECT_TRUE(audio.IsPlaying(silk));
    audio.Stop("Silk", &spider);
    EXPECT_FALSE(audio.IsPlaying(silk));
    EXPECT_TRUE(audio.IsPlaying(otherSilk));

    // An object that goes takes its sound along at the next update.
    creature.Destroy();
    EXPECT_TRUE(audio.IsPlaying(otherSilk));
    audio.Update();
    EXPECT_FALSE(audio.IsPlaying(otherSilk));
    EXPECT_FALSE(audio.PlayAttached("Silk", creature.Anchor())) << "nothing plays on an object already gone";
    // One loop was stopped, one went with its object, the one-shot ended, and the last call never
    // started anything.
    EXPECT_EQ(audio.LiveSoundCount(), 0);
}

TEST(NullAudioLibrary, UnknownNamesLogOneErrorNamingTheManifestAndGiveTheEmptyHandle) {
    NullAudioLibrary audio(GameLikeManifest());
    audio.SetRecording(true);
    engine::LogCapture log;
    engine::SoundHandle first = audio.Play("Dahs");
    // Play and PlayAt share the report for a name, so the second call adds no error.
    engine::SoundHandle second = audio.PlayAt("Dahs", {0, 0, 0});
    audio.PlayMusic("NoSuchTrack");
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_EQ(log.Count("\"Dahs\""), 1) << "a footstep typo must not flood the log";
    EXPECT_TRUE(log.Contains("test-audio.json"));
    EXPECT_EQ(log.Count("\"NoSuchTrack\""), 1);
    EXPECT_EQ(audio.CurrentMusic(), "");
    EXPECT_EQ(audio.Count(AudioCallKind::Play, "Dahs"), 1) << "the call is still recorded";
}

TEST(NullAudioLibrary, TheCurrentLibraryFallsBackToASilentOneWhenItsLibraryGoes) {
    // Nothing has been made current at this point, so this is the fallback. Its address is kept
    // for the comparison at the end.
    engine::AudioLibrary& silent = engine::AudioLibrary::Current();
    EXPECT_FALSE(silent.IsPlaying(silent.Play("Anything")));
    {
        // The inner block ends the library's life while it is still the current one. Nobody resets
        // the current library by hand, so its own end has to do it.
        NullAudioLibrary audio;
        audio.SetRecording(true);
        engine::AudioLibrary::SetCurrent(&audio);
        engine::AudioLibrary::Current().Play("Dash");
        EXPECT_EQ(audio.Count(AudioCallKind::Play, "Dash"), 1);
    }
    EXPECT_EQ(&engine::AudioLibrary::Current(), &silent);
}

}  // namespace
