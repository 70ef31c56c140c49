#include "engine/render/Display.h"

#include <SDL.h>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace engine {

Result<std::unique_ptr<Display>> Display::Open(const DisplaySettings& settings) {
    std::unique_ptr<Display> display(new Display());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return Error{std::string("Cannot start SDL video: ") + SDL_GetError()};
        display->_ownsVideo = true;
    }
    // A phone game: SDL fixes the allowed orientations when the window is made.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, settings.orientations.c_str());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    display->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.widthPixels, settings.heightPixels, flags);
    if (!display->_window) return Error{std::string("Cannot open the window: ") + SDL_GetError()};
    auto renderer = SdlRenderer::Create(display->_window, settings.vsync);
    if (!renderer) return Error{renderer.ErrorMessage()};
    display->_renderer = std::move(renderer.Value());
    display->_lastFrameCounter = SDL_GetPerformanceCounter();
    Screen::pixelsPerMillimetre = PixelsPerMillimetre(display->_window, settings.pixelsPerInch);
    return display;
}

float Display::PixelsPerMillimetre(SDL_Window* window, float requestedPixelsPerInch) {
    constexpr float kMillimetresPerInch = 25.4f;
    if (requestedPixelsPerInch > 0.0f) return requestedPixelsPerInch / kMillimetresPerInch;
    // Drivers without a monitor (offscreen, some virtual displays) fail or report nonsense.
    float diagonal = 0.0f;
    int index = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (index >= 0 && SDL_GetDisplayDPI(index, &diagonal, nullptr, nullptr) == 0 && diagonal >= 50.0f &&
        diagonal <= 1500.0f)
        return diagonal / kMillimetresPerInch;
    // A browser tells no DPI, but its window counts CSS pixels, a 96th of an inch each by definition: the drawing
    // surface's pixels per window point (the device pixel ratio) give the density. Where the two agree (most
    // desktops) this is the default.
    return Screen::kDefaultPixelsPerMillimetre * PixelsPerPoint(window);
}

float Display::PixelsPerPoint(SDL_Window* window) {
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &pixelsWide, &pixelsHigh) != 0) return 1.0f;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    if (pointsWide <= 0 || pixelsWide <= 0) return 1.0f;
    return static_cast<float>(pixelsWide) / static_cast<float>(pointsWide);
}

Display::~Display() {
    // The renderer was created on the window, so it has to go first.
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::SetCursorVisible(bool visible) {
    int wanted = visible ? 1 : 0;
    // The field starts at -1, which matches neither state, so the first call always reaches SDL.
    if (wanted == _cursorShown) return;
    _cursorShown = wanted;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Display::WaitForNextFrame() {
    uint64_t frequency = SDL_GetPerformanceFrequency();
    if (Time::targetFrameRate > 0) {
        uint64_t frameTicks = frequency / static_cast<uint64_t>(Time::targetFrameRate);
        // Counted from the last deadline, not from now, so small oversleeps do not add up. At
        // 10,000,000 ticks a second and a target of 50, frames are due 200,000 ticks apart.
        uint64_t due = _lastFrameCounter + frameTicks;
        uint64_t now = SDL_GetPerformanceCounter();
        // Sleep most of the wait, then spin the last millisecond: SDL_Delay is coarse.
        while (now < due) {
            uint64_t leftMs = (due - now) * 1000 / frequency;
            if (leftMs > 1) SDL_Delay(static_cast<Uint32>(leftMs - 1));
            now = SDL_GetPerformanceCounter();
        }
        // A long stall does not make the next frames rush to catch up.
        _lastFrameCounter = now - due > frameTicks ? now : due;
        return;
    }
    // Kept up to date without a target too, so that setting one later does not start from an old
    // time stamp.
    _lastFrameCounter = SDL_GetPerformanceCounter();
}

}  // namespace engine
