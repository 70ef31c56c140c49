#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>

namespace engine {

// ---- One generator ----

void RandomStream::Seed(uint32_t seed) {
    // Spread one seed over the four words the way a Mersenne-twister initialiser does.
    _state.s0 = seed;
    _state.s1 = _state.s0 * 1812433253u + 1u;
    _state.s2 = _state.s1 * 1812433253u + 1u;
    _state.s3 = _state.s2 * 1812433253u + 1u;
}

uint32_t RandomStream::NextUInt() {
    uint32_t t = _state.s0 ^ (_state.s0 << 11);
    _state.s0 = _state.s1;
    _state.s1 = _state.s2;
    _state.s2 = _state.s3;
    _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ t ^ (t >> 8);
    return _state.s3;
}

int RandomStream::Range(int min, int max) {
    if (min == max) return min;
    bool swapped = max < min;
    int64_t lo = swapped ? max : min, hi = swapped ? min : max;
    uint64_t span = static_cast<uint64_t>(hi - lo);
    int64_t offset = static_cast<int64_t>(NextUInt() % span);
    // In reverse order the range is (max, min]: the excluded bound is still the second argument.
    return static_cast<int>(swapped ? hi - offset : lo + offset);
}

float RandomStream::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float RandomStream::RangeAt(float min, float max, float t) {
    // min + (max - min) * t rounds twice, and at t = 1 it can land an ulp past max. Measuring the upper half
    // from max instead makes both ends exact; the clamp keeps any rounding in between inside the bounds.
    float span = max - min;
    float value = t < 0.5f ? min + span * t : max - span * (1.0f - t);
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

float RandomStream::Range(float min, float max) { return RangeAt(min, max, Value()); }

Vector2 RandomStream::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float radius = std::sqrt(Value());
    return {Mathf::Cos(angle) * radius, Mathf::Sin(angle) * radius};
}

Vector3 RandomStream::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * Mathf::Cos(angle), r * Mathf::Sin(angle), z};
}

// ---- The run ----

namespace {

/// Seeds handed out so far, per stream, in this run.
std::map<std::string, uint32_t, std::less<>>& StreamCounts() {
    static std::map<std::string, uint32_t, std::less<>> counts;
    return counts;
}

uint64_t HashName(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

/// splitmix64's finaliser: every input bit reaches every output bit.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

void Random::StartRun(uint32_t runSeed) {
    _runSeed = runSeed;
    _global.Seed(runSeed);
    StreamCounts().clear();
}

uint32_t Random::NextSeed(std::string_view stream) {
    auto& counts = StreamCounts();
    auto found = counts.find(stream);
    if (found == counts.end()) found = counts.emplace(std::string(stream), 0u).first;
    uint32_t index = found->second++;
    uint64_t mixed = Mix(Mix(HashName(stream) ^ _runSeed) ^ index);
    return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

uint32_t Random::SeedFromClock() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    uint64_t mixed = Mix(static_cast<uint64_t>(ticks));
    return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

}  // namespace engine
