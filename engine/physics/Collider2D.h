#pragma once
// The base of the 2D collision shapes attached to scene objects. A collider joins its scene's physics
// world when it is first enabled and leaves it when destroyed; the world reads its shape from the
// transform at every physics step (only when the transform says it moved) and tells the object's behaviours
// when trigger contacts begin and end.
#include "engine/core/Rect.h"
#include "engine/physics/ContactWorld2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformWatcher.h"

namespace engine {

class PhysicsWorld2D;
namespace physics {
struct Pose2D;
}

class Collider2D : public Component, private TransformWatcher {
    ENGINE_COMPONENT(Collider2D)
public:
    ~Collider2D() override;

    /// A trigger reports contacts with every other shape; two solid shapes never report one.
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// Centre of the shape in the object's local space (scaled and rotated with it).
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    /// The object this collider is attached to.
    GameObject& attachedObject() const { return gameObject(); }

    /// The shape in world space from the transform as it stands now (not as of the last physics step).
    physics::Shape2D WorldShape() const;
    /// World-space axis-aligned box around the shape, z = the object's z with no depth.
    Bounds bounds() const;
    /// Whether the world-space point lies in the shape (edges included); ignores enabled and active.
    bool OverlapPoint(Vector2 point) const;
    /// Whether this shape and the other overlap now (edges included); ignores enabled, active and triggers.
    bool IsTouching(const Collider2D& other) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(FieldVisitor& v) override;

protected:
    /// The shape at a world pose already read off the transform.
    virtual physics::Shape2D ShapeAt(const physics::Pose2D& pose) const = 0;
    /// What besides the pose and the offset decides the shape (a box's size, a circle's radius).
    virtual Vector2 ShapeExtent() const = 0;

private:
    friend class PhysicsWorld2D;
    void Leave();
    /// The transform or one above it moved: the world pose is read again at the next step.
    void TransformChanged() override { _poseMoved = true; }

    // Everything the world shape is made from, as of the proxy's last shape. A level's fixed shapes are
    // read every physics step; when none of this changed by a bit, the proxy's shape is still exact.
    struct ShapeInputs {
        Vector3 position{0.0f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{0.0f};
        Vector2 offset{0.0f};
        Vector2 extent{0.0f};
    };

    bool _isTrigger = false;
    bool _shapeKnown = false;  // _shapeInputs made the proxy's shape
    // The world pose may differ from the one in _shapeInputs. Heard from the transform while this collider
    // watches it, from joining a world until it is destroyed.
    bool _poseMoved = true;
    bool _watching = false;
    Vector2 _offset{0.0f};
    PhysicsWorld2D* _world = nullptr;
    physics::ProxyId _proxy = physics::NullProxy;
    ShapeInputs _shapeInputs;
};

}  // namespace engine
