#pragma once
// 16-bit PCM WAV files.
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

/// Writes interleaved samples in [-1, 1] (clamped); false with `error` set when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& interleaved, int channelCount,
              int sampleRate, std::string& error);

/// The bytes such a file holds, for hashing in tests.
std::vector<unsigned char> EncodeWav(const std::vector<float>& interleaved, int channelCount, int sampleRate);

}  // namespace synth
