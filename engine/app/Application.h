#pragma once
// Runs a game made of data: opens the window (or not), the input, audio and the engine's systems, loads the
// persistent scene and the first scene, and runs frames until the game quits or a frame budget is spent.
// It knows no game: the game registers its components before calling Run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class Engine;
class InputSystem;
class RenderSystem;

struct ApplicationOptions {
    std::string dataRoot = "data";
    /// Scene to start in; the first of the scene list when empty.
    std::string scene;
    /// Null renderer and audio, a fixed frame delta of 1/60 s, no window.
    bool headless = false;
    /// Whether a frame waits for a navigation bake started in the frame before (see NavSystem). Unset: runs
    /// with a fixed frame delta (headless, scripted) wait, so they replay frame for frame; real-time play
    /// never waits, its agents starting when their mesh is in.
    std::optional<bool> waitForBakes;
    /// Runs the render pass (and the camera rigs) each frame. Benchmarks that measure the game alone, with
    /// nothing drawn at all, turn it off.
    bool drawFrames = true;
    /// Frames to run before exiting; 0 runs until the game quits (or the window closes).
    int frames = 0;
    std::optional<uint32_t> seed;
    /// A device-event script replayed frame by frame (see InputScript).
    std::string inputScript;
    /// A PNG of the last frame, written at exit (turns frame capture on).
    std::string screenshot;
    /// Keeps every frame readable for screenshots (renderSystem().SaveScreenshot); a full-screen copy a frame.
    bool captureFrames = false;
    /// JSON of the loaded scene, written at exit.
    std::string dump;
    /// Where generated assets (sounds, the font) were put by the build, searched before assets/.
    std::vector<std::string> assetDirectories = {"assets"};
    std::string title = "Game";
    int widthPixels = 1280;
    int heightPixels = 720;
    /// The screen's pixels per inch, for a phone's density on a desktop; 0 asks the display.
    float pixelsPerInch = 0.0f;
    /// Whether the player starts on a touchscreen (hints point at the on-screen buttons); unset asks the
    /// platform. Either way the first touch, key or mouse click decides from then on.
    std::optional<bool> touch;
    bool debugView = false;
    /// Tests: the silent audio library keeps every call the game makes (see NullAudioLibrary::Calls).
    bool recordAudioCalls = false;
};

class Application {
public:
    explicit Application(ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Everything up to the first frame; fails naming what would not open or load.
    Status Start();
    /// Runs the frames, then writes the screenshot and dump asked for. Returns the process exit code. In the browser
    /// it returns at once: the page runs the frames, and the process exits with that code after the last one.
    int Run();

    /// One frame of 1/60 s, for tests that drive the game step by step.
    void Frame();

    Engine& engine();
    InputSystem& input();
    /// The frame's drawing (its renderer, screenshots), for tests and benchmarks.
    RenderSystem& renderSystem();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
