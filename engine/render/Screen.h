#pragma once
// The output's size in pixels as of the last rendered frame (before the first one, the default window
// size), so screen-space maths works between renders and headless; and how dense those pixels are.
namespace engine {

struct Screen {
    /// A desktop monitor's 96 pixels per inch: what a platform that cannot tell is assumed to have.
    static constexpr float kDefaultPixelsPerMillimetre = 96.0f / 25.4f;

    static inline int width = 1280;
    static inline int height = 720;
    /// Pixels per millimetre of the output, set by the platform layer (the display's DPI, a browser's device
    /// pixel ratio, a command-line override). UI canvases read it to keep texts and buttons a size an eye and
    /// a thumb can use on dense phone screens.
    static inline float pixelsPerMillimetre = kDefaultPixelsPerMillimetre;

    static bool IsPortrait() { return height > width; }
};

}  // namespace engine
