/*
 * Keeps the one pointer to the current audio library and a silent library that answers when it is
 * null, so callers can play sounds without testing for one. SetCurrent only stores the pointer,
 * and a library's destructor clears it when it points at that library.
 */
#include "engine/audio/AudioLibrary.h"

namespace engine {

namespace {

// Answers while no library is current: plays nothing and keeps nothing, however long it is used.
class SilentAudioLibrary final : public AudioLibrary {
public:
    SoundHandle Play(std::string_view) override { return {}; }
    SoundHandle PlayAttached(std::string_view, AudioAnchor) override { return {}; }
    SoundHandle PlayAt(std::string_view, Vector3) override { return {}; }
    void Stop(std::string_view, const void*) override {}
    void Stop(SoundHandle) override {}
    void StopAllSounds() override {}
    bool IsPlaying(SoundHandle) const override { return false; }
    void PlayMusic(std::string_view) override {}
    void PlayMusicAsset(const std::filesystem::path&) override {}
    void SetMusicVolume(float) override {}
    float MusicVolume() const override { return 0; }
    void FadeOutMusic(float) override {}
    void StopMusic() override {}
    std::string CurrentMusic() const override { return {}; }
    void SetListenerPosition(Vector3) override {}
    void Update() override {}
};

AudioLibrary* g_current = nullptr;

}  // namespace

AudioLibrary::~AudioLibrary() {
    // Destroying a library that is not current leaves the current one in place.
    if (g_current == this) g_current = nullptr;
}

AudioLibrary& AudioLibrary::Current() {
    // Built on the first call and kept for the rest of the process, so the reference returned does
    // not dangle.
    static SilentAudioLibrary silent;
    return g_current ? *g_current : silent;
}

void AudioLibrary::SetCurrent(AudioLibrary* library) { g_current = library; }

}  // namespace engine
