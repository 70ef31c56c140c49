/*
 * Holds an RGBA colour as four floats that combine channel by channel and convert to bytes; its
 * arithmetic does not clamp, so products can leave [0, 1] until a byte getter is called.
 */
#pragma once
#include <cstdint>

namespace engine {

/// Linear colour with components in [0, 1].
struct Color {
    // Opaque white by default, so multiplying by a default colour changes nothing.
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color Lerp(Color a, Color b, float t);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
    /// 0..255 per channel, for the renderer.
    uint8_t R8() const;
    uint8_t G8() const;
    uint8_t B8() const;
    uint8_t A8() const;
};

}  // namespace engine
