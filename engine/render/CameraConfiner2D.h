#pragma once
// Keeps a camera rig's view inside a 2D shape: a collider of the scene (the world's bounds) or a polygon of
// points in this object's space. A concave shape confines to its convex hull.
#include <vector>

#include "engine/render/ConvexConfine.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D;

class CameraConfiner2D final : public Component {
    ENGINE_COMPONENT(CameraConfiner2D)
public:
    /// The collider whose shape bounds the view; takes precedence over the points while it exists.
    Collider2D* boundingShape2D() const;
    void SetBoundingShape2D(Collider2D* shape);
    /// Polygon corners in this object's space, used when no collider is set.
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points) { _points = std::move(points); }

    /// The bounding shape in world space as a counter-clockwise convex polygon; false when there is none.
    bool WorldHull(std::vector<Vector2>& hull) const;
    /// Moves `center` so a view of `halfExtents` (world units) stays inside; unchanged without a shape.
    Vector2 Confine(Vector2 center, Vector2 halfExtents) const;

    void Describe(FieldVisitor& v) override;

private:
    Ref<Collider2D> _boundingShape2D;
    std::vector<Vector2> _points;
    // The rig confines every frame: these buffers keep their capacity between calls so it does not allocate.
    mutable std::vector<Vector2> _corners;
    mutable std::vector<Vector2> _hull;
    mutable ConvexConfineScratch _confineScratch;
};

}  // namespace engine
