// The audio manifest: sounds and music by name, with their files and settings.
#include "FuzzSupport.h"
#include "engine/audio/AudioManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    auto manifest = engine::AudioManifest::Parse(fuzz::Text(bytes, size), "audio.json", {"assets"});
    if (manifest)
        for (const auto& sound : manifest->Sounds()) (void)manifest->Resolve(sound.file);
    return 0;
}
