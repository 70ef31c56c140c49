#include "engine/audio/OpenAudioLibrary.h"

#include "engine/audio/NullAudioLibrary.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <optional>

namespace engine {

namespace {
/// The silent library; it keeps what it is asked to play only where a test reads it back.
std::unique_ptr<AudioLibrary> Silent(const AudioSettings& settings, std::optional<AudioManifest> manifest) {
    auto library = std::make_unique<NullAudioLibrary>(std::move(manifest));
    library->SetRecording(settings.recordCalls);
    return library;
}
}  // namespace

Result<std::unique_ptr<AudioLibrary>> OpenAudioLibrary(const AudioSettings& settings) {
    std::error_code ignored;
    if (!std::filesystem::exists(settings.manifestFile, ignored)) {
        // Data with no sounds (a test level's) is no fault: say so and play silent.
        Log::Info("{}: no audio manifest; playing without sound", settings.manifestFile.generic_string());
        return Silent(settings, std::nullopt);
    }
    Result<AudioManifest> manifest = AudioManifest::Load(settings.manifestFile, settings.assetDirectories);
    if (!manifest) return Error{manifest.ErrorMessage()};
    if (settings.headless) return Silent(settings, std::move(*manifest));

    // Kept for the fallback: opening moves the manifest into the library.
    AudioManifest copy = *manifest;
    Result<std::unique_ptr<SdlAudioLibrary>> sdl = SdlAudioLibrary::Open(std::move(*manifest), settings.sdl);
    if (sdl) return std::unique_ptr<AudioLibrary>(std::move(*sdl));
    Log::Warning("{}; playing without sound", sdl.ErrorMessage());
    return Silent(settings, std::move(copy));
}

}  // namespace engine
