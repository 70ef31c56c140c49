#pragma once
// The names of the game's sounds and music tracks and the files behind them, read from editor data.
#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundEntry {
    std::string name{};
    std::filesystem::path file{};  ///< resolved against the asset directories
    float volume = 1.0f;         ///< 0 to 1
    bool loop = false;           ///< plays until stopped (or until its anchor is gone)
    bool spatial = false;        ///< pans and fades by distance to the listener when played with a position
    float minDistanceWorld = 4.0f;   ///< full volume up to this distance from the listener
    float maxDistanceWorld = 24.0f;  ///< silent from this distance on
};

struct MusicEntry {
    std::string name{};
    std::filesystem::path file{};
    float volume = 1.0f;  ///< multiplies the library's music volume
};

/// The manifest: `{"sounds": {"Dash": {"file": "audio/Dash.wav", "volume": 0.8, ...}}, "music": {...}}`.
/// File names are relative to the first of the asset directories that holds them.
class AudioManifest {
public:
    /// Reads and checks a manifest file; errors name the file, the JSON path and the fault.
    static Result<AudioManifest> Load(const std::filesystem::path& manifestFile,
                                      std::vector<std::filesystem::path> assetDirectories);
    /// The same from text; `sourceName` stands for the file in messages.
    static Result<AudioManifest> Parse(std::string_view jsonText, std::string sourceName,
                                       std::vector<std::filesystem::path> assetDirectories);

    const SoundEntry* FindSound(std::string_view name) const;
    const MusicEntry* FindMusic(std::string_view name) const;
    const std::vector<SoundEntry>& Sounds() const { return _sounds; }
    const std::vector<MusicEntry>& Music() const { return _music; }
    /// The manifest's file name, for messages.
    const std::string& SourceName() const { return _sourceName; }

    /// The path of an asset file: the first asset directory that holds it, or the first directory joined
    /// with it when none does (so the error names where it was expected). Absolute paths stay as they are.
    std::filesystem::path Resolve(const std::filesystem::path& file) const;

private:
    std::string _sourceName;
    std::vector<std::filesystem::path> _assetDirectories;
    std::vector<SoundEntry> _sounds;
    std::vector<MusicEntry> _music;
};

}  // namespace engine
