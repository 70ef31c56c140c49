/*
 * Turns a collider or a list of local points into a convex world-space polygon and moves a view's
 * centre to fit inside it. The hull is rebuilt on each call, so a moved shape is followed without
 * being announced. The const methods write to shared mutable buffers, so one confiner must not be
 * used from two threads at once.
 */
#include "engine/render/CameraConfiner2D.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/render/ConvexConfine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider2D* CameraConfiner2D::boundingShape2D() const { return _boundingShape2D.Get(); }
void CameraConfiner2D::SetBoundingShape2D(Collider2D* shape) { _boundingShape2D.Reset(shape); }

bool CameraConfiner2D::WorldHull(std::vector<Vector2>& hull) const {
    std::vector<Vector2>& corners = _corners;
    corners.clear();
    if (const Collider2D* collider = _boundingShape2D.Get()) {
        physics::Shape2D shape = collider->WorldShape();
        if (shape.type == physics::ShapeType::Box) {
            for (Vector2 c : shape.Corners()) corners.push_back(c);
        } else {
            const int sides = 32;
            // The polygon's corners lie on the circle, so its sides cut slightly inside: about
            // 0.05 units at radius 10.
            for (int i = 0; i < sides; ++i) {
                float a = 2.0f * Mathf::PI * static_cast<float>(i) / sides;
                corners.push_back(shape.center + Vector2(std::cos(a), std::sin(a)) * shape.radius);
            }
        }
    } else {
        for (Vector2 p : _points) corners.push_back(ToVector2(transform().TransformPoint(Vector3(p, 0.0f))));
    }
    ConvexHull(corners, hull);
    // Fewer than three hull corners enclose no area, and Confine then leaves the centre as it was.
    return hull.size() >= 3;
}

Vector2 CameraConfiner2D::Confine(Vector2 center, Vector2 halfExtents) const {
    if (!WorldHull(_hull)) return center;
    return ConfineViewToConvex(_hull, center, halfExtents, _confineScratch);
}

void CameraConfiner2D::Describe(FieldVisitor& v) {
    v.Field("_boundingShape2D", _boundingShape2D);
    v.Field("_points", _points);
}

}  // namespace engine
