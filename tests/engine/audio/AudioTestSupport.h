#pragma once
// Tone files and manifests written into a fresh temporary folder, for tests that need real audio files.
#include "engine/audio/AudioManifest.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace audio_test {

// Builds a mono 16-bit PCM file in memory, then writes it in one go. At 0.05 s there are 2205
// frames, so 4410 bytes of samples.
inline void WriteToneWav(const std::filesystem::path& file, float seconds, float hz = 440.0f) {
    const int rate = 44100;
    auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<unsigned char> bytes;
    // Writes the low byte first, as WAV requires, whatever the host's byte order: 44100 is 0xAC44
    // and comes out as 44 AC 00 00.
    auto put = [&](std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    };
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: 36 header bytes plus the samples, 4446 for
    // 2205 frames.
    put(36 + frames * 2, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // In order: format chunk size, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // A peak of 8000 stays well inside the 16-bit range of 32767.
        auto sample = static_cast<std::int16_t>(std::lround(8000.0 * std::sin(6.283185307 * hz * i / rate)));
        put(static_cast<std::uint16_t>(sample), 2);
    }
    // The temporary stream closes at the end of this statement, so the data is flushed before the
    // function returns.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

/// A temporary folder with tones: "long.wav" (2 s), "short.wav" (0.05 s), "loop.wav" (0.1 s).
class ToneFolder {
public:
    ToneFolder() {
        // mkdtemp picks a name no other folder has, whatever else runs at the same time.
        std::string pattern = (std::filesystem::temp_directory_path() / "spider-audio-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        _path = pattern;
        WriteToneWav(_path / "long.wav", 2.0f);
        WriteToneWav(_path / "short.wav", 0.05f);
        WriteToneWav(_path / "loop.wav", 0.1f);
    }
    ~ToneFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

    engine::AudioManifest Manifest(const std::string& json) const {
        auto manifest = engine::AudioManifest::Parse(json, "test-audio.json", {_path});
        if (!manifest) throw std::runtime_error(manifest.ErrorMessage());
        return *manifest;
    }

    /// Tone, Blip, Loop and a Missing one; music Theme (the long tone) and Gone (no file).
    engine::AudioManifest StandardManifest() const {
        // Missing and Gone parse without complaint, since parsing does not look for the files.
        return Manifest(R"({
          "sounds": {
            "Tone": {"file": "long.wav"}, "Blip": {"file": "short.wav", "volume": 0.5},
            "Loop": {"file": "loop.wav", "loop": true, "spatial": true},
            "Missing": {"file": "nowhere.wav"}
          },
          "music": {"Theme": {"file": "long.wav", "volume": 0.5}, "Gone": {"file": "gone.wav"}}
        })");
    }

private:
    std::filesystem::path _path;
};

}  // namespace audio_test
