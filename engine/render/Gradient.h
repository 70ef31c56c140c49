#pragma once
// A colour ramp over [0, 1]: keys of colour (with alpha) at times, blended linearly between them.
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Fields.h"

namespace engine {

struct GradientKey {
    Color color = Color::White();
    /// Position on the ramp, in [0, 1].
    float time = 0.0f;
    void Describe(FieldVisitor& v) {
        v.Field("color", color);
        v.Field("time", time);
    }
};

struct Gradient {
    /// In any order; no keys evaluates to white, one key to that colour everywhere.
    std::vector<GradientKey> keys;

    static Gradient TwoKeys(Color start, Color end) { return {{{start, 0.0f}, {end, 1.0f}}}; }
    /// The colour at `t` (clamped to [0, 1]); before the first key its colour, after the last one its colour.
    Color Evaluate(float t) const;
    void Describe(FieldVisitor& v) { v.Field("keys", keys); }
};

}  // namespace engine
