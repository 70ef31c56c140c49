#include "game/Utilities/VelvetRopePoint.h"

namespace Utilities {

void VelvetRopePoint::UpdateHomeConstraint(float stiffness, float damping, float deltaTime) {
    // Semi-implicit Euler: the position moves by the velocity of this step, which keeps a stiff spring stable
    // at the physics step's length.
    Velocity += ((Home - Position) * stiffness - Velocity * damping) * deltaTime;
    Position += Velocity * deltaTime;
}

}  // namespace Utilities
