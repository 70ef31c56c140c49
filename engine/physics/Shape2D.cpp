/*
 * Builds boxes and circles and answers geometric questions about them: bounds, corners,
 * containment, closest point and overlap. A box is a centre, half extents and a unit axis for its
 * local x direction; point tests rotate into that frame, where its edges follow the axes, and
 * results rotate back. Overlap picks a pair test from the two types. The distance comparisons here
 * include equality, so shapes that just touch overlap.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Into and out of a box's own frame (centre at the origin, edges along the axes).
Vector2 ToLocal(const Shape2D& box, Vector2 p) {
    Vector2 d = p - box.center;
    // Dot products with the axis and its left-hand perpendicular; this undoes ToWorld only while
    // the axis has unit length.
    return {d.x * box.axis.x + d.y * box.axis.y, -d.x * box.axis.y + d.y * box.axis.x};
}

Vector2 ToWorld(const Shape2D& box, Vector2 local) {
    return {box.center.x + local.x * box.axis.x - local.y * box.axis.y,
            box.center.y + local.x * box.axis.y + local.y * box.axis.x};
}

bool CircleCircle(const Shape2D& a, const Shape2D& b) {
    Vector2 d = b.center - a.center;
    float r = a.radius + b.radius;
    // Comparing squares saves a square root: radii 1 and 2 with centres 3 apart give 9 <= 9, a
    // touch.
    return d.x * d.x + d.y * d.y <= r * r;
}

bool BoxCircle(const Shape2D& box, const Shape2D& circle) {
    // A circle centre inside the box is its own closest point, so the distance is about zero
    // there.
    Vector2 d = circle.center - box.ClosestPoint(circle.center);
    return d.x * d.x + d.y * d.y <= circle.radius * circle.radius;
}

// Half the length of the box's shadow on a unit axis.
float ProjectedRadius(const Shape2D& box, Vector2 unitAxis) {
    Vector2 u{box.axis.x, box.axis.y}, v{-box.axis.y, box.axis.x};
    return box.halfExtents.x * std::fabs(glm::dot(u, unitAxis)) + box.halfExtents.y * std::fabs(glm::dot(v, unitAxis));
}

// Separating axes: the two edge normals of each box.
bool BoxBox(const Shape2D& a, const Shape2D& b) {
    if (a.IsAxisAligned() && b.IsAxisAligned()) return a.Bounds().Overlaps(b.Bounds());
    Vector2 d = b.center - a.center;
    const Vector2 axes[4] = {{a.axis.x, a.axis.y}, {-a.axis.y, a.axis.x}, {b.axis.x, b.axis.y}, {-b.axis.y, b.axis.x}};
    for (Vector2 n : axes) {
        // One axis with a gap proves the boxes apart; they overlap only if none of the four shows
        // one.
        if (std::fabs(glm::dot(d, n)) > ProjectedRadius(a, n) + ProjectedRadius(b, n)) return false;
    }
    return true;
}

}  // namespace

Shape2D Shape2D::Box(Vector2 center, Vector2 size, float angleDegrees) {
    Shape2D s;
    s.type = ShapeType::Box;
    s.center = center;
    // Extents must not be negative: ContainsPoint would reject every point and std::clamp would
    // get reversed limits.
    s.halfExtents = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    // Exact multiples of 90 degrees keep the box axis-aligned (with swapped extents), so the common
    // case stays on the cheap path and free of rounding noise.
    float turns = angleDegrees / 90.0f;
    float whole = std::round(turns);
    if (turns == whole) {
        // Size (4, 2) at 90 degrees is one turn, odd, so half extents (2, 1) become (1, 2); at 180
        // the box covers itself and nothing changes.
        if ((static_cast<long long>(whole) & 1) != 0) std::swap(s.halfExtents.x, s.halfExtents.y);
    } else {
        float radians = angleDegrees * Mathf::Deg2Rad;
        s.axis = {Mathf::Cos(radians), Mathf::Sin(radians)};
    }
    return s;
}

Shape2D Shape2D::Circle(Vector2 center, float radius) {
    Shape2D s;
    s.type = ShapeType::Circle;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

Aabb Shape2D::Bounds() const {
    Vector2 e{radius, radius};
    if (type == ShapeType::Box) {
        float c = std::fabs(axis.x), s = std::fabs(axis.y);
        // Half extents (2, 1) at 45 degrees reach about 2.12 each way.
        e = {halfExtents.x * c + halfExtents.y * s, halfExtents.x * s + halfExtents.y * c};
    }
    return {center - e, center + e};
}

std::array<Vector2, 4> Shape2D::Corners() const {
    Vector2 h = type == ShapeType::Box ? halfExtents : Vector2{radius, radius};
    return {ToWorld(*this, {-h.x, -h.y}), ToWorld(*this, {h.x, -h.y}), ToWorld(*this, {h.x, h.y}),
            ToWorld(*this, {-h.x, h.y})};
}

bool Shape2D::ContainsPoint(Vector2 p) const {
    if (type == ShapeType::Circle) {
        Vector2 d = p - center;
        return d.x * d.x + d.y * d.y <= radius * radius;
    }
    Vector2 local = ToLocal(*this, p);
    return std::fabs(local.x) <= halfExtents.x && std::fabs(local.y) <= halfExtents.y;
}

Vector2 Shape2D::ClosestPoint(Vector2 p) const {
    if (type == ShapeType::Circle) {
        Vector2 d = p - center;
        float lengthSquared = d.x * d.x + d.y * d.y;
        // Returning here also keeps the division below away from a zero length.
        if (lengthSquared <= radius * radius) return p;
        return center + d * (radius / std::sqrt(lengthSquared));
    }
    Vector2 local = ToLocal(*this, p);
    local = {std::clamp(local.x, -halfExtents.x, halfExtents.x), std::clamp(local.y, -halfExtents.y, halfExtents.y)};
    return ToWorld(*this, local);
}

bool Overlap(const Shape2D& a, const Shape2D& b) {
    if (a.type == ShapeType::Circle) {
        // BoxCircle takes the box first, hence the swapped arguments.
        return b.type == ShapeType::Circle ? CircleCircle(a, b) : BoxCircle(b, a);
    }
    return b.type == ShapeType::Circle ? BoxCircle(a, b) : BoxBox(a, b);
}

}  // namespace engine::physics
