/*
 * Renders the whole set of sounds in memory, then writes it to disk. RenderAll starts one task per
 * track, renders the effects on the calling thread meanwhile, and collects the tracks last, so
 * effects come first in the list. WriteAll makes the folders before rendering and stops at the
 * first file that fails.
 */
#include "tools/synth/Synth.h"

#include "tools/synth/Dsp.h"
#include "tools/synth/Sounds.h"
#include "tools/synth/Tracks.h"
#include "tools/synth/Wav.h"

#include <algorithm>
#include <future>

namespace synth {

namespace {

// One-shots end on a short fade, so a sound cut at its last sample never clicks.
void FadeTail(std::vector<float>& samples) {
    std::size_t fade = std::min<std::size_t>(samples.size(), static_cast<std::size_t>(SecondsToSamples(0.006f)));
    // Counts back from the end, so the last sample is multiplied by 0.
    for (std::size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace

std::vector<RenderedFile> RenderAll() {
    // The tracks are independent and deterministic each, so they render side by side.
    std::vector<std::future<RenderedFile>> tracks;
    for (const Style& style : TrackStyles()) {
        // The reference stays valid while the task runs, because TrackStyles returns a static
        // vector.
        tracks.push_back(std::async(std::launch::async, [&style] {
            return RenderedFile{"music/" + style.name + ".wav", RenderScore(Compose(style)), 2};
        }));
    }
    std::vector<RenderedFile> files;
    for (const SoundRecipe& recipe : SoundRecipes()) {
        std::vector<float> samples = recipe.render();
        Normalise(samples, 0.9f);
        // Loops skip the fade, which would leave a dip at the seam.
        if (!recipe.loop) FadeTail(samples);
        files.push_back({std::string(recipe.name) + ".wav", std::move(samples), 1});
    }
    // get waits for the task and rethrows an exception it ended with.
    for (auto& track : tracks) files.push_back(track.get());
    return files;
}

bool WriteAll(const std::filesystem::path& outputDirectory, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(outputDirectory / "music", ec);
    if (ec) {
        error = (outputDirectory / "music").generic_string() + ": cannot create: " + ec.message();
        return false;
    }
    for (const RenderedFile& file : RenderAll()) {
        if (!WriteWav(outputDirectory / file.relativePath, file.samples, file.channelCount, SampleRate, error))
            return false;
    }
    return true;
}

}  // namespace synth
