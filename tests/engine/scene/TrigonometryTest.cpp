// The engine's sine, cosine and arc functions: right at the landmarks, and the same bits on every processor,
// since a replay recorded on a desktop must play out the same on a phone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Math.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979f;

struct Landmark {
    const char* call;
    float value;
    float expected;
};

// FNV-1a over the bits of every result, for inputs from a fixed generator that cover the small angles of
// steering, the large ones of walk cycles and the near-degenerate directions of short vectors.
uint64_t HashOfResults(const std::function<float(float, float)>& function) {
    uint64_t hash = 14695981039346656037ull;
    uint32_t state = 2024;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f;
    };
    const float scales[] = {1.0f, 3.2f, 10.0f, 1000.0f, 100000.0f, 1e-6f};
    for (int i = 0; i < 240000; ++i) {
        float scale = scales[i % 6];
        float a = next() * scale, b = next() * scale;
        float result = function(a, b);
        uint32_t bits;
        std::memcpy(&bits, &result, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

TEST(TrigonometryTest, LandmarksAreExact) {
    const Landmark landmarks[] = {
        {"Sin(0)", Mathf::Sin(0.0f), 0.0f},
        {"Cos(0)", Mathf::Cos(0.0f), 1.0f},
        {"Sin(pi/2)", Mathf::Sin(kPi / 2), 1.0f},
        {"Atan2(1, 0)", Mathf::Atan2(1.0f, 0.0f), kPi / 2},
        {"Atan2(0, -1)", Mathf::Atan2(0.0f, -1.0f), kPi},
        {"Atan2(-0, -1)", Mathf::Atan2(-0.0f, -1.0f), -kPi},
        {"Atan2(-1, 0)", Mathf::Atan2(-1.0f, 0.0f), -kPi / 2},
        {"Atan2(0, 0)", Mathf::Atan2(0.0f, 0.0f), 0.0f},
        {"Acos(1)", Mathf::Acos(1.0f), 0.0f},
        {"Acos(-1)", Mathf::Acos(-1.0f), kPi},
        {"Acos(0)", Mathf::Acos(0.0f), kPi / 2},
    };
    for (const Landmark& landmark : landmarks) EXPECT_EQ(landmark.value, landmark.expected) << landmark.call;
    EXPECT_TRUE(std::signbit(Mathf::Sin(-0.0f))) << "the sign of zero survives";
    EXPECT_TRUE(std::isnan(Mathf::Acos(1.0001f)));
    // y first, as std::atan2: the angle of (x = 1, y = 1) and (x = -1, y = 1).
    EXPECT_FLOAT_EQ(Mathf::Atan2(1.0f, 1.0f), kPi / 4);
    EXPECT_FLOAT_EQ(Mathf::Atan2(1.0f, -1.0f), 3 * kPi / 4);
}

TEST(TrigonometryTest, GivesTheSameBitsOnEveryProcessor) {
    // Taken on x86-64 (with and without fused multiply-add) and checked on 64-bit ARM under qemu. The C
    // library's own atan2f and acosf fail this between the two; a change here means replays recorded on
    // one machine no longer repeat on another.
    struct Golden {
        const char* name;
        std::function<float(float, float)> function;
        uint64_t hash;
    };
    const Golden goldens[] = {
        {"Sin", [](float a, float) { return Mathf::Sin(a); }, 0xc74bd059b4b71238ull},
        {"Cos", [](float a, float) { return Mathf::Cos(a); }, 0x456c3b469564bdb9ull},
        // Worked out together, they must still be the very bits of the two alone.
        {"CosSin's cosine", [](float a, float) { return Mathf::CosSin(a).x; }, 0x456c3b469564bdb9ull},
        {"CosSin's sine", [](float a, float) { return Mathf::CosSin(a).y; }, 0xc74bd059b4b71238ull},
        {"Atan2", [](float a, float b) { return Mathf::Atan2(a, b); }, 0x3d5076e242a7967dull},
        {"Acos", [](float a, float) { return Mathf::Acos(std::fmod(a, 1.0f)); }, 0xb98b5fce3b87c143ull},
    };
    for (const Golden& golden : goldens)
        EXPECT_EQ(HashOfResults(golden.function), golden.hash) << golden.name << ": 0x" << std::hex
                                                                << HashOfResults(golden.function);
}

TEST(TrigonometryTest, SineAndCosineRoundAsTheDoublePrecisionLibraryDoes) {
    // The quick evaluation (alone or as a pair) must never give another float than the library's double result rounded once,
    // whatever the angle: swept through every binade up to the angles of long walk cycles and beyond the
    // range it reduces itself, with the floats next to multiples of pi/2, where the reduction is hardest.
    int mismatches = 0;
    auto check = [&](float x) {
        for (float a : {x, -x}) {
            float sin = Mathf::Sin(a), cos = Mathf::Cos(a), pairSin, pairCos;
            Mathf::SinCos(a, pairSin, pairCos);
            float sinRef = Mathf::ReferenceSin(a), cosRef = Mathf::ReferenceCos(a);
            if (std::memcmp(&sin, &sinRef, sizeof sin) != 0 || std::memcmp(&cos, &cosRef, sizeof cos) != 0 ||
                std::memcmp(&pairSin, &sinRef, sizeof sin) != 0 || std::memcmp(&pairCos, &cosRef, sizeof cos) != 0) {
                if (++mismatches <= 5) ADD_FAILURE() << "at " << std::hexfloat << a;
            }
        }
    };
    for (uint32_t bits = 0; bits < 0x4a000000u; bits += 997) {
        float x;
        std::memcpy(&x, &bits, sizeof x);
        check(x);
    }
    for (int k = 1; k < 400000; k += 7) {
        float x = static_cast<float>(k * 1.57079632679489661923);
        check(x);
        check(std::nextafter(x, 0.0f));
        check(std::nextafter(x, 1e9f));
    }
    const float edges[] = {0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                           524288.0f, std::nextafter(524288.0f, 1e9f), 1e30f, std::numeric_limits<float>::max()};
    for (float x : edges) check(x);
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(std::isnan(Mathf::Sin(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(Mathf::Cos(std::numeric_limits<float>::quiet_NaN())));
}
