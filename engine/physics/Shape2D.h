#pragma once
// World-space collision shapes and the exact overlap tests between them. Pure geometry: the collider
// components turn their transform into one of these, the world and the queries only ever see shapes.
#include <array>

#include "engine/core/Math.h"

namespace engine::physics {

enum class ShapeType { Box, Circle };

/// Axis-aligned box in world units: lower and upper corners.
struct Aabb {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    /// Touching edges count as overlapping, like the shape tests below.
    bool Overlaps(const Aabb& o) const {
        return o.min.x <= max.x && min.x <= o.max.x && o.min.y <= max.y && min.y <= o.max.y;
    }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// One box (possibly rotated about its centre) or one circle, in world space.
/// Every overlap test treats the shape as closed: shapes that only touch do overlap.
struct Shape2D {
    ShapeType type = ShapeType::Circle;
    Vector2 center{0.0f};
    /// Box: half the width and height in world units, never negative. Unused by circles.
    Vector2 halfExtents{0.0f};
    /// Box: cosine and sine of its rotation about +z; (1, 0) for an axis-aligned box.
    Vector2 axis{1.0f, 0.0f};
    /// Circle: radius in world units, never negative. Unused by boxes.
    float radius = 0.0f;

    /// `angleDegrees` counter-clockwise about +z; negative sizes are taken by their magnitude.
    static Shape2D Box(Vector2 center, Vector2 size, float angleDegrees = 0.0f);
    static Shape2D Circle(Vector2 center, float radius);

    bool IsAxisAligned() const { return axis.y == 0.0f; }
    Aabb Bounds() const;
    /// Box corners counter-clockwise from the lower left one (in the box's own frame).
    std::array<Vector2, 4> Corners() const;
    bool ContainsPoint(Vector2 p) const;
    /// Point of this shape nearest to `p` (p itself when inside).
    Vector2 ClosestPoint(Vector2 p) const;
};

bool Overlap(const Shape2D& a, const Shape2D& b);

}  // namespace engine::physics
