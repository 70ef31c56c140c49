#pragma once
// The plain values every renderer backend and drawing component share.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

/// 8-bit colour, the form a vertex carries to the backend.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
    bool operator==(const Color32&) const = default;
};

/// One vertex in screen pixels: origin at the bottom-left of the output, y up (the same space as
/// Camera::WorldToScreenPoint and pointer positions). `uv` is in [0, 1] across the texture, v down.
struct Vertex {
    Vector2 position{0.0f};
    Color32 color;
    Vector2 uv{0.0f};
};

/// A picture made by one renderer backend (and valid only with it).
class TextureHandle {
public:
    TextureHandle(int widthPixels, int heightPixels, bool opaque = false)
        : _width(widthPixels), _height(heightPixels), _opaque(opaque) {}
    virtual ~TextureHandle() = default;
    int width() const { return _width; }
    int height() const { return _height; }
    /// Every pixel has full alpha: drawn with an opaque tint it needs no blending.
    bool opaque() const { return _opaque; }

private:
    int _width, _height;
    bool _opaque;
};

}  // namespace engine
