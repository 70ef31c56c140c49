#pragma once
// The silent backend for headless runs, for players whose audio device will not open, and for tests: plays
// nothing and keeps the handle rules of the real one. Tests turn recording on to read what the game asked
// for; off (the default) it keeps no history, so hours of play cost no memory.
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioManifest.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AudioCallKind {
    Play,
    PlayAttached,
    PlayAt,
    StopByAnchor,
    StopHandle,
    StopAllSounds,
    PlayMusic,
    PlayMusicAsset,
    SetMusicVolume,
    FadeOutMusic,
    StopMusic,
};

struct AudioCall {
    AudioCallKind kind{};
    std::string name{};             ///< sound or track name, or music file
    Vector3 position{0, 0, 0};    ///< PlayAt: the position; PlayAttached: the anchor's position when played
    const void* anchor = nullptr; ///< PlayAttached and StopByAnchor
    float value = 0.0f;           ///< SetMusicVolume: the volume; FadeOutMusic: the duration in seconds
    SoundHandle handle{};           ///< what a play returned, or what StopHandle was given
};

class NullAudioLibrary final : public AudioLibrary {
public:
    /// Without a manifest every name is accepted and no sound loops. With one, names are checked as the
    /// real backend checks them and looping entries loop.
    explicit NullAudioLibrary(std::optional<AudioManifest> manifest = std::nullopt);

    // The transform overloads of the base stay visible beside the overrides.
    using AudioLibrary::PlayAttached;
    using AudioLibrary::Stop;

    SoundHandle Play(std::string_view name) override;
    SoundHandle PlayAttached(std::string_view name, AudioAnchor anchor) override;
    SoundHandle PlayAt(std::string_view name, Vector3 positionWorld) override;
    void Stop(std::string_view name, const void* anchorKey) override;
    void Stop(SoundHandle handle) override;
    void StopAllSounds() override;
    bool IsPlaying(SoundHandle handle) const override;

    void PlayMusic(std::string_view name) override;
    void PlayMusicAsset(const std::filesystem::path& file) override;
    void SetMusicVolume(float volume01) override;
    float MusicVolume() const override { return _musicVolume; }
    void FadeOutMusic(float durationSeconds) override;
    void StopMusic() override;
    std::string CurrentMusic() const override { return _music; }

    void SetListenerPosition(Vector3 positionWorld) override { _listener = positionWorld; }
    /// One-shot sounds last until the next update; looping ones until stopped or their anchor is gone.
    void Update() override;

    // For tests; calls are kept only while recording is on.
    const std::vector<AudioCall>& Calls() const { return _calls; }
    std::vector<AudioCall> CallsOf(AudioCallKind kind) const;
    /// Calls of that kind, for that name when one is given.
    int Count(AudioCallKind kind, std::string_view name = {}) const;
    void ClearCalls() { _calls.clear(); }
    /// On: every call from now on is kept for Calls() and Count(). Off by default.
    void SetRecording(bool recording) { _recording = recording; }
    bool IsRecording() const { return _recording; }
    /// Ends one sound as if it had played to its end.
    void EndSound(SoundHandle handle) { Stop(handle); }
    /// Sounds live right now.
    int LiveSoundCount() const { return static_cast<int>(_live.size()); }
    Vector3 ListenerPosition() const { return _listener; }

private:
    struct LiveSound {
        SoundHandle handle{};
        std::string name{};
        bool loop = false;
        AudioAnchor anchor{};
    };

    SoundHandle _Start(AudioCall call, AudioAnchor anchor);
    void _Record(AudioCall call);
    /// Null when the name is unknown to the manifest (the error is then logged once).
    bool _Knows(std::string_view name, bool& loop);

    std::optional<AudioManifest> _manifest;
    std::vector<LiveSound> _live;
    std::vector<AudioCall> _calls;
    std::vector<std::string> _reportedNames;
    std::uint32_t _nextId = 1;
    bool _recording = false;
    float _musicVolume = 1.0f;
    std::string _music;
    Vector3 _listener{0, 0, 0};
};

}  // namespace engine
