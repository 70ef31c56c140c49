#pragma once
// A score of notes and drum hits on a beat grid, and its rendering into a seamless stereo loop.
#include <string>
#include <vector>

namespace synth {

enum class Instrument { Bass, Pluck, Bell, Square, Pad, Marimba, Pizzicato };
enum class Drum { Kick, Snare, Hat, Shaker, Block };

struct Note {
    float startBeats{};
    float lengthBeats{};
    int midi{};
    float velocity{};  ///< 0 to 1
    Instrument instrument{};
    float pan = 0;   ///< -1 left to 1 right
    float echo = 0;  ///< share sent to the echo
};

struct Hit {
    float startBeats{};
    Drum drum{};
    float velocity{};
};

struct Score {
    std::string name{};
    float bpm = 120;
    int beatsPerBar = 4;
    int bars = 16;
    float swingBeats = 0;  ///< how late the off-beat eighths fall
    float echoBeats = 0.75f;
    std::vector<Note> notes{};
    std::vector<Hit> hits{};

    float LengthSeconds() const { return static_cast<float>(bars * beatsPerBar) * 60.0f / bpm; }
};

/// Interleaved stereo at SampleRate, exactly the score's length. Sound that rings past the end wraps onto
/// the start, so the track loops without a seam.
std::vector<float> RenderScore(const Score& score);

}  // namespace synth
