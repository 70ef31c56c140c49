#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
                  OutBack, Flash };

/// Progress in [0, 1] mapped through the curve. `Flash` blinks to the end value and back
/// max(1, round(overshoot)) times and ends at the start value.
float Evaluate(Ease ease, float t, float overshoot = 1.0f);

}  // namespace engine
