#pragma once
// The output's size in pixels as of the last rendered frame (before the first one, the default window
// size), so screen-space maths works between renders and headless.
namespace engine {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
};

}  // namespace engine
