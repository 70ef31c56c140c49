#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Pose2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Collider2D::~Collider2D() {
    // Normally gone already (OnDestroy); this covers an object freed without its destroy hooks, whose
    // transform went first (it is the object's first component), taking its list of watchers along.
    Leave();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    if (_world) _world->_contacts.SetTrigger(_proxy, isTrigger);
}

physics::Shape2D Collider2D::WorldShape() const { return ShapeAt(physics::Pose2D(transform())); }

Bounds Collider2D::bounds() const {
    physics::Aabb box = WorldShape().Bounds();
    Bounds b;
    b.center = {(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f, transform().position().z};
    b.extents = {(box.max.x - box.min.x) * 0.5f, (box.max.y - box.min.y) * 0.5f, 0.0f};
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const { return WorldShape().ContainsPoint(point); }

bool Collider2D::IsTouching(const Collider2D& other) const { return physics::Overlap(WorldShape(), other.WorldShape()); }

void Collider2D::OnEnable() {
    if (!_world) gameObject().scene().Service<PhysicsWorld2D>().Join(*this);
    if (!_watching) {
        transform().AddWatcher(*this);
        _watching = true;
    }
}

// Stays in the world, inactive: its contacts end with exits at the next step, and enabling it again
// keeps its place in the join order.
void Collider2D::OnDisable() {
    if (_world) _world->_contacts.SetActive(_proxy, false);
}

void Collider2D::OnDestroy() {
    Leave();
    // The transform stays when only this component goes: it must not keep pointing here.
    if (_watching) transform().RemoveWatcher(*this);
    _watching = false;
}

void Collider2D::Leave() {
    if (_world) _world->Leave(*this);
}

void Collider2D::Describe(FieldVisitor& v) {
    v.Field("_isTrigger", _isTrigger);
    v.Field("_offset", _offset);
}

}  // namespace engine
