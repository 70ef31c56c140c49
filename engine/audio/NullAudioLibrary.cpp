/*
 * Tracks which sounds would be playing without producing any. The three play methods lead to
 * _Start, which checks the name, issues a handle and adds the sound to the live list; the stop
 * methods and Update take sounds off it, and IsPlaying searches it. Music is just the name of the
 * current track. Each request also passes through _Record, which drops it unless recording is on.
 */
#include "engine/audio/NullAudioLibrary.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
// Sounds started in one frame, with the loops: a trap line or a ring that closes across a crowd starts one
// for each creature it takes, hundreds in a swarm.
constexpr size_t kLiveSoundsAtFirst = 512;
}  // namespace

NullAudioLibrary::NullAudioLibrary(std::optional<AudioManifest> manifest) : _manifest(std::move(manifest)) {
    // A starting size, not a limit: past it the vector grows.
    _live.reserve(kLiveSoundsAtFirst);
}

// Without a manifest `loop` stays false, so every sound started ends at the next Update.
bool NullAudioLibrary::_Knows(std::string_view name, bool& loop) {
    loop = false;
    if (!_manifest) return true;
    if (const SoundEntry* entry = _manifest->FindSound(name)) {
        loop = entry->loop;
        return true;
    }
    // PlayMusic shares this list, so a name logged by one is not logged again by the other.
    if (std::find(_reportedNames.begin(), _reportedNames.end(), name) == _reportedNames.end()) {
        _reportedNames.emplace_back(name);
        Log::Error("audio: unknown sound \"{}\" (not listed in {})", name, _manifest->SourceName());
    }
    return false;
}

void NullAudioLibrary::_Record(AudioCall call) {
    if (_recording) _calls.push_back(std::move(call));
}

// An unknown name starts nothing and returns the default handle, but the request is still
// recorded.
SoundHandle NullAudioLibrary::_Start(AudioCall call, AudioAnchor anchor) {
    bool loop = false;
    if (_Knows(call.name, loop)) {
        // Set before recording, so the recorded call carries the same handle the caller gets.
        call.handle = SoundHandle{_nextId++};
        _live.push_back({call.handle, call.name, loop, std::move(anchor)});
    }
    // Taken out first because the next line moves `call` away.
    SoundHandle handle = call.handle;
    _Record(std::move(call));
    return handle;
}

SoundHandle NullAudioLibrary::Play(std::string_view name) {
    return _Start({.kind = AudioCallKind::Play, .name = std::string(name)}, {});
}

SoundHandle NullAudioLibrary::PlayAttached(std::string_view name, AudioAnchor anchor) {
    AudioCall call{.kind = AudioCallKind::PlayAttached, .name = std::string(name), .anchor = anchor.key};
    // An anchor with no position function is treated like one whose object is gone.
    std::optional<Vector3> position = anchor.position ? anchor.position() : std::nullopt;
    if (position) call.position = *position;
    // An object that is already gone takes its sound with it at once, as the real backend does.
    if (!position) {
        // Returns before the manifest check, so an unknown name is not logged on this path.
        _Record(std::move(call));
        return {};
    }
    return _Start(std::move(call), std::move(anchor));
}

SoundHandle NullAudioLibrary::PlayAt(std::string_view name, Vector3 positionWorld) {
    return _Start({.kind = AudioCallKind::PlayAt, .name = std::string(name), .position = positionWorld}, {});
}

void NullAudioLibrary::Stop(std::string_view name, const void* anchorKey) {
    _Record({.kind = AudioCallKind::StopByAnchor, .name = std::string(name), .anchor = anchorKey});
    // Name and key must both match, and every match ends, not just the first.
    std::erase_if(_live, [&](const LiveSound& s) { return s.name == name && s.anchor.key == anchorKey; });
}

// EndSound comes through here too, so it is recorded as a StopHandle call.
void NullAudioLibrary::Stop(SoundHandle handle) {
    _Record({.kind = AudioCallKind::StopHandle, .handle = handle});
    std::erase_if(_live, [&](const LiveSound& s) { return s.handle == handle; });
}

void NullAudioLibrary::StopAllSounds() {
    _Record({.kind = AudioCallKind::StopAllSounds});
    _live.clear();
}

bool NullAudioLibrary::IsPlaying(SoundHandle handle) const {
    if (!handle) return false;
    return std::any_of(_live.begin(), _live.end(), [&](const LiveSound& s) { return s.handle == handle; });
}

void NullAudioLibrary::PlayMusic(std::string_view name) {
    // Recorded before the name check, so refused tracks show up as well; a refused track leaves
    // the current music as it was.
    _Record({.kind = AudioCallKind::PlayMusic, .name = std::string(name)});
    if (_manifest && !_manifest->FindMusic(name)) {
        if (std::find(_reportedNames.begin(), _reportedNames.end(), name) == _reportedNames.end()) {
            _reportedNames.emplace_back(name);
            Log::Error("audio: unknown music track \"{}\" (not listed in {})", name, _manifest->SourceName());
        }
        return;
    }
    _music = name;
}

void NullAudioLibrary::PlayMusicAsset(const std::filesystem::path& file) {
    _Record({.kind = AudioCallKind::PlayMusicAsset, .name = file.generic_string()});
    // The file is not checked against the manifest, and CurrentMusic then reports this path in
    // place of a track name.
    _music = file.generic_string();
}

void NullAudioLibrary::SetMusicVolume(float volume01) {
    // Clamped before recording, so a request for 1.5 is recorded as 1.
    _musicVolume = std::clamp(volume01, 0.0f, 1.0f);
    _Record({.kind = AudioCallKind::SetMusicVolume, .value = _musicVolume});
}

void NullAudioLibrary::FadeOutMusic(float durationSeconds) {
    _Record({.kind = AudioCallKind::FadeOutMusic, .value = durationSeconds});
    // Nothing plays, so the fade is over at once; the call is what tests look at.
    _music.clear();
}

void NullAudioLibrary::StopMusic() {
    _Record({.kind = AudioCallKind::StopMusic});
    _music.clear();
}

void NullAudioLibrary::Update() {
    std::erase_if(_live, [](const LiveSound& s) {
        // Decides only for loops, as one-shots go either way. The position function runs while the
        // list is being filtered, so it must not start or stop sounds here.
        if (s.anchor.position && !s.anchor.position()) return true;
        return !s.loop;
    });
}

// Returns copies, which stay valid after ClearCalls.
std::vector<AudioCall> NullAudioLibrary::CallsOf(AudioCallKind kind) const {
    std::vector<AudioCall> out;
    for (const AudioCall& call : _calls)
        if (call.kind == kind) out.push_back(call);
    return out;
}

int NullAudioLibrary::Count(AudioCallKind kind, std::string_view name) const {
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(), [&](const AudioCall& c) {
        // An empty name matches every call of the kind: after recording plays of "Dash" and "Hit",
        // Count(Play) is 2 and Count(Play, "Dash") is 1.
        return c.kind == kind && (name.empty() || c.name == name);
    }));
}

}  // namespace engine
