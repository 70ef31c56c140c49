// Where a clip's time falls and what its curves give there, against the plain answers the pose was built
// on before (std::fmod, a binary search over the keys): the quick ways must agree bit for bit, since the
// pose feeds the picture and replays compare it.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/anim/AnimationClip.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Keyframe;

float PlainClipTime(const AnimationClip& clip, float played) {
    if (clip.lengthSeconds <= 0.0f) return 0.0f;
    if (!clip.loop) return std::clamp(played, 0.0f, clip.lengthSeconds);
    float t = std::fmod(played, clip.lengthSeconds);
    return t < 0.0f ? t + clip.lengthSeconds : t;
}

glm::vec4 PlainSample(const AnimationCurve& curve, float t) {
    const auto& keys = curve.keys;
    if (keys.empty()) return glm::vec4(0.0f);
    auto later = std::upper_bound(keys.begin(), keys.end(), t,
                                  [](float time, const Keyframe& k) { return time < k.timeSeconds; });
    size_t upper = static_cast<size_t>(later - keys.begin());
    if (upper == 0) return keys.front().value;
    if (upper == keys.size()) return keys.back().value;
    const Keyframe& a = keys[upper - 1];
    const Keyframe& b = keys[upper];
    float span = b.timeSeconds - a.timeSeconds;
    float f = span > 0.0f ? (t - a.timeSeconds) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

TEST(ClipSampling, LoopingTimeIsTheRemainderFmodGives) {
    const float lengths[] = {0.4f, 1.4f, 0.6f, 1.0f / 3.0f, 1e-3f, 7.0f, 1e6f};
    const float edges[] = {0.0f, -0.0f, 1e-30f, 0.4f, 0.8f, 1.2f, 4.2f, 1.4f * 3, 8388608.0f, 3.4e38f, -0.4f,
                           -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int checked = 0;
    for (float length : lengths) {
        AnimationClip clip;
        clip.loop = true;
        clip.lengthSeconds = length;
        auto check = [&](float played) {
            float quick = clip.ClipTime(played), plain = PlainClipTime(clip, played);
            EXPECT_TRUE(SameBits(quick, plain) || (std::isnan(quick) && std::isnan(plain)))
                << "length " << length << ", played " << played << ": " << quick << " against " << plain;
            ++checked;
        };
        for (float played : edges) check(played);
        for (int i = 0; i < 20000; ++i) {
            // Seconds of play over many passes, and the floats next to whole passes, where the quotient rounds.
            float played = unit(random) * length * static_cast<float>(1 << (i % 24));
            check(played);
            float whole = std::round(played / length) * length;
            check(std::nextafter(whole, 0.0f));
            check(whole);
            check(std::nextafter(whole, 1e30f));
        }
    }
    EXPECT_GT(checked, 500000);
}

TEST(ClipSampling, CurvesGiveWhatTheBinarySearchGave) {
    // Few keys (counted) and many (searched), repeated times (a held step), and times before, on and after keys.
    struct Case {
        const char* name;
        std::vector<float> times;
    };
    const Case cases[] = {
        {"one key", {0.5f}},
        {"walk cycle", {0.0f, 0.1f, 0.2f, 0.3f, 0.4f}},
        {"a step: two keys at one time", {0.0f, 0.3f, 0.3f, 0.6f}},
        {"eight keys", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"nine keys", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"many keys", {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 6, 7, 8, 9, 10, 11}},
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    for (const Case& c : cases) {
        AnimationCurve curve;
        for (float time : c.times) {
            Keyframe key;
            key.timeSeconds = time;
            key.value = glm::vec4(value(random), value(random), value(random), value(random));
            key.text = std::to_string(time);
            curve.keys.push_back(key);
        }
        std::vector<float> probes = {-1.0f, std::numeric_limits<float>::quiet_NaN(), 1e9f};
        for (float time : c.times)
            probes.insert(probes.end(), {std::nextafter(time, -1e9f), time, std::nextafter(time, 1e9f)});
        std::uniform_real_distribution<float> within(c.times.front() - 0.5f, c.times.back() + 0.5f);
        for (int i = 0; i < 2000; ++i) probes.push_back(within(random));
        for (float t : probes) {
            glm::vec4 quick = curve.Sample(t), plain = PlainSample(curve, t);
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(SameBits(quick[k], plain[k]) || (std::isnan(quick[k]) && std::isnan(plain[k])))
                    << c.name << " at " << t;
        }
        // A text curve steps to the last key at or before the time.
        EXPECT_EQ(curve.SampleText(c.times.back() + 1.0f), curve.keys.back().text) << c.name;
        EXPECT_EQ(curve.SampleText(c.times.front() - 1.0f), curve.keys.front().text) << c.name;
    }
}

}  // namespace
