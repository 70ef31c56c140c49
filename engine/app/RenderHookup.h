#pragma once
// The application's drawing: a window with the SDL renderer, or the null renderer when headless, and the
// render system that draws each frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

class Display;
class Engine;
class NullRenderer;
class Renderer;
class RenderSystem;

struct RenderHookupSettings {
    bool headless = false;
    std::string title = "Game";
    int widthPixels = 1280;
    int heightPixels = 720;
    /// The output's pixels per inch; 0 asks the display (headless: a desktop's 96).
    float pixelsPerInch = 0.0f;
    std::vector<std::string> assetDirectories;
};

class RenderHookup {
public:
    static Result<std::unique_ptr<RenderHookup>> Open(const RenderHookupSettings& settings);
    ~RenderHookup();

    int OutputWidth() const;
    int OutputHeight() const;
    void Install(Engine& engine);
    void ToggleDebugView();
    /// Where sounds are heard from: the main camera, when there is one.
    std::optional<Vector3> ListenerPosition() const;
    /// After each frame: the cursor the game asked for, and pacing to the target frame rate when `pace`.
    void AfterFrame(bool cursorVisible, bool pace);
    Status SaveScreenshot(const std::string& path);
    RenderSystem& System() { return *_system; }

private:
    RenderHookup() = default;
    std::unique_ptr<Display> _display;
    std::unique_ptr<NullRenderer> _null;
    std::unique_ptr<RenderSystem> _system;
};

}  // namespace engine
