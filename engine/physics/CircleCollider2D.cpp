/*
 * Builds the world circle from a pose and describes its radius after the base fields.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Pose2D.h"

namespace engine {

physics::Shape2D CircleCollider2D::ShapeAt(const physics::Pose2D& pose) const {
    // Magnitudes are compared, so scale (-3, 2) turns radius 0.5 into 1.5.
    float scale = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    return physics::Shape2D::Circle(pose.Point(offset()), _radius * scale);
}

void CircleCollider2D::Describe(FieldVisitor& v) {
    Collider2D::Describe(v);
    v.Field("_radius", _radius, FieldRange::AtLeast(0));
}

}  // namespace engine
