#pragma once
// The game's sound effects, by the names the audio library's manifest (data/audio.json) gives them.
#include <cstdint>
#include <string_view>

enum class GameAudioLibrarySounds : int32_t {
    SpiderlLayingSilkloop = 0,
    Dash = 1,
    Coin = 2,
    Combo = 3,
    Trap = 4,
    Hurt = 5,
    Transition = 6,
    RopeHit = 7,
    Footstep = 8,
};

/// The manifest name of a sound; empty for a value outside the enumeration (the library then logs it).
constexpr std::string_view NameOf(GameAudioLibrarySounds sound) {
    switch (sound) {
        case GameAudioLibrarySounds::SpiderlLayingSilkloop: return "SpiderlLayingSilkloop";
        case GameAudioLibrarySounds::Dash: return "Dash";
        case GameAudioLibrarySounds::Coin: return "Coin";
        case GameAudioLibrarySounds::Combo: return "Combo";
        case GameAudioLibrarySounds::Trap: return "Trap";
        case GameAudioLibrarySounds::Hurt: return "Hurt";
        case GameAudioLibrarySounds::Transition: return "Transition";
        case GameAudioLibrarySounds::RopeHit: return "RopeHit";
        case GameAudioLibrarySounds::Footstep: return "Footstep";
    }
    return {};
}
