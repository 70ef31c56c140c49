#pragma once
// Everything the game hears, rendered to WAV files.
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

struct RenderedFile {
    std::filesystem::path relativePath;  ///< e.g. "Dash.wav" or "music/BusyBugs.wav"
    std::vector<float> samples;          ///< interleaved
    int channelCount = 1;
};

/// Renders every sound (mono) and music track (stereo).
std::vector<RenderedFile> RenderAll();

/// Renders and writes into `outputDirectory`; false with `error` naming the file that failed.
bool WriteAll(const std::filesystem::path& outputDirectory, std::string& error);

}  // namespace synth
