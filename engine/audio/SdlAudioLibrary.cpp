/*
 * Plays sounds on SDL_mixer channels, with the voice at index i describing what channel i plays. A
 * play finds its chunk by manifest index, takes a free channel and returns the new voice's id as
 * the handle. Update frees voices that have finished or lost their object, and mixes positioned
 * ones again as they or the listener move. Open sets a flag for each thing it starts, and the
 * destructor undoes only what is flagged.
 */
#include "engine/audio/SdlAudioLibrary.h"

#include "engine/audio/AudioSpatial.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Shared by the whole process because SDL_mixer's device and channels are global. Set once the
// device is open and cleared when the owning library closes it.
bool g_open = false;

// MIX_MAX_VOLUME is 128, so 0.5 gives 64 and anything above 1 stays at 128.
int ToMixerVolume(float volume01) {
    return static_cast<int>(std::lround(std::clamp(volume01, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioLibrary::SdlAudioLibrary(AudioManifest manifest) : _manifest(std::move(manifest)) {}

Result<std::unique_ptr<SdlAudioLibrary>> SdlAudioLibrary::Open(AudioManifest manifest,
                                                                const SdlAudioOptions& options) {
    if (g_open) return Error{"audio: an SDL audio library is already open"};
    // Created before any SDL call, so an early error return destroys it and undoes the steps done
    // so far. The constructor is private, which rules out make_unique.
    std::unique_ptr<SdlAudioLibrary> library(new SdlAudioLibrary(std::move(manifest)));
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return Error{fmt::format("audio: cannot start SDL audio: {}", SDL_GetError())};
        // Set only when this library started the subsystem; one that was already running is left
        // running.
        library->_audioSubsystem = true;
    }
    if (Mix_OpenAudio(options.frequencyHz, AUDIO_S16SYS, 2, options.bufferSampleCount) != 0)
        return Error{fmt::format("audio: cannot open the audio device: {}", Mix_GetError())};
    library->_mixerOpen = true;
    g_open = true;
    int channels = Mix_AllocateChannels(std::max(1, options.channelCount));
    // Sized by the count the mixer actually allocated, which keeps channel numbers valid as
    // indices.
    library->_voices.resize(static_cast<std::size_t>(channels));
    library->_LoadSounds();
    return library;
}

SdlAudioLibrary::~SdlAudioLibrary() {
    if (_mixerOpen) {
        // Playback halts before chunks and music are freed, since the mixer reads from them, and
        // the freeing comes before the mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (Mix_Chunk* chunk : _chunks)
            if (chunk) Mix_FreeChunk(chunk);
        for (LoadedMusic& loaded : _loadedMusic)
            if (loaded.music) Mix_FreeMusic(loaded.music);
        Mix_CloseAudio();
        g_open = false;
    }
    if (_audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioLibrary::_LoadSounds() {
    // Everything loads up front: the sounds are short, and a missing file shows at start, not mid-level.
    for (const SoundEntry& entry : _manifest.Sounds()) {
        std::filesystem::path file = _manifest.Resolve(entry.file);
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            Log::Error("audio: cannot load sound \"{}\" from {}: {}", entry.name, file.generic_string(),
                       Mix_GetError());
            _reported.push_back(entry.name);
        }
        // A failed load is stored as null too, so that chunk indices keep matching the manifest's
        // sound indices.
        _chunks.push_back(chunk);
    }
}

// True the first time a key is seen, false afterwards; callers log only on true.
bool SdlAudioLibrary::_ReportOnce(const std::string& key) {
    if (std::find(_reported.begin(), _reported.end(), key) != _reported.end()) return false;
    _reported.push_back(key);
    return true;
}

int SdlAudioLibrary::_FindSound(std::string_view name) {
    const SoundEntry* entry = _manifest.FindSound(name);
    if (!entry) {
        if (_ReportOnce(std::string(name)))
            Log::Error("audio: unknown sound \"{}\" (not listed in {})", name, _manifest.SourceName());
        return -1;
    }
    // The entry points into the manifest's sound array, so subtracting the start gives its index:
    // the third sound gives 2.
    return static_cast<int>(entry - _manifest.Sounds().data());
}

SoundHandle SdlAudioLibrary::_Start(std::string_view name, AudioAnchor anchor, const Vector3* positionWorld) {
    int index = _FindSound(name);
    if (index < 0 || !_chunks[static_cast<std::size_t>(index)]) return {};
    const SoundEntry& entry = _manifest.Sounds()[static_cast<std::size_t>(index)];

    // The voice points into the manifest held by this library, so the sound list must not change
    // while voices exist.
    Voice voice{.entry = &entry, .anchor = std::move(anchor)};
    if (voice.anchor.position) {
        std::optional<Vector3> position = voice.anchor.position();
        // The object is already gone: so is its sound.
        if (!position) return {};
        voice.positioned = true;
        voice.positionWorld = *position;
    } else if (positionWorld) {
        voice.positioned = true;
        voice.positionWorld = *positionWorld;
    }

    // The first -1 asks for any free channel; the last argument is the repeat count, -1 for
    // endless and 0 for a single pass.
    int channel = Mix_PlayChannel(-1, _chunks[static_cast<std::size_t>(index)], entry.loop ? -1 : 0);
    // Every channel busy: the sound is dropped, as a crowded mixer would drop it.
    if (channel < 0 || channel >= static_cast<int>(_voices.size())) return {};
    voice.id = _nextId++;
    // On wrap-around 0 is skipped, because it marks a free channel.
    if (_nextId == 0) _nextId = 1;
    // May replace a finished voice that Update has not released yet; its old handle then matches
    // nothing.
    _voices[static_cast<std::size_t>(channel)] = std::move(voice);
    // Needed for unpositioned sounds too: a channel keeps the volume set for the sound before.
    _ApplyMix(channel);
    return SoundHandle{_voices[static_cast<std::size_t>(channel)].id};
}

void SdlAudioLibrary::_ApplyMix(int channel) {
    const Voice& voice = _voices[static_cast<std::size_t>(channel)];
    SpatialMix mix;
    if (voice.positioned && _hasListener) mix = ComputeSpatialMix(*voice.entry, voice.positionWorld, _listener);
    Mix_Volume(channel, ToMixerVolume(voice.entry->volume * mix.gain));
    int left = 255, right = 255;
    PanToLevels(mix.pan, left, right);
    // Full levels on both sides remove the panning effect from the channel altogether.
    Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

void SdlAudioLibrary::_Release(int channel) { _voices[static_cast<std::size_t>(channel)] = Voice{}; }

int SdlAudioLibrary::_ChannelOf(SoundHandle handle) const {
    // Free voices have id 0, so an empty handle would otherwise match the first free channel.
    if (!handle) return -1;
    for (std::size_t channel = 0; channel < _voices.size(); ++channel)
        if (_voices[channel].id == handle.id) return static_cast<int>(channel);
    return -1;
}

SoundHandle SdlAudioLibrary::Play(std::string_view name) { return _Start(name, {}, nullptr); }

SoundHandle SdlAudioLibrary::PlayAttached(std::string_view name, AudioAnchor anchor) {
    return _Start(name, std::move(anchor), nullptr);
}

SoundHandle SdlAudioLibrary::PlayAt(std::string_view name, Vector3 positionWorld) {
    return _Start(name, {}, &positionWorld);
}

void SdlAudioLibrary::Stop(std::string_view name, const void* anchorKey) {
    for (std::size_t channel = 0; channel < _voices.size(); ++channel) {
        const Voice& voice = _voices[channel];
        // The id is tested first because a free voice has no entry to read a name from. The loop
        // goes on after a match, so every copy on that anchor stops.
        if (voice.id == 0 || voice.anchor.key != anchorKey || voice.entry->name != name) continue;
        Mix_HaltChannel(static_cast<int>(channel));
        _Release(static_cast<int>(channel));
    }
}

void SdlAudioLibrary::Stop(SoundHandle handle) {
    int channel = _ChannelOf(handle);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _Release(channel);
}

void SdlAudioLibrary::StopAllSounds() {
    Mix_HaltChannel(-1);
    for (std::size_t channel = 0; channel < _voices.size(); ++channel) _Release(static_cast<int>(channel));
}

bool SdlAudioLibrary::IsPlaying(SoundHandle handle) const {
    int channel = _ChannelOf(handle);
    // A finished voice keeps its id until the next Update, so the mixer is asked as well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

// Only stores the position; playing sounds take it up at the next Update.
void SdlAudioLibrary::SetListenerPosition(Vector3 positionWorld) {
    _listener = positionWorld;
    _hasListener = true;
}

void SdlAudioLibrary::Update() {
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        int channel = static_cast<int>(i);
        Voice& voice = _voices[i];
        if (voice.id == 0) continue;
        // Checked before the anchor, so a finished sound is released without asking for its
        // position.
        if (!Mix_Playing(channel)) {
            _Release(channel);
            continue;
        }
        if (voice.anchor.position) {
            std::optional<Vector3> position = voice.anchor.position();
            if (!position) {
                Mix_HaltChannel(channel);
                _Release(channel);
                continue;
            }
            voice.positionWorld = *position;
        }
        // Sounds at a fixed point are mixed again too, since the listener may have moved.
        if (voice.positioned) _ApplyMix(channel);
    }
}

}  // namespace engine
