/*
 * Renders single notes and drum hits into mono buffers, sample by sample, as an oscillator, string
 * or noise value shaped by an envelope. RenderNote and RenderHit choose the recipe, and nothing is
 * shared between calls, so equal arguments give equal sound. Note buffers run past the requested
 * duration to hold the release. Filters and running phases carry state from one sample to the
 * next, so the loops must go forward in time.
 */
#include "tools/synth/Instruments.h"

#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// At least one sample comes back, even for a zero or negative length; 0.35 s gives 15435.
std::vector<float> Buffer(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::max(1, SecondsToSamples(seconds))), 0.0f);
}
float Time(std::size_t i) { return static_cast<float>(i) / SampleRate; }

std::vector<float> BassNote(float hz, float duration) {
    // The extra 0.1 s outlasts the 0.08 s release below, so the note is silent before the buffer
    // ends.
    std::vector<float> out = Buffer(duration + 0.1f);
    OnePole tone;
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        phase += TwoPi * hz / SampleRate;
        float saw = BandLimited(phase, hz, 8, false);
        // The cutoff falls from 2100 Hz towards 300 Hz; after 0.07 s it is 300 + 1800 / e, about
        // 962 Hz.
        float bright = 300.0f + 1800.0f * std::exp(-t / 0.07f);
        out[i] = (tone.LowPass(saw, bright) * 0.8f + 0.5f * std::sin(phase)) * Adsr(t, 0.006f, 0.15f, 0.65f, duration, 0.08f);
    }
    return out;
}

// Karplus-Strong: a burst of noise in a delay line that loses its highs on every pass.
std::vector<float> PluckedNote(float hz, float duration, float ringSeconds, std::uint32_t seed) {
    std::vector<float> out = Buffer(duration + ringSeconds);
    Rng rng(seed);
    // One cycle in samples, which sets the pitch: 441 Hz gives 100. The floor of 2 keeps the line
    // from being empty.
    int period = std::max(2, static_cast<int>(std::lround(SampleRate / hz)));
    std::vector<float> line(static_cast<std::size_t>(period));
    OnePole soften;
    // A darker burst for low notes: a bright attack on a bass string sounds like a click, not a pluck.
    float burstCutoffHz = std::min(5000.0f, hz * 8.0f);
    for (float& s : line) s = soften.LowPass(rng.Signed(), burstCutoffHz);
    // The loss per pass that makes the string fade by 60 dB over ringSeconds.
    float loss = std::pow(0.001f, static_cast<float>(period) / (ringSeconds * SampleRate));
    float previous = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::size_t k = i % static_cast<std::size_t>(period);
        float current = line[k];
        // Averaging neighbours cancels fast wiggles and keeps slow ones, and slot k is heard again
        // one period later. A period of 100 with 0.6 s of ring gives a loss of about 0.974.
        line[k] = loss * 0.5f * (current + previous);
        previous = current;
        float t = Time(i);
        float damp = t > duration ? std::exp(-(t - duration) / 0.05f) : 1.0f;
        // The line starts at full amplitude; a 2 ms ramp keeps that first step from clicking.
        out[i] = current * damp * std::min(1.0f, t / 0.002f);
    }
    return out;
}

// Two-operator FM: `ratio` sets the colour, the index falls away so the attack is brighter than the tail.
std::vector<float> FmNote(float hz, float duration, float ratio, float index, float decaySeconds, float tail) {
    std::vector<float> out = Buffer(duration + tail);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        float modulation = index * std::exp(-t / (decaySeconds * 0.4f)) * std::sin(TwoPi * hz * ratio * t);
        float env = Percussive(t, 0.003f, decaySeconds);
        // At the end of the buffer this extra fade has reached e^(-1 / 0.3), about 0.036.
        if (t > duration) env *= std::exp(-(t - duration) / (tail * 0.3f));
        out[i] = std::sin(TwoPi * hz * t + modulation) * env;
    }
    return out;
}

std::vector<float> SquareNote(float hz, float duration) {
    std::vector<float> out = Buffer(duration + 0.08f);
    OnePole soften;
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        float vibrato = t > 0.15f ? 1.0f + 0.004f * std::sin(TwoPi * 5.5f * t) : 1.0f;
        // The frequency moves, so the phase is summed step by step; using hz * vibrato * t instead
        // would swing further and further as t grows.
        phase += TwoPi * hz * vibrato / SampleRate;
        out[i] = soften.LowPass(BandLimited(phase, hz, 9, true), 3200.0f) * Adsr(t, 0.01f, 0.1f, 0.7f, duration, 0.06f);
    }
    return out;
}

std::vector<float> PadNote(float hz, float duration) {
    std::vector<float> out = Buffer(duration + 0.7f);
    OnePole warm;
    const float detune[] = {0.996f, 1.0f, 1.004f};
    float phases[3] = {0, 1.0f, 2.0f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        float sum = 0;
        for (int v = 0; v < 3; ++v) {
            phases[v] += TwoPi * hz * detune[v] / SampleRate;
            sum += BandLimited(phases[v], hz, 6, false);
        }
        // A note shorter than the 0.45 s attack is released from the level it reached: 0.225 s
        // gets to 0.5.
        out[i] = warm.LowPass(sum * 0.4f, 900.0f) * Adsr(t, 0.45f, 0.3f, 0.8f, duration, 0.6f);
    }
    return out;
}

std::vector<float> Noise(float seconds, std::uint32_t seed) {
    std::vector<float> out = Buffer(seconds);
    Rng rng(seed);
    for (float& s : out) s = rng.Signed();
    return out;
}

}  // namespace

std::vector<float> RenderNote(Instrument instrument, float hz, float duration, std::uint32_t seed) {
    switch (instrument) {
        case Instrument::Bass: return BassNote(hz, duration);
        case Instrument::Pluck: return PluckedNote(hz, duration, 0.6f, seed);
        case Instrument::Pizzicato: return PluckedNote(hz, duration, 0.25f, seed);
        // Whole-number ratios keep the FM sidebands on multiples of hz, so the bell and the
        // marimba both stay harmonic.
        case Instrument::Bell: return FmNote(hz, duration, 2.0f, 1.8f, 0.7f, 0.4f);
        case Instrument::Marimba: return FmNote(hz, duration, 4.0f, 1.2f, 0.22f, 0.15f);
        case Instrument::Square: return SquareNote(hz, duration);
        case Instrument::Pad: return PadNote(hz, duration);
    }
    // Reached only by a value outside the enum; the empty result adds nothing to a mix.
    return {};
}

std::vector<float> RenderHit(Drum drum, std::uint32_t seed) {
    std::vector<float> out;
    switch (drum) {
        case Drum::Kick: {
            out = Buffer(0.35f);
            float phase = 0;
            for (std::size_t i = 0; i < out.size(); ++i) {
                float t = Time(i);
                // The pitch drops from 155 Hz towards 45 Hz, so the phase is summed rather than
                // taken from t.
                phase += TwoPi * (45.0f + 110.0f * std::exp(-t / 0.035f)) / SampleRate;
                out[i] = std::sin(phase) * Percussive(t, 0.001f, 0.14f);
            }
            break;
        }
        case Drum::Snare: {
            out = Noise(0.25f, seed);
            OnePole body;
            for (std::size_t i = 0; i < out.size(); ++i) {
                float t = Time(i);
                // The noise is shaped in place: out[i] is read before it is overwritten.
                out[i] = 0.55f * body.HighPass(out[i], 1200.0f) * Percussive(t, 0.001f, 0.07f) +
                         0.45f * std::sin(TwoPi * 190.0f * t) * Percussive(t, 0.001f, 0.04f);
            }
            break;
        }
        case Drum::Hat:
        case Drum::Shaker: {
            bool hat = drum == Drum::Hat;
            out = Noise(hat ? 0.12f : 0.14f, seed);
            OnePole a, b;
            BandPass band;
            for (std::size_t i = 0; i < out.size(); ++i) {
                float t = Time(i);
                // Two high-passes in a row cut the lows more steeply than one. The shaker's 5000
                // Hz lies under BandPass's limit of 44100 / 6 = 7350 Hz.
                float x = hat ? b.HighPass(a.HighPass(out[i], 6000.0f), 6000.0f) : band.Process(out[i], 5000.0f, 1.5f);
                float env = hat ? Percussive(t, 0.0005f, 0.025f) : Adsr(t, 0.015f, 0.03f, 0.3f, 0.05f, 0.06f);
                out[i] = x * env * (hat ? 1.4f : 0.8f);
            }
            break;
        }
        case Drum::Block: {
            out = Buffer(0.12f);
            for (std::size_t i = 0; i < out.size(); ++i) {
                float t = Time(i);
                out[i] = (std::sin(TwoPi * 820.0f * t) + 0.4f * std::sin(TwoPi * 1930.0f * t)) * Percussive(t, 0.0005f, 0.025f);
            }
            break;
        }
    }
    return out;
}

}  // namespace synth
