#include "engine/audio/OpenAudioLibrary.h"

#include "engine/audio/NullAudioLibrary.h"
#include "engine/core/Log.h"

#include <optional>

namespace engine {

namespace {
std::unique_ptr<AudioLibrary> Silent(const AudioSettings& settings, std::optional<AudioManifest> manifest) {
    auto library = std::make_unique<NullAudioLibrary>(std::move(manifest));
    library->SetRecording(settings.recordCalls);
    return library;
}
}  // namespace

std::unique_ptr<AudioLibrary> OpenAudioLibrary(const AudioSettings& settings) {
    Result<AudioManifest> manifest = AudioManifest::Load(settings.manifestFile, settings.assetDirectories);
    if (!manifest) {
        Log::Error("{}", manifest.ErrorMessage());
        return Silent(settings, std::nullopt);
    }
    if (settings.headless) return Silent(settings, std::move(*manifest));

    // Kept for the fallback: opening moves the manifest into the library.
    AudioManifest copy = *manifest;
    Result<std::unique_ptr<SdlAudioLibrary>> sdl = SdlAudioLibrary::Open(std::move(*manifest), settings.sdl);
    if (sdl) return std::move(*sdl);
    Log::Warning("{}; playing without sound", sdl.ErrorMessage());
    return Silent(settings, std::move(copy));
}

}  // namespace engine
