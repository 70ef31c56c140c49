#pragma once
// The audio library over SDL_mixer: one mixer channel per playing sound, one streamed main music track.
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioManifest.h"
#include "engine/core/Result.h"

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct SdlAudioOptions {
    int frequencyHz = 44100;
    int channelCount = 32;        ///< sounds that can play at once; a play beyond that is dropped
    int bufferSampleCount = 1024;
};

class SdlAudioLibrary final : public AudioLibrary {
public:
    /// Opens the audio device and loads every sound of the manifest. A sound whose file is missing or
    /// unreadable logs an error naming the file and stays silent; failing to open the device is an error.
    /// One library may be open at a time.
    static Result<std::unique_ptr<SdlAudioLibrary>> Open(AudioManifest manifest, const SdlAudioOptions& options = {});
    ~SdlAudioLibrary() override;
    SdlAudioLibrary(const SdlAudioLibrary&) = delete;
    SdlAudioLibrary& operator=(const SdlAudioLibrary&) = delete;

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
    std::string CurrentMusic() const override;

    void SetListenerPosition(Vector3 positionWorld) override;
    void Update() override;

    const AudioManifest& Manifest() const { return _manifest; }

private:
    struct Voice {
        std::uint32_t id = 0;  ///< 0: the channel is free
        const SoundEntry* entry = nullptr;
        AudioAnchor anchor{};
        bool positioned = false;
        Vector3 positionWorld{0, 0, 0};
    };
    struct LoadedMusic {
        std::string key;  ///< track name or file
        Mix_Music* music = nullptr;
    };

    explicit SdlAudioLibrary(AudioManifest manifest);
    void _LoadSounds();
    int _FindSound(std::string_view name);
    SoundHandle _Start(std::string_view name, AudioAnchor anchor, const Vector3* positionWorld);
    void _ApplyMix(int channel);
    void _Release(int channel);
    int _ChannelOf(SoundHandle handle) const;
    void _StartMusic(const std::string& key, const std::filesystem::path& file, float trackVolume);
    void _ApplyMusicVolume();
    bool _ReportOnce(const std::string& key);

    AudioManifest _manifest;
    std::vector<Mix_Chunk*> _chunks;  ///< one per manifest sound, null when it failed to load
    std::vector<Voice> _voices;       ///< one per mixer channel
    std::vector<LoadedMusic> _loadedMusic;
    std::vector<std::string> _reported;
    std::uint32_t _nextId = 1;
    bool _hasListener = false;
    Vector3 _listener{0, 0, 0};
    float _musicVolume = 1.0f;
    float _trackVolume = 1.0f;
    std::string _musicKey;
    bool _audioSubsystem = false;
    bool _mixerOpen = false;
};

}  // namespace engine
