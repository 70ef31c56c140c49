#pragma once
// Who calls the frames. On a desktop the application loops itself; a browser page must hand every frame back to
// the browser, which calls again on its next animation frame. The application is written once against this.
#include <functional>

namespace engine {

struct FrameDriver {
    /// One frame; returns false when the run is over (frame budget spent, the game quit, the window closed).
    std::function<bool()> frame;
    /// After the last frame: writes what the run was asked for and returns the process exit code.
    std::function<int()> finish;
};

/// Runs `driver.frame` until it returns false, then `driver.finish`. Natively it returns finish's code. In the
/// browser it returns at once without running anything: the frames run from the page's animation frames, and the
/// process exits with finish's code when they end (the page's exit hook sees it). The driver lives on after the
/// call returns, so it may refer to anything that does.
int RunFrames(FrameDriver driver);

/// Whether frames are paced by the platform (the browser's animation frames): the application must not sleep.
bool PlatformPacesFrames();

}  // namespace engine
