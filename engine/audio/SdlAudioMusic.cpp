// The main-music half of the SDL audio library.
#include "engine/audio/SdlAudioLibrary.h"

#include "engine/core/Log.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

// An unknown track leaves the current music playing. The key prefix keeps its report apart from
// that of a sound with the same name.
void SdlAudioLibrary::PlayMusic(std::string_view name) {
    const MusicEntry* entry = _manifest.FindMusic(name);
    if (!entry) {
        if (_ReportOnce("music:" + std::string(name)))
            Log::Error("audio: unknown music track \"{}\" (not listed in {})", name, _manifest.SourceName());
        return;
    }
    _StartMusic(entry->name, _manifest.Resolve(entry->file), entry->volume);
}

// With no manifest entry to give a volume, the track plays at the music volume alone.
void SdlAudioLibrary::PlayMusicAsset(const std::filesystem::path& file) {
    _StartMusic(file.generic_string(), _manifest.Resolve(file), 1.0f);
}

void SdlAudioLibrary::_StartMusic(const std::string& key, const std::filesystem::path& file, float trackVolume) {
    // Reloading a level asks for its track again; restarting it would be a jolt, so it plays on.
    if (key == _musicKey && Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT) return;

    auto loaded = std::find_if(_loadedMusic.begin(), _loadedMusic.end(),
                               [&](const LoadedMusic& m) { return m.key == key; });
    // Each track is loaded once and kept under its key until the library is destroyed. Loading
    // comes before the halt below, so a failed load does not interrupt the current music.
    if (loaded == _loadedMusic.end()) {
        Mix_Music* music = Mix_LoadMUS(file.string().c_str());
        if (!music) {
            if (_ReportOnce("music-file:" + key))
                Log::Error("audio: cannot load music \"{}\" from {}: {}", key, file.generic_string(), Mix_GetError());
            return;
        }
        _loadedMusic.push_back({key, music});
        loaded = std::prev(_loadedMusic.end());
    }

    // Halting first also ends a running fade-out, which Mix_PlayMusic would otherwise wait for.
    Mix_HaltMusic();
    _trackVolume = trackVolume;
    // Set before playback starts, so the new track does not begin at the previous one's level.
    _ApplyMusicVolume();
    if (Mix_PlayMusic(loaded->music, -1) != 0) {
        Log::Error("audio: cannot play music \"{}\" from {}: {}", key, file.generic_string(), Mix_GetError());
        _musicKey.clear();
        return;
    }
    _musicKey = key;
}

// A music volume of 0.5 and a track volume of 0.8 give 0.4 of 128, rounded to 51.
void SdlAudioLibrary::_ApplyMusicVolume() {
    float volume = std::clamp(_musicVolume * _trackVolume, 0.0f, 1.0f);
    Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlAudioLibrary::SetMusicVolume(float volume01) {
    _musicVolume = std::clamp(volume01, 0.0f, 1.0f);
    _ApplyMusicVolume();
}

// The key is kept during the fade, so asking for the same track again starts it afresh through the
// fading check in _StartMusic.
void SdlAudioLibrary::FadeOutMusic(float durationSeconds) {
    if (!Mix_PlayingMusic()) return;
    if (durationSeconds <= 0) {
        StopMusic();
        return;
    }
    // SDL_mixer counts the fade in wall-clock milliseconds on its own thread.
    Mix_FadeOutMusic(static_cast<int>(std::lround(durationSeconds * 1000.0f)));
}

void SdlAudioLibrary::StopMusic() {
    Mix_HaltMusic();
    _musicKey.clear();
}

// A fade that runs out does not clear the key, so the mixer decides whether there is a current
// track.
std::string SdlAudioLibrary::CurrentMusic() const { return Mix_PlayingMusic() ? _musicKey : std::string(); }

}  // namespace engine
