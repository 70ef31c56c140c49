/*
 * Blocks the caller, running frames until one returns false, then finishes.
 */
#include "engine/app/FrameDriver.h"

namespace engine {

int RunFrames(FrameDriver driver) {
    while (driver.frame()) {
    }
    return driver.finish();
}

bool PlatformPacesFrames() { return false; }

}  // namespace engine
