#pragma once
// Internal to the colliders.
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine::physics {

// The parts of a transform a 2D shape needs, each parent chain walked once.
struct Pose2D {
    Vector2 origin;
    Vector2 scale;
    float angleDegrees;
    Quaternion rotation;
    Vector3 scale3;

    explicit Pose2D(const Transform& t) {
        Vector3 p;
        t.GetWorldPose(p, rotation, scale3);
        Finish(p);
    }
    /// From a world pose already read off the transform (GetWorldPose).
    Pose2D(Vector3 position, Quaternion worldRotation, Vector3 worldScale)
        : rotation(worldRotation), scale3(worldScale) {
        Finish(position);
    }
    Vector2 Point(Vector2 local) const {
        Vector3 world = rotation * (scale3 * Vector3(local.x, local.y, 0.0f));
        return origin + Vector2{world.x, world.y};
    }

private:
    void Finish(Vector3 p) {
        origin = {p.x, p.y};
        scale = {scale3.x, scale3.y};
        // The direction the local x axis takes in the plane; also right for a sprite mirrored about y.
        Vector3 xAxis = rotation * Vector3(1, 0, 0);
        if (xAxis.y == 0.0f) {
            angleDegrees = xAxis.x >= 0.0f ? 0.0f : 180.0f;
        } else {
            angleDegrees = Mathf::Atan2(xAxis.y, xAxis.x) * Mathf::Rad2Deg;
        }
    }
};


}  // namespace engine::physics
