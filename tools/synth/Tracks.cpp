#include "tools/synth/Tracks.h"

namespace synth {

namespace {

const std::vector<int> Major = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> HarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
const std::vector<int> Mixolydian = {0, 2, 4, 5, 7, 9, 10};

// Brisk and proud: a minor-key march with a snare roll closing every phrase.
Style ArachnidMarch() {
    return {
        .name = "ArachnidMarch", .seed = 0xA4AC, .bpm = 112, .bars = 16, .rootMidi = 62, .scale = HarmonicMinor,
        .progression = {0, 3, 4, 0, 5, 3, 4, 4},
        .bass = {{0, 0.45f, 0}, {1, 0.45f, 2, 0.6f}, {2, 0.45f, 0}, {3, 0.45f, 2, 0.6f}},
        .leadInstrument = Instrument::Square,
        .rhythms = {{1, 0.5f, 0.5f, 1, 1}, {0.75f, 0.25f, 1, 0.75f, 0.25f, 1}, {1, 1, 2}, {0.5f, 0.5f, 0.5f, 0.5f, 1, -1}},
        .leadVelocity = 0.42f,
        .pad = true,
        .kick = "x.......x.......", .snare = "....x.......x...", .hat = "x.o.x.o.x.o.x.o.",
        .fill = "....x.......xoxx",
    };
}

// Cheerful and busy: bright marimba over a running arpeggio and a bouncing octave bass.
Style BusyBugs() {
    return {
        .name = "BusyBugs", .seed = 0xB065, .bpm = 140, .bars = 16, .rootMidi = 72, .scale = Major,
        .progression = {0, 4, 5, 3, 0, 4, 3, 4},
        .bass = {{0, 0.4f, 0}, {0.5f, 0.4f, 3, 0.6f}, {1, 0.4f, 0}, {1.5f, 0.4f, 3, 0.6f},
                 {2, 0.4f, 2}, {2.5f, 0.4f, 3, 0.6f}, {3, 0.4f, 1}, {3.5f, 0.4f, 3, 0.6f}},
        .leadInstrument = Instrument::Marimba,
        .rhythms = {{0.5f, 0.5f, 0.5f, 0.5f, 1, 1}, {0.5f, 0.5f, 1, 0.5f, 0.5f, 1}, {1, 0.5f, 0.5f, -0.5f, 0.5f, 1},
                    {0.25f, 0.25f, 0.5f, 1, 0.5f, 0.5f, 1}},
        .leadVelocity = 0.6f, .leadEcho = 0.2f,
        .arpeggio = true,
        .kick = "x.....x.x.......", .snare = "....x.......x...", .shaker = "xoxoxoxoxoxoxoxo",
    };
}

// Slow and sneaky: plucked steps in the dark, a cold pad, and a bell that answers from far away.
Style CreepyCrawlies() {
    return {
        .name = "CreepyCrawlies", .seed = 0xC4EE, .bpm = 84, .bars = 12, .rootMidi = 69, .scale = HarmonicMinor,
        .progression = {0, 0, 5, 4, 0, 3, 1, 4},
        .bass = {{0, 0.8f, 0}, {1, 0.8f, 2, 0.6f}, {2, 0.8f, 3, 0.7f}, {3, 0.8f, 1, 0.6f}},
        .bassInstrument = Instrument::Pizzicato,
        .leadInstrument = Instrument::Bell,
        .rhythms = {{2, -1, 1}, {1.5f, 0.5f, -2}, {-1, 1, 1, 1}, {3, -1}},
        .leadVelocity = 0.45f, .leadEcho = 0.5f,
        .pad = true,
        .kick = "x...............", .block = "......o.......x.",
    };
}

// Playful and a little tipsy: swung eighths, an e-piano lead and a bass that trips over its own feet.
Style TooManyLegs() {
    return {
        .name = "TooManyLegs", .seed = 0x7001, .bpm = 126, .bars = 16, .swingBeats = 0.16f, .rootMidi = 65,
        .scale = Mixolydian,
        .progression = {0, 6, 3, 0, 0, 6, 3, 4},
        .bass = {{0, 0.7f, 0}, {1.5f, 0.4f, 0, 0.6f}, {2, 0.4f, 2}, {2.5f, 0.4f, 3, 0.6f}, {3.5f, 0.4f, 1, 0.7f}},
        .leadInstrument = Instrument::Bell,
        .rhythms = {{0.5f, 0.5f, 1, 0.5f, 0.5f, 1}, {1.5f, 0.5f, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f, 2}, {1, -0.5f, 0.5f, 1, 1}},
        .leadVelocity = 0.5f,
        .arpeggio = false,
        .kick = "x.....x...x.....", .snare = "....x.......x...", .hat = "x.x.x.x.x.x.x.x.",
    };
}

}  // namespace

const std::vector<Style>& TrackStyles() {
    static const std::vector<Style> styles = {ArachnidMarch(), BusyBugs(), CreepyCrawlies(), TooManyLegs()};
    return styles;
}

}  // namespace synth
