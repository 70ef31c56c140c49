// The generated sounds and music: deterministic, the right lengths, loops without seams, no clipping.
#include "tools/synth/Composer.h"
#include "tools/synth/Dsp.h"
#include "tools/synth/Sounds.h"
#include "tools/synth/Tracks.h"
#include "tools/synth/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The largest step between neighbouring samples of one channel, and the step across the loop point.
struct Steps {
    float largest = 0;
    // Largest over the channels, like the field above, so the two can be compared directly.
    float seam = 0;
};
// Takes interleaved samples and needs at least one frame. Neighbours in the vector belong to
// different channels, so each channel is walked by itself: for stereo {0, 0.5, 0.1, 0.4} the steps
// are 0.1 on the left and 0.1 on the right.
Steps MeasureSteps(const std::vector<float>& interleaved, int channels) {
    Steps steps;
    std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    for (int c = 0; c < channels; ++c) {
        for (std::size_t i = 1; i < frames; ++i)
            steps.largest = std::max(steps.largest, std::fabs(interleaved[i * channels + c] - interleaved[(i - 1) * channels + c]));
        // When a loop wraps, the last frame is followed by the first, so their difference is the
        // jump a listener would hear.
        steps.seam = std::max(steps.seam, std::fabs(interleaved[static_cast<std::size_t>(c)] -
                                                     interleaved[(frames - 1) * channels + c]));
    }
    return steps;
}

TEST(Synth, SoundsAreDeterministicShortAndTheSilkLoopHasNoSeam) {
    for (const synth::SoundRecipe& recipe : synth::SoundRecipes()) {
        SCOPED_TRACE(recipe.name);
        std::vector<float> first = recipe.render(), second = recipe.render();
        // Comparing the encoded bytes covers the encoder as well as the rendering.
        EXPECT_EQ(synth::EncodeWav(first, 1, synth::SampleRate), synth::EncodeWav(second, 1, synth::SampleRate));
        // Sounds are mono, so the vector's size is also the number of frames.
        float seconds = static_cast<float>(first.size()) / synth::SampleRate;
        EXPECT_GT(seconds, 0.05f);
        EXPECT_LT(seconds, 2.5f);
        // A one-shot never wraps, so its ends need not meet.
        if (recipe.loop) {
            Steps steps = MeasureSteps(first, 1);
            EXPECT_LE(steps.seam, steps.largest) << "the jump back to the start is no larger than any other step";
        }
    }
    EXPECT_EQ(synth::SoundRecipes().size(), 9u);
    // Pins the order of the recipes too, not just their number.
    EXPECT_STREQ(synth::SoundRecipes().front().name, "SpiderlLayingSilkloop");
}

TEST(Synth, TracksLastTwentyToFortySecondsAndLoopWithoutASeam) {
    const std::vector<synth::Style>& styles = synth::TrackStyles();
    ASSERT_EQ(styles.size(), 4u);
    // In the order of TrackStyles(). The size assertion above keeps names[i] within this array.
    const char* names[] = {"ArachnidMarch", "BusyBugs", "CreepyCrawlies", "TooManyLegs"};
    for (std::size_t i = 0; i < styles.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(styles[i].name, names[i]);
        synth::Score score = synth::Compose(styles[i]);
        EXPECT_GE(score.LengthSeconds(), 20.0f);
        EXPECT_LE(score.LengthSeconds(), 40.0f);
        EXPECT_FALSE(score.notes.empty());
        std::vector<float> samples = synth::RenderScore(score);
        // Two samples per frame, since tracks are rendered in interleaved stereo.
        EXPECT_EQ(samples.size(), 2u * static_cast<std::size_t>(synth::SecondsToSamples(score.LengthSeconds())));
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        // The peak has to land in a band: at most 0.9, which leaves headroom below full scale, and
        // above 0.5, so that a track is not too faint.
        EXPECT_LE(peak, 0.9f);
        EXPECT_GT(peak, 0.5f);
        Steps steps = MeasureSteps(samples, 2);
        EXPECT_LE(steps.seam, steps.largest);
    }
}

TEST(Synth, TheSameStyleComposesTheSameScore) {
    // Index 1 is BusyBugs, as the test above fixes.
    const synth::Style& style = synth::TrackStyles()[1];
    synth::Score a = synth::Compose(style), b = synth::Compose(style);
    // Both lists are indexed together below, so their lengths must match first.
    ASSERT_EQ(a.notes.size(), b.notes.size());
    for (std::size_t i = 0; i < a.notes.size(); ++i) {
        EXPECT_EQ(a.notes[i].midi, b.notes[i].midi);
        EXPECT_EQ(a.notes[i].startBeats, b.notes[i].startBeats);
    }
    // Every melody note sits on the style's scale.
    for (const synth::Note& note : a.notes) {
        // In C++ the remainder of a negative number is negative, so 12 is added before the second
        // remainder. A note one semitone below the root gives -1, then 11, then 11.
        int pitchClass = ((note.midi - style.rootMidi) % 12 + 12) % 12;
        EXPECT_NE(std::find(style.scale.begin(), style.scale.end(), pitchClass), style.scale.end()) << note.midi;
    }
}

TEST(Synth, ScaleDegreesWrapIntoOctaves) {
    // Seven degrees make an octave. Degree 7 is the root an octave up, 60 + 12 = 72. Degree -1 is
    // the last degree an octave down, 60 - 12 + 11 = 59, and -8 the same two octaves down, 60 - 24
    // + 11 = 47.
    const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11};
    EXPECT_EQ(synth::DegreeToMidi(60, major, 0), 60);
    EXPECT_EQ(synth::DegreeToMidi(60, major, 7), 72);
    EXPECT_EQ(synth::DegreeToMidi(60, major, -1), 59);
    EXPECT_EQ(synth::DegreeToMidi(60, major, -8), 47);
}

}  // namespace
