#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// The engine's one global generator (xorshift128). All game randomness draws from it.
class Random {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    static void InitState(uint32_t seed);
    static State GetState();
    static void SetState(State state);

    /// [min, max): the upper bound is excluded; min == max gives min; the bounds may come in either order.
    static int Range(int min, int max);
    /// [min, max]: both bounds included, in either order.
    static float Range(float min, float max);
    /// A float in [0, 1], both ends included.
    static float Value();
    /// A point inside the unit circle (uniform by area).
    static Vector2 InsideUnitCircle();
    /// A point on the unit sphere (uniform).
    static Vector3 OnUnitSphere();
    /// The next raw 32-bit draw.
    static uint32_t NextUInt();

private:
    static inline State _state = {123456789u, 362436069u, 521288629u, 88675123u};
};

}  // namespace engine
