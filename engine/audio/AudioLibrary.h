#pragma once
// The audio library: sounds and music tracks by name, over a backend chosen at run time.
#include "engine/audio/AudioHandle.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Transform;

class AudioLibrary {
public:
    /// A library that is current stops being current when it goes.
    virtual ~AudioLibrary();

    // Sounds. An unknown name or a sound whose file failed to load logs an error (once per name) and
    // gives the empty handle; the game goes on without that sound.

    /// Plays without a position: never panned or faded by distance.
    virtual SoundHandle Play(std::string_view name) = 0;
    /// Plays attached to an object: the sound follows `anchor` and stops when the anchor's object is gone.
    virtual SoundHandle PlayAttached(std::string_view name, AudioAnchor anchor) = 0;
    /// Plays attached to a scene object's transform (see `AnchorOf`).
    SoundHandle PlayAttached(std::string_view name, Transform& transform);
    /// Plays at a fixed world position.
    virtual SoundHandle PlayAt(std::string_view name, Vector3 positionWorld) = 0;
    /// Stops at once, without fading, every playing sound of that name attached to the object `anchorKey`.
    virtual void Stop(std::string_view name, const void* anchorKey) = 0;
    /// Stops at once every playing sound of that name attached to `transform`.
    void Stop(std::string_view name, const Transform& transform);
    /// Stops one sound at once; an empty or finished handle does nothing.
    virtual void Stop(SoundHandle handle) = 0;
    virtual void StopAllSounds() = 0;
    /// Whether the handle still refers to a live sound: played, not finished, not stopped.
    virtual bool IsPlaying(SoundHandle handle) const = 0;

    // Music: one main track at a time, looping.

    /// Plays the manifest's track `name` as the main music. The same track already playing (and not
    /// fading out) goes on undisturbed.
    virtual void PlayMusic(std::string_view name) = 0;
    /// Plays a music file (relative to the asset directories) as the main music.
    virtual void PlayMusicAsset(const std::filesystem::path& file) = 0;
    /// 0 to 1 (clamped); applies to the playing track at once and to the tracks after it.
    virtual void SetMusicVolume(float volume01) = 0;
    virtual float MusicVolume() const = 0;
    /// Fades the main music out over `durationSeconds` (0 or less stops it at once).
    virtual void FadeOutMusic(float durationSeconds) = 0;
    virtual void StopMusic() = 0;
    /// The name (or file) of the main track while it plays, including while it fades out; empty otherwise.
    virtual std::string CurrentMusic() const = 0;

    // Frame upkeep.

    /// Where the player hears from. Until it is first set, positioned sounds play unpanned at full volume.
    virtual void SetListenerPosition(Vector3 positionWorld) = 0;
    /// Once per frame: attached sounds follow their objects, finished sounds are released.
    virtual void Update() = 0;

    /// The library the game's components play through. Never null: until one is set, a silent library that
    /// records nothing answers.
    static AudioLibrary& Current();
    /// Makes `library` current (null restores the silent one). The caller keeps ownership.
    static void SetCurrent(AudioLibrary* library);
};

}  // namespace engine
