// Sounds on scene objects, kept in step by the audio system inside the engine's frame.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTransform.h"
#include "engine/audio/NullAudioLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AudioSceneTest : public testing::Test {
protected:
    // The system asks this function for the listener, and it reads the member at each call, so a
    // test can change or clear the position between frames.
    AudioSceneTest() : _audio(Manifest()), _system([this] { return _listener; }) {
        _audio.SetRecording(true);
        AudioLibrary::SetCurrent(&_audio);
        _engine.AddSystem(&_system);
    }
    // The system is destroyed before the engine, being declared after it. Taking it out here,
    // before any member goes, keeps the engine from holding a pointer to a dead system.
    ~AudioSceneTest() override { _engine.RemoveSystem(&_system); }

    static AudioManifest Manifest() {
        auto manifest = AudioManifest::Parse(
            R"({"sounds": {"Silk": {"file": "s.wav", "loop": true}, "Hurt": {"file": "h.wav"}}})", "test-audio.json", {});
        // An ASSERT cannot stand in a function that returns a value, hence EXPECT.
        EXPECT_TRUE(manifest.Ok());
        return *manifest;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _engine.Frame(1.0f / 60.0f);
    }

    Engine _engine;
    NullAudioLibrary _audio;
    std::optional<Vector3> _listener;
    AudioSystem _system;
};

TEST_F(AudioSceneTest, ASoundOnATransformFollowsItAndStopsByNameAndTransform) {
    GameObject* spider = _engine.ActiveScene().CreateGameObject("spider");
    spider->transform().SetPosition({2, 3, 0});
    SoundHandle silk = AudioLibrary::Current().PlayAttached("Silk", spider->transform());
    ASSERT_EQ(_audio.Calls().size(), 1u);
    // The transform's address is the sound's anchor, and stopping by name and transform below
    // finds the sound through it.
    EXPECT_EQ(_audio.Calls()[0].anchor, &spider->transform());
    EXPECT_EQ(_audio.Calls()[0].position, Vector3(2, 3, 0));

    Step(3);
    EXPECT_TRUE(_audio.IsPlaying(silk)) << "a loop outlives frames";
    AudioLibrary::Current().Stop("Silk", spider->transform());
    EXPECT_FALSE(_audio.IsPlaying(silk));
}

TEST_F(AudioSceneTest, ADestroyedObjectTakesItsSoundWithItAfterTheFrameThatDestroysIt) {
    GameObject* creature = _engine.ActiveScene().CreateGameObject("creature");
    SoundHandle silk = _audio.PlayAttached("Silk", creature->transform());
    Destroy(creature);
    // The object still exists through the rest of this frame, so its sound does too.
    Step();
    EXPECT_TRUE(_audio.IsPlaying(silk));
    // By this second frame the transform is gone, and the system's update ends the loop that hung
    // on it.
    Step();
    EXPECT_FALSE(_audio.IsPlaying(silk));
}

TEST_F(AudioSceneTest, TheListenerFollowsItsProviderEachFrame) {
    _listener = Vector3(5, -1, 0);
    Step();
    EXPECT_EQ(_audio.ListenerPosition(), Vector3(5, -1, 0));
    // An empty optional means the provider has no position to give.
    _listener.reset();
    Step();
    EXPECT_EQ(_audio.ListenerPosition(), Vector3(5, -1, 0)) << "no answer leaves it where it was";
}

}  // namespace
