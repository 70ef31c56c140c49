#pragma once
// The run's shuffle bag of music tracks: every track once in a random order, and after a used-up bag a new
// order that never opens with the track that closed the old one. The game-wide scope holds it, so it lasts
// the whole run across scene loads and a new run starts without one.
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "game/Managers/GameAudioLibraryMusic.h"

namespace Managers {

class MusicShuffle {
public:
    /// Builds the first bag, or a new one once every track of the bag has been played; otherwise nothing.
    void Upkeep();
    /// The next track of the bag, which then moves on. Upkeep first: a used-up bag has no next track.
    GameAudioLibraryMusic Take();

    const std::vector<GameAudioLibraryMusic>& Shuffled() const { return _shuffled; }
    int CurrentShuffleIndex() const { return _currentShuffleIndex; }

private:
    std::vector<GameAudioLibraryMusic> BuildBag();

    int _currentShuffleIndex = 0;
    /// Empty until the first scene with a music manager starts.
    std::vector<GameAudioLibraryMusic> _shuffled;
    /// The bag's own generator, seeded from the run when the first bag is built: the music never moves the
    /// game's random numbers, and a replayed run plays the same order.
    std::optional<engine::RandomStream> _random;
};

}  // namespace Managers
