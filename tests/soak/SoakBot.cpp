/*
 * Generates play input as a chain of random moves, each lasting a set number of frames. Frame
 * drives it: when the current move has run out, End lets go of its controls and Begin draws the
 * next one with its opening presses, then Step adds what this frame of the move needs. They append
 * to the caller's list and share one Move and one random generator, so adding or removing a draw
 * shifts the choices after it.
 */
#include "SoakBot.h"

#include <array>
#include <cmath>

namespace soak {

namespace {

using engine::Vector2;

constexpr const char* kStick = "<Gamepad>/leftStick";
// Index 0 is the keyboard and 1 the gamepad, because Move::gamepad, a bool, serves as the index
// into kDraw and kTrap.
constexpr std::array<const char*, 2> kDraw = {"<Keyboard>/leftShift", "<Gamepad>/buttonSouth"};
constexpr std::array<const char*, 2> kRoll = {"<Keyboard>/space", "<Gamepad>/buttonWest"};
constexpr std::array<const char*, 2> kTrap = {"<Keyboard>/e", "<Gamepad>/buttonNorth"};
constexpr std::array<std::array<const char*, 4>, 2> kWalkKeys = {{
    {"<Keyboard>/w", "<Keyboard>/a", "<Keyboard>/s", "<Keyboard>/d"},
    {"<Keyboard>/upArrow", "<Keyboard>/leftArrow", "<Keyboard>/downArrow", "<Keyboard>/rightArrow"},
}};
constexpr const char* kFingerPosition[] = {"<Touchscreen>/touch0/position", "<Touchscreen>/touch1/position"};
constexpr const char* kFingerPress[] = {"<Touchscreen>/touch0/press", "<Touchscreen>/touch1/press"};

// Turns per frame for the loops, as cosine and sine of 6, 4, 3 and 2 degrees: written out rather than taken
// from the maths library, whose last bits may differ between machines.
struct Turn {
    float cosine, sine;
    // Angle times framesPerTurn is 360 degrees in each row, as in 6 x 60 or 2 x 180, so a DrawLoop
    // lasts whole turns.
    int framesPerTurn;
};
constexpr std::array<Turn, 4> kTurns = {{{0.99452190f, 0.10452846f, 60},
                                         {0.99756405f, 0.06975647f, 90},
                                         {0.99862953f, 0.05233596f, 120},
                                         {0.99939083f, 0.03489950f, 180}}};

void Press(std::vector<ControlWrite>& out, const std::string& path, bool down) {
    out.push_back({path, 1, Vector2(down ? 1.0f : 0.0f, 0.0f)});
}
void Set(std::vector<ControlWrite>& out, const std::string& path, Vector2 value) { out.push_back({path, 2, value}); }

// A point in the control, `reach` of its half-size away from the centre at most.
Vector2 Around(BotRandom& random, const TouchTarget& target, float reach) {
    return target.centrePixels + Vector2(random.Float(-reach, reach) * target.halfSizePixels.x,
                                         random.Float(-reach, reach) * target.halfSizePixels.y);
}

}  // namespace

std::uint64_t BotRandom::Next() {
    // splitmix64
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int BotRandom::Int(int lo, int hi) {
    // Needs hi >= lo: Int(0, -1), the index draw for an empty list, would make span 0 and divide
    // by zero, so Begin must check its lists first.
    auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(Next() % span);
}

float BotRandom::Float(float lo, float hi) {
    // Keeps the top 24 bits, which a float holds exactly, so unit runs from 0 to just under 1
    // without rounding.
    float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24);
    return lo + (hi - lo) * unit;
}

Vector2 SoakBot::RandomDirection() {
    for (;;) {
        Vector2 v(_random.Float(-1.0f, 1.0f), _random.Float(-1.0f, 1.0f));
        float lengthSquared = v.x * v.x + v.y * v.y;
        // Points outside the unit circle are dropped so that diagonals are not favoured, and those
        // within 0.1 of the centre so that the division stays well away from zero.
        if (lengthSquared > 0.01f && lengthSquared <= 1.0f) return v / std::sqrt(lengthSquared);
    }
}

void SoakBot::Frame(const TargetFinder& findTargets, std::vector<ControlWrite>& out) {
    // A fresh bot holds an Idle move of length 0, so the first call comes straight here and End
    // has nothing to release. End must run before Begin, which overwrites the record of what is
    // held.
    if (_move.frame >= _move.length) {
        End(out);
        Begin(findTargets(), out);
    }
    Step(out);
    ++_move.frame;
    // The countdown already runs in the frame of the press, so a value of 2 releases one frame
    // later and 6 five frames later. It carries on across a change of move.
    if (_rollReleaseIn > 0 && --_rollReleaseIn == 0) Press(out, _rollPath, false);
}

void SoakBot::Begin(const std::vector<TouchTarget>& targets, std::vector<ControlWrite>& out) {
    // These point into targets, which lasts only for this call, so the chosen stick and button are
    // copied into _move.
    std::vector<const TouchTarget*> sticks, buttons;
    for (const TouchTarget& t : targets) (t.isStick ? sticks : buttons).push_back(&t);

    _move = Move{};
    _move.gamepad = _random.Chance(2);
    // The limits below are running totals: 67 to 72 gives a trap line, 6 in 100. A touch pick with
    // no fitting target on screen turns into a walk.
    int pick = _random.Int(1, 100);
    // Trap lines are rarer than the rest: the game keeps every one laid, so they are the one thing that may
    // make a long session's memory grow.
    if (pick <= 22) _move.kind = Kind::KeyWalk;
    else if (pick <= 44) _move.kind = Kind::StickWalk;
    else if (pick <= 66) _move.kind = Kind::DrawLoop;
    else if (pick <= 72) _move.kind = Kind::TrapLine;
    else if (pick <= 84) _move.kind = sticks.empty() ? Kind::StickWalk : Kind::TouchStick;
    else if (pick <= 92) _move.kind = buttons.empty() ? Kind::KeyWalk : Kind::TouchButton;
    else _move.kind = Kind::Idle;

    switch (_move.kind) {
        case Kind::KeyWalk: {
            const auto& keys = kWalkKeys[_random.Int(0, 1)];
            _move.keys.push_back(keys[_random.Int(0, 3)]);
            if (_random.Chance(2)) _move.keys.push_back(keys[_random.Int(0, 3)]);
            _move.length = _random.Int(20, 180);
            for (const std::string& key : _move.keys) Press(out, key, true);
            break;
        }
        case Kind::StickWalk:
            _move.length = _random.Int(60, 240);
            break;
        case Kind::DrawLoop:
            // One to three turns of a loop, so the line crosses itself and closes a ring.
            _move.turn = _random.Int(0, static_cast<int>(kTurns.size()) - 1);
            _move.clockwise = _random.Chance(2);
            _move.length = kTurns[_move.turn].framesPerTurn * _random.Int(1, 3);
            _move.direction = RandomDirection();
            Press(out, kDraw[_move.gamepad], true);
            break;
        case Kind::TrapLine:
            _move.direction = RandomDirection();
            _move.length = _random.Int(30, 120);
            Press(out, kTrap[_move.gamepad], true);
            break;
        case Kind::TouchStick: {
            _move.stick = *sticks[_random.Int(0, static_cast<int>(sticks.size()) - 1)];
            _move.length = _random.Int(60, 200);
            Set(out, kFingerPosition[0], Around(_random, _move.stick, 0.3f));
            Press(out, kFingerPress[0], true);
            if (!buttons.empty() && _random.Chance(2)) {
                _move.button = *buttons[_random.Int(0, static_cast<int>(buttons.size()) - 1)];
                Set(out, kFingerPosition[1], Around(_random, *_move.button, 0.5f));
                Press(out, kFingerPress[1], true);
            }
            break;
        }
        case Kind::TouchButton:
            _move.button = *buttons[_random.Int(0, static_cast<int>(buttons.size()) - 1)];
            _move.length = _random.Int(2, 40);
            Set(out, kFingerPosition[1], Around(_random, *_move.button, 0.5f));
            Press(out, kFingerPress[1], true);
            break;
        case Kind::Idle:
            _move.length = _random.Int(10, 90);
            break;
    }
}

void SoakBot::Step(std::vector<ControlWrite>& out) {
    switch (_move.kind) {
        case Kind::StickWalk:
            // A new heading now and then, at a new speed.
            if (_move.frame % 30 == 0) Set(out, kStick, RandomDirection() * _random.Float(0.3f, 1.0f));
            MaybeRoll(out);
            break;
        case Kind::KeyWalk:
            MaybeRoll(out);
            break;
        case Kind::DrawLoop: {
            const Turn& turn = kTurns[_move.turn];
            float sine = _move.clockwise ? -turn.sine : turn.sine;
            Vector2 d = _move.direction;
            // Rotates the heading by one step; a positive sine takes (1, 0) toward positive y. The
            // length is not restored, as it hardly drifts over the longest loop, 3 x 180 = 540
            // frames.
            _move.direction = Vector2(d.x * turn.cosine - d.y * sine, d.x * sine + d.y * turn.cosine);
            Set(out, kStick, _move.direction);
            MaybeRoll(out);
            break;
        }
        case Kind::TrapLine:
            // Begin's press lasts one frame. With the shortest length, 30, the second press comes
            // at frame 26 and its release at 27, so End only has to centre the stick.
            if (_move.frame == 1) Press(out, kTrap[_move.gamepad], false);
            if (_move.frame == 0) Set(out, kStick, _move.direction);
            // The second press, a few frames before the end, finishes the line where the walk took it.
            if (_move.frame == _move.length - 4) Press(out, kTrap[_move.gamepad], true);
            if (_move.frame == _move.length - 3) Press(out, kTrap[_move.gamepad], false);
            break;
        case Kind::TouchStick:
            // Frame 0 is left to Begin's touch near the centre; from then on a reach of 1.6 can
            // drag the finger past the control's edge.
            if (_move.frame > 0 && _move.frame % 10 == 0)
                Set(out, kFingerPosition[0], Around(_random, _move.stick, 1.6f));
            break;
        case Kind::TouchButton:
        case Kind::Idle:
            break;
    }
}

void SoakBot::End(std::vector<ControlWrite>& out) {
    switch (_move.kind) {
        case Kind::KeyWalk:
            for (const std::string& key : _move.keys) Press(out, key, false);
            break;
        case Kind::StickWalk:
        case Kind::TrapLine:
            Set(out, kStick, Vector2(0.0f));
            break;
        case Kind::DrawLoop:
            Set(out, kStick, Vector2(0.0f));
            Press(out, kDraw[_move.gamepad], false);
            break;
        case Kind::TouchStick:
            Press(out, kFingerPress[0], false);
            if (_move.button) Press(out, kFingerPress[1], false);
            break;
        case Kind::TouchButton:
            Press(out, kFingerPress[1], false);
            break;
        case Kind::Idle:
            break;
    }
}

void SoakBot::MaybeRoll(std::vector<ControlWrite>& out) {
    // One roll at a time: _rollPath must not change while a button is held, or the release would
    // go to the wrong control.
    if (_rollReleaseIn > 0 || !_random.Chance(120)) return;
    _rollPath = kRoll[_random.Int(0, 1)];
    Press(out, _rollPath, true);
    _rollReleaseIn = _random.Int(2, 6);
}

}  // namespace soak
