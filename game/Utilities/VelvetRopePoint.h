#pragma once
#include "engine/core/Math.h"

namespace Utilities {

/// One simulated point of the tether rope. Position and velocity carry over from step to step; the home is
/// where the rope's sampled point lies in the current step.
struct VelvetRopePoint {
    engine::Vector2 Position{0.0f};
    engine::Vector2 Velocity{0.0f};
    engine::Vector2 Home{0.0f};
    /// Base length of the stretch target of the link that starts here, world units. Nothing assigns it, so
    /// every link aims at max(-restDistance, 0).
    float Distance = 0.0f;

    /// One spring step toward the home: the velocity first, then the position by the new velocity.
    /// `deltaTime` in seconds.
    void UpdateHomeConstraint(float stiffness, float damping, float deltaTime);
};

}  // namespace Utilities
