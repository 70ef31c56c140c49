#pragma once
// Choosing the audio backend at run time: the same binary plays sound on a desktop and none headless.
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SdlAudioLibrary.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

struct AudioSettings {
    std::filesystem::path manifestFile = "data/audio.json";
    /// Searched in order for the manifest's files (e.g. the build's generated assets, then assets/).
    std::vector<std::filesystem::path> assetDirectories = {"assets"};
    bool headless = false;
    /// Tests: a null library, whichever way it comes, keeps every call for them to read.
    bool recordCalls = false;
    SdlAudioOptions sdl;
};

/// Loads the manifest and opens SDL_mixer, or the null library when headless. Fails only on a manifest
/// that will not load (the game's data is broken); a missing manifest (data with no sounds) says so and gives
/// a silent library, and a device that will not open logs a warning and gives the null library over the
/// manifest.
Result<std::unique_ptr<AudioLibrary>> OpenAudioLibrary(const AudioSettings& settings);

}  // namespace engine
