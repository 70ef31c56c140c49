#pragma once
// The game's music tracks, by the names the audio library's manifest (data/audio.json) gives them.
#include <array>
#include <cstdint>
#include <string_view>

enum class GameAudioLibraryMusic : int32_t {
    ArachnidMarch = 0,
    BusyBugs = 1,
    CreepyCrawlies = 2,
    TooManyLegs = 3,
};

/// Every track, in enumeration order.
inline constexpr std::array<GameAudioLibraryMusic, 4> AllGameAudioLibraryMusic = {
    GameAudioLibraryMusic::ArachnidMarch, GameAudioLibraryMusic::BusyBugs, GameAudioLibraryMusic::CreepyCrawlies,
    GameAudioLibraryMusic::TooManyLegs};

/// The manifest name of a track; empty for a value outside the enumeration (the library then logs it).
constexpr std::string_view NameOf(GameAudioLibraryMusic track) {
    switch (track) {
        case GameAudioLibraryMusic::ArachnidMarch: return "ArachnidMarch";
        case GameAudioLibraryMusic::BusyBugs: return "BusyBugs";
        case GameAudioLibraryMusic::CreepyCrawlies: return "CreepyCrawlies";
        case GameAudioLibraryMusic::TooManyLegs: return "TooManyLegs";
    }
    return {};
}
