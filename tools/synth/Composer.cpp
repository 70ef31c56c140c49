/*
 * Turns a Style into a Score by appending melody, then harmony, then drums, so the note list is
 * grouped by part and not sorted by time. Pitches are handled as scale degrees, which may be
 * negative, and become MIDI numbers through DegreeToMidi as notes enter the score. Only the melody
 * draws random numbers; bass, pad, arpeggio and drums follow from the style alone. The scale,
 * progression and rhythms must not be empty, since they are indexed or divided by their size.
 */
#include "tools/synth/Composer.h"

#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace synth {

namespace {

// Rounds down where plain division rounds toward zero, for positive b: FloorDiv(-2, 7) is -(8 / 7)
// = -1, not 0. Degrees below the tonic need this to land in the octave beneath.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int ChordAt(const Style& style, int bar) {
    return style.progression[static_cast<std::size_t>(bar) % style.progression.size()];
}

bool IsChordTone(const Style& style, int degree, int chord) {
    int size = static_cast<int>(style.scale.size());
    // The second modulo keeps the result positive. With seven steps and chord 0, degree -3 becomes
    // 4, the fifth, and counts as a chord tone.
    int relative = ((degree - chord) % size + size) % size;
    return relative == 0 || relative == 2 || relative == 4;
}

// The chord tone (or, off the beat, the scale step) nearest the last note, kept within a comfortable range.
int NextDegree(const Style& style, Rng& rng, int previous, int chord, bool strong, int low, int high) {
    int step = strong ? 0 : (rng.Below(5) - 2);
    // A weak beat always tries to move: a drawn step of 0 becomes one up or down, though the clamp
    // can still hold the note at the edge of the range.
    if (!strong && step == 0) step = rng.Unit() < 0.5f ? 1 : -1;
    int candidate = std::clamp(previous + step, low, high);
    if (strong) {
        int best = candidate, bestDistance = 1000;
        for (int d = low; d <= high; ++d) {
            // Doubling the distance leaves room for a random 0 to 2 that varies the choice. A tone
            // one step away scores 2 to 4 and one two steps away 4 to 6, so the farther can at
            // best tie, and a tie goes to the lower degree, scanned first. The draw is made for
            // non-chord tones too; skipping it there would change the tune a seed gives.
            int distance = std::abs(d - previous) * 2 + (rng.Below(3));
            if (IsChordTone(style, d, chord) && distance < bestDistance) best = d, bestDistance = distance;
        }
        candidate = best;
    }
    return candidate;
}

// The tonic nearest a degree, where a phrase comes to rest.
int Home(const Style& style, int degree) {
    int size = static_cast<int>(style.scale.size());
    // Adding half the scale before dividing rounds to the nearest octave of the tonic: with seven
    // steps, degree 3 goes to 0 and degree 4 to 7.
    return size * FloorDiv(degree + size / 2, size);
}

// One four-bar phrase of melody as (start, length, degree) with rests left out.
std::vector<Note> Phrase(const Style& style, Rng& rng, int firstBar, int lowDegree, int highDegree, bool cadence) {
    std::vector<Note> notes;
    int degree = (lowDegree + highDegree) / 2;
    for (int bar = firstBar; bar < firstBar + 4; ++bar) {
        const std::vector<float>& rhythm = style.rhythms[static_cast<std::size_t>(rng.Below(static_cast<int>(style.rhythms.size())))];
        float beat = 0;
        for (std::size_t k = 0; k < rhythm.size(); ++k) {
            float length = std::fabs(rhythm[k]);
            bool rest = rhythm[k] < 0;
            if (!rest) {
                // Strong means an even whole beat, 0 or 2 in a bar of four. The tolerance absorbs
                // the error of summing float lengths.
                bool strong = std::fabs(beat - std::round(beat)) < 1e-3f && static_cast<int>(std::lround(beat)) % 2 == 0;
                degree = NextDegree(style, rng, degree, ChordAt(style, bar), strong, lowDegree, highDegree);
                bool last = cadence && bar == firstBar + 3 && k + 1 == rhythm.size();
                if (last) degree = Home(style, degree);
                // The midi field holds a scale degree until AddMelody converts it. Sounding for
                // 92% of the slot leaves a small gap before the next note.
                notes.push_back({static_cast<float>(bar * style.beatsPerBar) + beat, length * 0.92f, degree,
                                 style.leadVelocity * (strong ? 1.0f : 0.85f), style.leadInstrument, 0.1f, style.leadEcho});
            }
            beat += length;
        }
    }
    return notes;
}

void AddMelody(const Style& style, Rng& rng, Score& score) {
    // A A' B A' (or A B A'): a phrase, again with an ending, a higher contrast, and home.
    std::vector<Note> a = Phrase(style, rng, 0, -2, 6, false);
    // The random stream runs on from the first call, so this is a newly drawn phrase in the same
    // range, ending on the tonic. Reordering these calls changes the tune for a given seed.
    std::vector<Note> aEnding = Phrase(style, rng, 0, -2, 6, true);
    std::vector<Note> b = Phrase(style, rng, 0, 2, 9, false);
    int phraseBeats = 4 * style.beatsPerBar;
    int phrases = style.bars / 4;
    for (int phrase = 0; phrase < phrases; ++phrase) {
        // The last phrase always comes home; the one before it is the contrast.
        const std::vector<Note>* source = phrase % 2 == 1 ? &aEnding : &a;
        // Four phrases give a, aEnding, b, aEnding; three give a, b, aEnding; with two there is no
        // contrast.
        if (phrase == phrases - 2 && phrases >= 3) source = &b;
        if (phrase == phrases - 1) source = &aEnding;
        // Notes are taken by copy because a phrase can be used more than once, and its own beats
        // and degrees must stay unshifted.
        for (Note note : *source) {
            note.startBeats += static_cast<float>(phrase * phraseBeats);
            note.midi = DegreeToMidi(style.rootMidi, style.scale, note.midi);
            score.notes.push_back(note);
        }
    }
}

void AddHarmony(const Style& style, Score& score) {
    for (int bar = 0; bar < style.bars; ++bar) {
        int chord = ChordAt(style, bar);
        float barStart = static_cast<float>(bar * style.beatsPerBar);
        for (const BassStep& step : style.bass) {
            // Chord tones lie two scale steps apart: on chord 4, tones 0, 1 and 2 are degrees 4, 6
            // and 8, and 3 gives 11.
            int degree = step.chordTone == 3 ? chord + 7 : chord + 2 * step.chordTone;
            score.notes.push_back({barStart + step.beat, step.lengthBeats, DegreeToMidi(style.rootMidi - 24, style.scale, degree),
                                   step.velocity, style.bassInstrument, 0.0f, 0.0f});
        }
        if (style.pad) {
            for (int tone = 0; tone < 3; ++tone)
                score.notes.push_back({barStart, static_cast<float>(style.beatsPerBar), DegreeToMidi(style.rootMidi - 12, style.scale, chord + 2 * tone),
                                       0.18f, Instrument::Pad, -0.4f + 0.4f * static_cast<float>(tone), 0.0f});
        }
        if (style.arpeggio) {
            const int shape[] = {0, 2, 4, 7, 4, 2, 0, 2};
            // The shape restarts with each bar: four beats play it twice, three beats one and a
            // half times.
            for (int s = 0; s < style.beatsPerBar * 4; ++s)
                score.notes.push_back({barStart + 0.25f * static_cast<float>(s), 0.22f,
                                       DegreeToMidi(style.rootMidi, style.scale, chord + shape[s % 8]),
                                       s % 4 == 0 ? 0.22f : 0.14f, style.arpInstrument, -0.5f, 0.2f});
        }
    }
}

void AddPattern(const Style& style, const std::string& pattern, Drum drum, int bar, float velocity, Score& score) {
    // A pattern longer than the bar is cut off, and a shorter one leaves the rest silent; it does
    // not repeat.
    for (std::size_t s = 0; s < pattern.size() && s < static_cast<std::size_t>(style.beatsPerBar * 4); ++s) {
        if (pattern[s] != 'x' && pattern[s] != 'o') continue;
        float v = pattern[s] == 'x' ? velocity : velocity * 0.5f;
        score.hits.push_back({static_cast<float>(bar * style.beatsPerBar) + 0.25f * static_cast<float>(s), drum, v});
    }
}

void AddDrums(const Style& style, Score& score) {
    for (int bar = 0; bar < style.bars; ++bar) {
        // Bars count from 0, so the fill replaces the snare in bars 3, 7, 11 and so on, the last
        // of each four-bar phrase.
        bool fillBar = !style.fill.empty() && bar % 4 == 3;
        AddPattern(style, style.kick, Drum::Kick, bar, 0.9f, score);
        AddPattern(style, fillBar ? style.fill : style.snare, Drum::Snare, bar, 0.5f, score);
        AddPattern(style, style.hat, Drum::Hat, bar, 0.25f, score);
        AddPattern(style, style.shaker, Drum::Shaker, bar, 0.25f, score);
        AddPattern(style, style.block, Drum::Block, bar, 0.3f, score);
    }
}

}  // namespace

// With root 62 and scale 0 2 4 5 7 9 11, degree -2 falls in octave -1 at index 5, giving 62 - 12 +
// 9 = 59.
int DegreeToMidi(int rootMidi, const std::vector<int>& scale, int degree) {
    int size = static_cast<int>(scale.size());
    int octave = FloorDiv(degree, size);
    return rootMidi + 12 * octave + scale[static_cast<std::size_t>(degree - octave * size)];
}

Score Compose(const Style& style) {
    Score score;
    score.name = style.name;
    score.bpm = style.bpm;
    score.beatsPerBar = style.beatsPerBar;
    score.bars = style.bars;
    score.swingBeats = style.swingBeats;
    // Seeded afresh on each call, so the same style always gives the same score.
    Rng rng(style.seed);
    AddMelody(style, rng, score);
    AddHarmony(style, score);
    AddDrums(style, score);
    return score;
}

}  // namespace synth
