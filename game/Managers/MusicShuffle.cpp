#include "game/Managers/MusicShuffle.h"

#include <algorithm>
#include <utility>

namespace Managers {

void MusicShuffle::Upkeep() {
    if (_shuffled.empty()) {
        _shuffled = BuildBag();
        _currentShuffleIndex = 0;
    } else if (_currentShuffleIndex >= static_cast<int>(_shuffled.size())) {
        // Used up: a new order, but never the track that just ended the old one twice in a row.
        GameAudioLibraryMusic last = _shuffled.back();
        _shuffled = BuildBag();
        if (_shuffled.front() == last) std::swap(_shuffled.front(), _shuffled.back());
        _currentShuffleIndex = 0;
    }
}

GameAudioLibraryMusic MusicShuffle::Take() { return _shuffled[static_cast<size_t>(_currentShuffleIndex++)]; }

std::vector<GameAudioLibraryMusic> MusicShuffle::BuildBag() {
    if (!_random) _random.emplace(engine::Random::NextSeed("MusicShuffle"));
    std::vector<std::pair<float, GameAudioLibraryMusic>> keyed;
    for (GameAudioLibraryMusic track : AllGameAudioLibraryMusic) keyed.emplace_back(_random->Value(), track);
    // Stable: equal keys keep the enumeration order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameAudioLibraryMusic> bag;
    for (const auto& entry : keyed) bag.push_back(entry.second);
    return bag;
}

}  // namespace Managers
