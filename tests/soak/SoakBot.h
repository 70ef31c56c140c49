#pragma once
// The soak's player: random input, the same for the same seed, doing what players do for hours. It walks by
// keys and by stick, rolls, holds Draw while turning in loops so that rings close, lays trap lines, and
// touches the on-screen stick and buttons. It knows nothing of the game but where those controls are.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace soak {

/// One write to a control, as one line of an input script says it.
struct ControlWrite {
    std::string path;
    int dimensions = 1;  ///< 1: a button or axis (`value.x`); 2: a stick or position (`value`)
    engine::Vector2 value{0.0f};
};

/// An on-screen control the bot may touch, in screen pixels.
struct TouchTarget {
    engine::Vector2 centrePixels{0.0f};
    engine::Vector2 halfSizePixels{0.0f};
    bool isStick = false;
};

/// The bot's own generator: integer steps only, so the same seed gives the same input on every machine.
class BotRandom {
public:
    explicit BotRandom(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next();
    /// lo to hi, both included.
    int Int(int lo, int hi);
    /// lo to hi.
    float Float(float lo, float hi);
    bool Chance(int oneIn) { return Int(1, oneIn) == 1; }

private:
    std::uint64_t _state;
};

/// The on-screen controls that can be touched now; asked for only when the bot picks its next move.
using TargetFinder = std::function<std::vector<TouchTarget>()>;

class SoakBot {
public:
    explicit SoakBot(std::uint64_t seed) : _random(seed) {}

    /// Appends this frame's writes to `out`.
    void Frame(const TargetFinder& findTargets, std::vector<ControlWrite>& out);

private:
    enum class Kind { KeyWalk, StickWalk, DrawLoop, TrapLine, TouchStick, TouchButton, Idle };
    struct Move {
        Kind kind = Kind::Idle;
        int frame = 0;   ///< frames into the move
        int length = 0;  ///< frames it lasts
        bool gamepad = false;
        std::vector<std::string> keys;
        engine::Vector2 direction{0.0f};
        int turn = 0;  ///< DrawLoop: which of the fixed turns per frame
        bool clockwise = false;
        TouchTarget stick;
        std::optional<TouchTarget> button;  ///< TouchStick: a button held by a second finger meanwhile
    };

    void Begin(const std::vector<TouchTarget>& targets, std::vector<ControlWrite>& out);
    void Step(std::vector<ControlWrite>& out);
    void End(std::vector<ControlWrite>& out);
    void MaybeRoll(std::vector<ControlWrite>& out);
    engine::Vector2 RandomDirection();

    BotRandom _random;
    Move _move;
    int _rollReleaseIn = 0;  ///< frames until a pressed roll button is let go; 0 when none is held
    std::string _rollPath;
};

}  // namespace soak
