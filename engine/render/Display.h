#pragma once
// The game's window and its renderer. Works with a real display and under SDL_VIDEODRIVER=offscreen.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace engine {

struct DisplaySettings {
    std::string title = "Spider";
    int widthPixels = 1280;
    int heightPixels = 720;
    bool resizable = true;
    /// Waits for the display's refresh on present (ignored by the offscreen driver).
    bool vsync = true;
    bool hidden = false;
    /// The orientations a phone may turn the window to (SDL's orientation hint); a desktop ignores it.
    std::string orientations = "LandscapeLeft LandscapeRight";
    /// The output's pixels per inch; 0 asks the display, falling back to a desktop's 96.
    float pixelsPerInch = 0.0f;
};

class Display {
public:
    /// Starts SDL's video (once) and opens the window with its renderer; fails with SDL's message. Asks for
    /// the settings' orientations before the window exists (SDL reads the hint then) and sets
    /// Screen::pixelsPerMillimetre.
    static Result<std::unique_ptr<Display>> Open(const DisplaySettings& settings = {});
    /// Pixels per millimetre: `requestedPixelsPerInch` when above 0, else the display's own figure when it
    /// gives a believable one, else 96 per inch for each pixel the window's drawing surface has per point (a
    /// browser's device pixel ratio; 1 on most desktops).
    static float PixelsPerMillimetre(SDL_Window* window, float requestedPixelsPerInch);
    /// Drawing-surface pixels per window point along x; 1 without a window or renderer.
    static float PixelsPerPoint(SDL_Window* window);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    SDL_Window* window() const { return _window; }
    SdlRenderer& renderer() { return *_renderer; }

    /// Shows or hides the mouse cursor over the window (only calls SDL when it changes).
    void SetCursorVisible(bool visible);
    /// Sleeps so frames come no faster than Time::targetFrameRate (when above 0); without a target the
    /// vsync of present paces the loop. Call once per frame, after presenting.
    void WaitForNextFrame();

private:
    Display() = default;
    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    bool _ownsVideo = false;
    int _cursorShown = -1;
    uint64_t _lastFrameCounter = 0;
};

}  // namespace engine
