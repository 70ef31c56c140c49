/*
 * Picks the backend in order: a failed manifest gives a null library that accepts any name, a
 * headless run gives one that checks names, and otherwise SDL is tried first.
 */
#include "engine/audio/OpenAudioLibrary.h"

#include "engine/audio/NullAudioLibrary.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioLibrary> OpenAudioLibrary(const AudioSettings& settings) {
    Result<AudioManifest> manifest = AudioManifest::Load(settings.manifestFile, settings.assetDirectories);
    if (!manifest) {
        Log::Error("{}", manifest.ErrorMessage());
        return std::make_unique<NullAudioLibrary>();
    }
    if (settings.headless) return std::make_unique<NullAudioLibrary>(std::move(*manifest));

    // Kept for the fallback: opening moves the manifest into the library.
    AudioManifest copy = *manifest;
    Result<std::unique_ptr<SdlAudioLibrary>> sdl = SdlAudioLibrary::Open(std::move(*manifest), settings.sdl);
    // The move lets the pointer to the SDL library convert to the base type being returned.
    if (sdl) return std::move(*sdl);
    Log::Warning("{}; playing without sound", sdl.ErrorMessage());
    return std::make_unique<NullAudioLibrary>(std::move(copy));
}

}  // namespace engine
