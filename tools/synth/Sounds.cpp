#include "tools/synth/Sounds.h"

#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<std::size_t>(SecondsToSamples(seconds)), 0.0f); }

float Time(std::size_t i) { return static_cast<float>(i) / SampleRate; }

// Silk being drawn out: a soft breathy hiss with a faint glassy shimmer. Rendered a little longer than the
// loop and the overhang cross-faded onto the start, so the filters' state runs straight across the seam.
std::vector<float> SilkLoop() {
    const int loopLength = SecondsToSamples(2.0f);
    const int fadeLength = SecondsToSamples(0.25f);
    Rng rng(0x5111C);
    BandPass hiss, body;
    std::vector<float> raw(static_cast<std::size_t>(loopLength + fadeLength));
    for (std::size_t i = 0; i < raw.size(); ++i) {
        float t = Time(i);
        // Whole numbers of cycles in two seconds, so the tonal parts repeat exactly.
        float sway = 0.5f + 0.5f * std::sin(TwoPi * 1.5f * t);
        float flutter = 0.8f + 0.2f * std::sin(TwoPi * 7.0f * t);
        float noise = rng.Signed();
        float x = hiss.Process(noise, 3400.0f + 900.0f * sway, 3.0f) * 0.9f * flutter;
        x += body.Process(noise, 900.0f, 2.0f) * 0.25f;
        x += 0.05f * std::sin(TwoPi * 1760.0f * t + 0.6f * std::sin(TwoPi * 3.0f * t)) * sway;
        raw[i] = x;
    }
    std::vector<float> loop(raw.begin(), raw.begin() + loopLength);
    for (int i = 0; i < fadeLength; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(fadeLength);
        float in = std::sin(w * Pi / 2), out = std::cos(w * Pi / 2);
        loop[static_cast<std::size_t>(i)] = raw[static_cast<std::size_t>(i)] * in +
                                            raw[static_cast<std::size_t>(loopLength + i)] * out;
    }
    return loop;
}

// A quick roll: a band of noise swept up and back down, over a low glide.
std::vector<float> Dash() {
    std::vector<float> out = Silence(0.38f);
    Rng rng(0xDA54);
    BandPass band;
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        float sweep = t < 0.12f ? t / 0.12f : std::max(0.0f, 1.0f - (t - 0.12f) / 0.26f);
        float env = Adsr(t, 0.05f, 0.1f, 0.6f, 0.18f, 0.2f);
        float glideHz = 260.0f - 150.0f * (t / 0.38f);
        phase += TwoPi * glideHz / SampleRate;
        out[i] = env * (band.Process(rng.Signed(), 500.0f + 2600.0f * sweep, 2.5f) + 0.25f * std::sin(phase));
    }
    return out;
}

// The classic two-note pickup.
std::vector<float> Coin() {
    std::vector<float> out = Silence(0.42f);
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        bool second = t >= 0.07f;
        float hz = second ? MidiToHz(88) : MidiToHz(83);
        phase += TwoPi * hz / SampleRate;
        float env = second ? Percussive(t - 0.07f, 0.002f, 0.12f) : Percussive(t, 0.002f, 0.5f);
        out[i] = env * BandLimited(phase, hz, 7, true) * 0.6f;
    }
    return out;
}

// A rising major arpeggio of bells.
std::vector<float> Combo() {
    std::vector<float> out = Silence(0.75f);
    const float notes[] = {72, 76, 79, 84};
    for (int n = 0; n < 4; ++n) {
        float start = 0.075f * static_cast<float>(n);
        float hz = MidiToHz(notes[n]);
        for (std::size_t i = static_cast<std::size_t>(SecondsToSamples(start)); i < out.size(); ++i) {
            float t = Time(i) - start;
            float index = 2.5f * std::exp(-t / 0.08f);
            float mod = std::sin(TwoPi * hz * 3.5f * t) * index;
            out[i] += Percussive(t, 0.003f, 0.22f) * std::sin(TwoPi * hz * t + mod) * 0.35f;
        }
    }
    return out;
}

// The net closing: a snap of noise, a twang bending down and a soft thump.
std::vector<float> Trap() {
    std::vector<float> out = Silence(0.6f);
    Rng rng(0x7EA9);
    OnePole snapFilter;
    float phase = 0, thump = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        float hz = 180.0f + 420.0f * std::exp(-t / 0.09f);
        phase += TwoPi * hz / SampleRate;
        thump += TwoPi * (55.0f + 60.0f * std::exp(-t / 0.03f)) / SampleRate;
        float twang = std::sin(phase + 1.8f * std::exp(-t / 0.15f) * std::sin(phase * 2.0f));
        float snap = snapFilter.HighPass(rng.Signed(), 1500.0f) * Percussive(t, 0.001f, 0.025f);
        out[i] = 0.5f * twang * Percussive(t, 0.004f, 0.16f) + 0.6f * snap + 0.6f * std::sin(thump) * Percussive(t, 0.002f, 0.08f);
    }
    return out;
}

// A short squeal that drops in pitch, a little gritty.
std::vector<float> Hurt() {
    std::vector<float> out = Silence(0.3f);
    Rng rng(0x4127);
    OnePole grit;
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        float hz = 110.0f + 420.0f * std::exp(-t / 0.07f);
        phase += TwoPi * hz / SampleRate;
        float tone = BandLimited(phase, hz, 12, false);
        float noise = grit.LowPass(rng.Signed(), 2500.0f);
        out[i] = SoftClip(1.6f * (tone * 0.6f + noise * 0.35f)) * Adsr(t, 0.004f, 0.05f, 0.6f, 0.12f, 0.16f);
    }
    return out;
}

// A rising shimmer for leaving a level.
std::vector<float> Transition() {
    std::vector<float> out = Silence(1.5f);
    Rng rng(0x7A25);
    BandPass air;
    const float voices[] = {60, 64, 67, 72, 76};
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        float rise = t / 1.5f;
        float env = Adsr(t, 0.5f, 0.3f, 0.8f, 1.1f, 0.4f);
        float sum = 0;
        for (int v = 0; v < 5; ++v) {
            // Each voice glides up an octave; integrating the exponential glide keeps the phase smooth.
            float base = MidiToHz(voices[v]);
            float phase = TwoPi * base * 1.5f / std::log(2.0f) * (std::pow(2.0f, rise) - 1.0f);
            sum += std::sin(phase + static_cast<float>(v)) * (1.0f - 0.12f * static_cast<float>(v));
        }
        float tremolo = 0.75f + 0.25f * std::sin(TwoPi * 9.0f * t);
        out[i] = env * (sum * 0.14f * tremolo + 0.35f * air.Process(rng.Signed(), 1200.0f + 3000.0f * rise, 4.0f));
    }
    return out;
}

// The silk line snapping: a plucked string (Karplus-Strong) with a bright snap on top.
std::vector<float> RopeHit() {
    std::vector<float> out = Silence(0.55f);
    Rng rng(0x209E);
    const int period = SampleRate / 196;
    std::vector<float> string(static_cast<std::size_t>(period));
    for (float& s : string) s = rng.Signed();
    float previous = 0;
    OnePole snapFilter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::size_t k = i % static_cast<std::size_t>(period);
        float current = string[k];
        string[k] = 0.996f * 0.5f * (current + previous);
        previous = current;
        float snap = snapFilter.HighPass(rng.Signed(), 3000.0f) * Percussive(Time(i), 0.0005f, 0.012f);
        out[i] = 0.7f * current * Percussive(Time(i), 0.001f, 0.2f) + 0.5f * snap;
    }
    return out;
}

// A soft tick of a leg on the ground.
std::vector<float> Footstep() {
    std::vector<float> out = Silence(0.09f);
    Rng rng(0xF007);
    OnePole tick;
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        phase += TwoPi * (90.0f + 80.0f * std::exp(-t / 0.01f)) / SampleRate;
        out[i] = 0.5f * tick.LowPass(rng.Signed(), 1800.0f) * Percussive(t, 0.001f, 0.012f) +
                 0.6f * std::sin(phase) * Percussive(t, 0.002f, 0.025f);
    }
    return out;
}

}  // namespace

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    for (float& s : samples) s *= peak / loudest;
}

const std::vector<SoundRecipe>& SoundRecipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"SpiderlLayingSilkloop", true, SilkLoop}, {"Dash", false, Dash},     {"Coin", false, Coin},
        {"Combo", false, Combo},                    {"Trap", false, Trap},     {"Hurt", false, Hurt},
        {"Transition", false, Transition},          {"RopeHit", false, RopeHit}, {"Footstep", false, Footstep},
    };
    return recipes;
}

}  // namespace synth
