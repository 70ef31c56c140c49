#pragma once
#include "engine/core/Math.h"

namespace engine {

/// Axis-aligned rectangle stored as its lower corner and its size; xMax = xMin + width.
struct Rect {
    float xMin = 0, yMin = 0, width = 0, height = 0;

    float xMax() const { return xMin + width; }
    float yMax() const { return yMin + height; }
    Vector2 min() const { return {xMin, yMin}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    Vector2 center() const { return {xMin + width * 0.5f, yMin + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    /// Lower edges in, upper edges out.
    bool Contains(Vector2 p) const { return p.x >= xMin && p.x < xMax() && p.y >= yMin && p.y < yMax(); }
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin && o.xMin < xMax() && o.yMax() > yMin && o.yMin < yMax();
    }
    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    bool operator==(const Rect&) const = default;
};

/// Axis-aligned box by centre and extents, as colliders and renderers report their world bounds.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void Encapsulate(Vector3 p);
    bool Contains(Vector3 p) const;
};

}  // namespace engine
