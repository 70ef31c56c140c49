/*
 * Puts the loop's clocks back to their starting values; maximumDeltaTime is left alone.
 */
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

}  // namespace engine
