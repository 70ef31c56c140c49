#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle in the object's local space; its world radius is `radius` times the larger of the
/// transform's x and y scale (a circle stays round under uneven scale).
class CircleCollider2D final : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
public:
    /// Local radius, world units before scaling; 0.5 by default.
    float radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    void Describe(FieldVisitor& v) override;

protected:
    physics::Shape2D ShapeAt(const physics::Pose2D& pose) const override;
    Vector2 ShapeExtent() const override { return {_radius, 0.0f}; }

private:
    float _radius = 0.5f;
};

}  // namespace engine
