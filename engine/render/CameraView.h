#pragma once
// How one camera maps the world onto the output: the numbers every drawing component needs per frame.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace engine {

struct CameraView {
    Vector2 center{0.0f};
    float cameraZ = 0.0f;
    /// Cosine and sine of the camera's rotation about +z.
    Vector2 axis{1.0f, 0.0f};
    /// Output pixels per world unit.
    float pixelsPerUnit = 1.0f;
    Vector2 screenSize{1.0f};

    /// Screen pixels, origin bottom-left, y up.
    Vector2 WorldToScreen(Vector3 p) const {
        float dx = p.x - center.x, dy = p.y - center.y;
        float lx = dx * axis.x + dy * axis.y, ly = -dx * axis.y + dy * axis.x;
        return {lx * pixelsPerUnit + screenSize.x * 0.5f, ly * pixelsPerUnit + screenSize.y * 0.5f};
    }
    Vector2 ScreenToWorld(Vector2 s) const {
        float lx = (s.x - screenSize.x * 0.5f) / pixelsPerUnit, ly = (s.y - screenSize.y * 0.5f) / pixelsPerUnit;
        return {center.x + lx * axis.x - ly * axis.y, center.y + lx * axis.y + ly * axis.x};
    }
    /// World box that holds everything the camera shows (larger than the view when rotated).
    Rect VisibleWorldRect() const {
        float hw = screenSize.x * 0.5f / pixelsPerUnit, hh = screenSize.y * 0.5f / pixelsPerUnit;
        float ex = std::abs(axis.x) * hw + std::abs(axis.y) * hh, ey = std::abs(axis.y) * hw + std::abs(axis.x) * hh;
        return Rect::MinMax(center - Vector2(ex, ey), center + Vector2(ex, ey));
    }
};

}  // namespace engine
