#pragma once
// Small building blocks of the synthesiser. Everything is deterministic: one seeded generator, no
// library distributions (their results differ between standard libraries).
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int SampleRate = 44100;
constexpr float Pi = 3.14159265358979f;
constexpr float TwoPi = 2.0f * Pi;

/// xorshift32: the same numbers on every machine.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    /// Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    /// Uniform in [-1, 1).
    float Signed() { return Unit() * 2.0f - 1.0f; }
    /// Uniform integer in [0, count).
    int Below(int count) { return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(count)); }

private:
    std::uint32_t _state;
};

inline float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }
inline int SecondsToSamples(float seconds) { return static_cast<int>(std::lround(seconds * SampleRate)); }

/// Attack, decay to a sustain level, release after `holdSeconds`; `t` in seconds from the note's start.
inline float Adsr(float t, float attack, float decay, float sustain, float holdSeconds, float release) {
    if (t < 0) return 0;
    float level;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1.0f - (1.0f - sustain) * ((t - attack) / decay);
    } else {
        level = sustain;
    }
    if (t > holdSeconds) {
        float held = Adsr(holdSeconds, attack, decay, sustain, holdSeconds + 1e9f, release);
        float r = (t - holdSeconds) / release;
        return r >= 1.0f ? 0.0f : held * (1.0f - r) * (1.0f - r);
    }
    return level;
}

/// Exponential decay with a short click-free attack.
inline float Percussive(float t, float attack, float decaySeconds) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decaySeconds);
}

/// One-pole low-pass; `cutoffHz` may change per sample.
class OnePole {
public:
    float LowPass(float x, float cutoffHz) {
        float a = 1.0f - std::exp(-TwoPi * cutoffHz / SampleRate);
        _y += a * (x - _y);
        return _y;
    }
    float HighPass(float x, float cutoffHz) { return x - LowPass(x, cutoffHz); }

private:
    float _y = 0;
};

/// State-variable band-pass (Chamberlin), stable for cutoffs below a sixth of the sample rate.
class BandPass {
public:
    float Process(float x, float cutoffHz, float q) {
        float f = 2.0f * std::sin(Pi * std::fmin(cutoffHz, SampleRate / 6.0f) / SampleRate);
        float damping = 1.0f / q;
        _low += f * _band;
        float high = x - _low - damping * _band;
        _band += f * high;
        return _band;
    }

private:
    float _low = 0, _band = 0;
};

/// Sum of harmonics up to the Nyquist limit: `oddOnly` gives a square-like tone, else saw-like.
inline float BandLimited(float phase, float hz, int maxHarmonics, bool oddOnly) {
    float sum = 0;
    for (int k = 1; k <= maxHarmonics; k += (oddOnly ? 2 : 1)) {
        if (hz * static_cast<float>(k) > SampleRate * 0.45f) break;
        sum += std::sin(phase * static_cast<float>(k)) / static_cast<float>(k);
    }
    return sum;
}

inline float SoftClip(float x) { return std::tanh(x); }

}  // namespace synth
