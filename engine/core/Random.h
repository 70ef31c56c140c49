#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// One xorshift128 generator. The engine's global generator is one of these; a consumer whose draws must not
/// move the global sequence (a music shuffle, a particle system) keeps one of its own.
class RandomStream {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    /// The classic xorshift128 start, the state a fresh process begins with.
    RandomStream() = default;
    explicit RandomStream(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed);
    State GetState() const { return _state; }
    void SetState(State state) { _state = state; }

    /// [min, max): the upper bound is excluded; min == max gives min; the bounds may come in either order.
    int Range(int min, int max);
    /// [min, max]: both bounds included, in either order, and never a float beyond them.
    float Range(float min, float max);
    /// A float in [0, 1], both ends included.
    float Value();
    /// A point inside the unit circle (uniform by area).
    Vector2 InsideUnitCircle();
    /// A point on the unit sphere (uniform).
    Vector3 OnUnitSphere();
    /// The next raw 32-bit draw.
    uint32_t NextUInt();

    /// Where a unit draw `t` in [0, 1] lands in [min, max] (either order): exactly min at 0, exactly max at
    /// 1, and never outside the bounds.
    static float RangeAt(float min, float max, float t);

private:
    State _state = {123456789u, 362436069u, 521288629u, 88675123u};
};

/// The engine's one global generator, and the seed of the run. All game randomness draws from the global
/// generator; whatever seeds a generator (the global one for a while, or one of its own) takes its seed
/// from the run, so one run seed fixes every random outcome of a run.
class Random {
public:
    using State = RandomStream::State;

    static void InitState(uint32_t seed) { _global.Seed(seed); }
    static State GetState() { return _global.GetState(); }
    static void SetState(State state) { _global.SetState(state); }

    static int Range(int min, int max) { return _global.Range(min, max); }
    static float Range(float min, float max) { return _global.Range(min, max); }
    static float Value() { return _global.Value(); }
    static Vector2 InsideUnitCircle() { return _global.InsideUnitCircle(); }
    static Vector3 OnUnitSphere() { return _global.OnUnitSphere(); }
    static uint32_t NextUInt() { return _global.NextUInt(); }

    // ---- The run ----

    /// A run begins: the global generator is seeded with `runSeed` and every seed stream starts over. The
    /// application calls it once with the seed it was given, or one taken from the wall clock.
    static void StartRun(uint32_t runSeed);
    static uint32_t RunSeed() { return _runSeed; }
    /// The next seed of the named stream: a well-mixed 32-bit value fixed by the run seed, the stream's name
    /// and how many seeds that stream has handed out. Streams are independent of each other and of the
    /// global generator, so drawing from one moves nothing else.
    static uint32_t NextSeed(std::string_view stream);
    /// A seed taken from the wall clock, for a run that was given none. The engine's only read of the date.
    static uint32_t SeedFromClock();

private:
    static inline RandomStream _global;
    static inline uint32_t _runSeed = 0;
};

}  // namespace engine
