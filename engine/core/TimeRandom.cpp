/*
 * Resets the loop's clocks and draws random numbers from one shared xorshift128 state. NextUInt
 * supplies the raw bits for the other draws and moves the state one step each time, so the same
 * seed and the same order of calls repeat the same results.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    time = 0.0;
    deltaTime = 0.0f;
    smoothDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    targetFrameRate = -1;
    frameCount = 0;
    inFixedTimeStep = false;
}

void Random::InitState(uint32_t seed) {
    // Spread one seed over the four words the way a Mersenne-twister initialiser does.
    _state.s0 = seed;
    _state.s1 = _state.s0 * 1812433253u + 1u;
    _state.s2 = _state.s1 * 1812433253u + 1u;
    _state.s3 = _state.s2 * 1812433253u + 1u;
}

Random::State Random::GetState() { return _state; }
void Random::SetState(State state) { _state = state; }

uint32_t Random::NextUInt() {
    uint32_t t = _state.s0 ^ (_state.s0 << 11);
    _state.s0 = _state.s1;
    _state.s1 = _state.s2;
    _state.s2 = _state.s3;
    _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ t ^ (t >> 8);
    return _state.s3;
}

int Random::Range(int min, int max) {
    // Equal bounds must return here: the span would be zero and the modulo below would divide by
    // it. No draw is used up.
    if (min == max) return min;
    bool swapped = max < min;
    int64_t lo = swapped ? max : min, hi = swapped ? min : max;
    uint64_t span = static_cast<uint64_t>(hi - lo);
    // Range(5, 2) has lo 2, hi 5 and span 3, so offsets 0 to 2 give 5, 4 and 3.
    int64_t offset = static_cast<int64_t>(NextUInt() % span);
    // In reverse order the range is (max, min]: the excluded bound is still the second argument.
    return static_cast<int>(swapped ? hi - offset : lo + offset);
}

float Random::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The root spreads points evenly by area: a draw of 0.25 gives radius 0.5, the circle holding
    // a quarter of the area.
    float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace engine
