/*
 * Checks the arithmetic of placed sounds. ComputeSpatialMix turns a sound's settings, its position
 * and the listener's into a gain and a pan, and PanToLevels turns a pan into left and right
 * levels, with 255 as full.
 */
#include "engine/audio/AudioSpatial.h"

#include <gtest/gtest.h>

using engine::SoundEntry;
using engine::Vector3;

namespace {

TEST(AudioSpatial, FadesWithDistanceAndPansByTheHorizontalOffset) {
    // Between the two distances the gain falls in a straight line: at 6 it is (10 - 6) / (10 - 2)
    // = 0.5.
    SoundEntry entry{.spatial = true, .minDistanceWorld = 2, .maxDistanceWorld = 10};
    struct Case {
        Vector3 source;
        float gain;
        float pan;  // sign: -1 left, 0 centre, 1 right
    };
    const Case cases[] = {
        {{0, 0, 0}, 1.0f, 0},
        {{0, 1.5f, 0}, 1.0f, 0},      // within the minimum distance; straight above stays centred
        {{6, 0, 0}, 0.5f, 1},         // half way between minimum and maximum
        {{-6, 0, 0}, 0.5f, -1},
        {{0, 0, 50}, 1.0f, 0},        // depth does not count in a flat game
        {{10, 0, 0}, 0.0f, 1},
        {{-40, 0, 0}, 0.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.x << "," << c.source.y << "," << c.source.z);
        // With the listener at the origin, the source position is also the offset.
        engine::SpatialMix mix = engine::ComputeSpatialMix(entry, c.source, {0, 0, 0});
        EXPECT_NEAR(mix.gain, c.gain, 1e-5f);
        if (c.pan == 0) {
            EXPECT_FLOAT_EQ(mix.pan, 0);
        } else {
            // The product is positive only when both signs agree, so this checks the side and
            // leaves the amount open.
            EXPECT_GT(mix.pan * c.pan, 0);
        }
        EXPECT_LT(std::abs(mix.pan), 1.0f) << "never fully one-sided";
    }
}

TEST(AudioSpatial, NonSpatialSoundsIgnorePositionAndTheCentrePlaysBothSidesFully) {
    SoundEntry flat{.spatial = false};
    engine::SpatialMix mix = engine::ComputeSpatialMix(flat, {100, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(mix.gain, 1);
    EXPECT_FLOAT_EQ(mix.pan, 0);

    int left = 0, right = 0;
    engine::PanToLevels(0, left, right);
    EXPECT_EQ(left, 255);
    EXPECT_EQ(right, 255);
    // A pan to the right lowers the left level but must not silence it.
    engine::PanToLevels(0.8f, left, right);
    EXPECT_LT(left, right);
    EXPECT_GT(left, 0);
}

}  // namespace
