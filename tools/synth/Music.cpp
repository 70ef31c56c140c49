/*
 * Mixes a score into two channels exactly one loop long and returns them interleaved. RenderScore
 * renders the notes and then the hits, pans them into the mix bus, and copies a share of the notes
 * that ask for echo to a second bus. AddEcho folds that bus back in before the peak is measured,
 * so the final gain accounts for the repeats too.
 */
#include "tools/synth/Music.h"

#include "tools/synth/Dsp.h"
#include "tools/synth/Instruments.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

struct Bus {
    std::vector<float> left, right;
    explicit Bus(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}

    // Adds wrapped around the end, so what rings past the last beat sounds over the first.
    void Add(const std::vector<float>& mono, std::size_t startFrame, float gain, float pan) {
        // Equal-power panning: -1 to 1 becomes 0 to 90 degrees, and the factor sqrt(2) makes the
        // centre neutral. Pan 0 gives 1.0 on both sides; pan -1 gives about 1.41 left and 0 right.
        float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * Pi / 4.0f;
        float l = gain * std::cos(angle) * std::sqrt(2.0f), r = gain * std::sin(angle) * std::sqrt(2.0f);
        std::size_t frames = left.size();
        for (std::size_t i = 0; i < mono.size(); ++i) {
            std::size_t at = (startFrame + i) % frames;
            left[at] += mono[i] * l;
            right[at] += mono[i] * r;
        }
    }
};

float SwungBeat(float beat, float swing) {
    float whole = std::floor(beat);
    // Only beats within 0.001 of a half are delayed: with a swing of 0.16, 1.5 becomes 1.66 while
    // 1.25 stays.
    return std::fabs(beat - whole - 0.5f) < 1e-3f ? beat + swing : beat;
}

// A ping-pong echo over the loop: each repeat lands on the other side, quieter, wrapping like the notes.
void AddEcho(const Bus& send, Bus& mix, std::size_t delayFrames) {
    std::size_t frames = mix.left.size();
    if (delayFrames == 0 || delayFrames >= frames) return;
    float gain = 0.45f;
    for (int repeat = 1; repeat <= 4; ++repeat, gain *= 0.5f) {
        std::size_t offset = (delayFrames * static_cast<std::size_t>(repeat)) % frames;
        bool swap = repeat % 2 == 1;
        for (std::size_t i = 0; i < frames; ++i) {
            // Adding frames first keeps the unsigned index from dropping below zero: i = 10,
            // offset = 100 and frames = 1000 read from 910.
            std::size_t from = (i + frames - offset) % frames;
            mix.left[i] += gain * (swap ? send.right[from] : send.left[from]);
            mix.right[i] += gain * (swap ? send.left[from] : send.right[from]);
        }
    }
}

}  // namespace

std::vector<float> RenderScore(const Score& score) {
    float secondsPerBeat = 60.0f / score.bpm;
    auto frames = static_cast<std::size_t>(SecondsToSamples(score.LengthSeconds()));
    Bus mix(frames), send(frames);
    auto frameOf = [&](float beat) {
        return static_cast<std::size_t>(SecondsToSamples(SwungBeat(beat, score.swingBeats) * secondsPerBeat)) % frames;
    };

    // The count runs on through notes and hits, so repeated plucks and noises differ, and
    // reordering the score changes their sound.
    std::uint32_t seed = 1;
    for (const Note& note : score.notes) {
        std::vector<float> samples =
            RenderNote(note.instrument, MidiToHz(static_cast<float>(note.midi)), note.lengthBeats * secondsPerBeat, seed++);
        mix.Add(samples, frameOf(note.startBeats), note.velocity, note.pan);
        if (note.echo > 0) send.Add(samples, frameOf(note.startBeats), note.velocity * note.echo, note.pan);
    }
    for (const Hit& hit : score.hits) {
        std::vector<float> samples = RenderHit(hit.drum, 0xD0000u + seed++);
        float pan = hit.drum == Drum::Hat ? 0.3f : (hit.drum == Drum::Shaker ? -0.3f : 0.0f);
        mix.Add(samples, frameOf(hit.startBeats), hit.velocity, pan);
    }
    AddEcho(send, mix, static_cast<std::size_t>(SecondsToSamples(score.echoBeats * secondsPerBeat)));

    float loudest = 0;
    for (std::size_t i = 0; i < frames; ++i) loudest = std::max({loudest, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    // A silent score keeps a gain of 0 instead of dividing by zero; a peak of 1.7 gives 0.5.
    float gain = loudest > 0 ? 0.85f / loudest : 0.0f;
    std::vector<float> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        out[i * 2] = mix.left[i] * gain;
        out[i * 2 + 1] = mix.right[i] * gain;
    }
    return out;
}

}  // namespace synth
