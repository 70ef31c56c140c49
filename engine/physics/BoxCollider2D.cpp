/*
 * Builds the world box from a pose and describes its size after the base fields.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/Pose2D.h"

namespace engine {

physics::Shape2D BoxCollider2D::ShapeAt(const physics::Pose2D& pose) const {
    // Mirroring keeps sides positive: width 2 at scale -3 gives 6.
    Vector2 size{_size.x * std::fabs(pose.scale.x), _size.y * std::fabs(pose.scale.y)};
    return physics::Shape2D::Box(pose.Point(offset()), size, pose.angleDegrees);
}

void BoxCollider2D::Describe(FieldVisitor& v) {
    Collider2D::Describe(v);
    v.Field("_size", _size, FieldRange::AtLeast(0));
}

}  // namespace engine
