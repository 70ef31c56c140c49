#pragma once
#include "engine/core/Math.h"

namespace Utilities {

/// One simulated point of the tether rope. Position and velocity carry over from step to step; the home is
/// where the rope's sampled point lies in the current step.
struct VelvetRopePoint {
    engine::Vector2 Position{0.0f};
    engine::Vector2 Velocity{0.0f};
    engine::Vector2 Home{0.0f};
    /// Base length of the stretch target of the link that starts here, world units: the length of that link
    /// between the homes, measured at the start of every relaxation. 0 on the last point.
    float Distance = 0.0f;
    /// Held on its home: the ends of the rope and the points where it wraps a post or bends round a corner.
    /// The home spring and the links move only the points between them.
    bool Pinned = false;

    /// One spring step toward the home: the velocity first, then the position by the new velocity.
    /// `deltaTime` in seconds.
    void UpdateHomeConstraint(float stiffness, float damping, float deltaTime);
};

}  // namespace Utilities
