#include "engine/audio/OpenAudioLibrary.h"

#include "engine/audio/NullAudioLibrary.h"
#include "engine/core/Log.h"

namespace engine {

Result<std::unique_ptr<AudioLibrary>> OpenAudioLibrary(const AudioSettings& settings) {
    using Opened = std::unique_ptr<AudioLibrary>;
    std::error_code ignored;
    if (!std::filesystem::exists(settings.manifestFile, ignored)) {
        // Data with no sounds (a test level's) is no fault: say so and play silent.
        Log::Info("{}: no audio manifest; playing without sound", settings.manifestFile.generic_string());
        return Opened(std::make_unique<NullAudioLibrary>());
    }
    Result<AudioManifest> manifest = AudioManifest::Load(settings.manifestFile, settings.assetDirectories);
    if (!manifest) return Error{manifest.ErrorMessage()};
    if (settings.headless) return Opened(std::make_unique<NullAudioLibrary>(std::move(*manifest)));

    // Kept for the fallback: opening moves the manifest into the library.
    AudioManifest copy = *manifest;
    Result<std::unique_ptr<SdlAudioLibrary>> sdl = SdlAudioLibrary::Open(std::move(*manifest), settings.sdl);
    if (sdl) return Opened(std::move(*sdl));
    Log::Warning("{}; playing without sound", sdl.ErrorMessage());
    return Opened(std::make_unique<NullAudioLibrary>(std::move(copy)));
}

}  // namespace engine
