#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A box, `size` wide and high in the object's local space: scaled by the transform's x and y scale and
/// turned by its rotation about z.
class BoxCollider2D final : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
public:
    /// Local width and height, world units before scaling; (1, 1) by default.
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

    void Describe(FieldVisitor& v) override;

protected:
    physics::Shape2D ShapeAt(const physics::Pose2D& pose) const override;
    Vector2 ShapeExtent() const override { return _size; }

private:
    Vector2 _size{1.0f, 1.0f};
};

}  // namespace engine
