#pragma once
// Writes a short tune from a style: a chord progression on a scale, a bass line, a melody in an A A B A
// form that comes home to the tonic, optional arpeggio and pad, and drum patterns.
#include "tools/synth/Music.h"

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

struct BassStep {
    float beat{};
    float lengthBeats{};
    int chordTone{};  ///< 0 root, 1 third, 2 fifth, 3 root an octave up
    float velocity = 0.8f;
};

struct Style {
    std::string name{};
    std::uint32_t seed = 1;
    float bpm = 120;
    int beatsPerBar = 4;
    int bars = 16;                     ///< a multiple of 4: four phrases
    float swingBeats = 0;
    int rootMidi = 62;                 ///< the tonic in the melody's register
    std::vector<int> scale{};            ///< semitones above the tonic
    std::vector<int> progression{};      ///< scale degree of each bar's chord, repeated
    std::vector<BassStep> bass{};        ///< one bar of bass
    Instrument bassInstrument = Instrument::Bass;
    Instrument leadInstrument = Instrument::Square;
    std::vector<std::vector<float>> rhythms{};  ///< bar rhythms in beats; negative lengths are rests
    float leadVelocity = 0.5f;
    float leadEcho = 0.3f;
    bool arpeggio = false;             ///< sixteenth notes through the chord
    Instrument arpInstrument = Instrument::Pluck;
    bool pad = false;                  ///< the chord held through each bar
    // One bar each, a character per sixteenth: 'x' full, 'o' soft, anything else silent.
    std::string kick{}, snare{}, hat{}, shaker{}, block{};
    std::string fill{};                  ///< snare pattern of every fourth bar, when set
};

Score Compose(const Style& style);

/// The pitch of a scale degree; degrees below 0 or past the scale wrap into other octaves.
int DegreeToMidi(int rootMidi, const std::vector<int>& scale, int degree);

}  // namespace synth
