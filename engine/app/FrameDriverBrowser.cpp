#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "engine/app/FrameDriver.h"

namespace engine {

namespace {

void RunOneFrame(void* argument) {
    auto* driver = static_cast<FrameDriver*>(argument);
    if (driver->frame()) return;
    emscripten_cancel_main_loop();
    int code = driver->finish();
    std::fflush(stdout);
    std::fflush(stderr);
    delete driver;
    emscripten_force_exit(code);
}

}  // namespace

int RunFrames(FrameDriver driver) {
    // Owned by the loop from here on; deleted after the last frame.
    auto* owned = new FrameDriver(std::move(driver));
    // 0: at the browser's own rate (requestAnimationFrame). The last argument unwinds main's caller so the page
    // returns to the browser; objects that main made on its stack are never destroyed, so they stay valid.
    emscripten_set_main_loop_arg(RunOneFrame, owned, 0, 1);
    return 0;  // not reached
}

bool PlatformPacesFrames() { return true; }

}  // namespace engine
