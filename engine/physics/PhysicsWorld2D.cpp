#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Pose2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

using physics::ContactEventType;
using physics::ProxyId;

namespace {

Collider2D& ColliderOf(physics::ContactWorld2D& world, ProxyId id) { return *static_cast<Collider2D*>(world.userData(id)); }

bool Passes(const Collider2D& c, QueryFilter filter) { return c.isTrigger() ? filter.includeTriggers : filter.includeSolids; }

// Calls the hook on every component of the receiving side that is active and enabled at that moment.
// Components added by a callback wait for the next contact; a side destroyed at once by one stops the rest.
void Notify(Collider2D& receiver, const Ref<Collider2D>& other, ContactEventType type) {
    Ref<GameObject> object(&receiver.gameObject());
    size_t count = object->components().size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* live = object.Get();
        Collider2D* otherCollider = other.Get();
        if (!live || !otherCollider || i >= live->components().size()) return;
        Component& c = *live->components()[i];
        if (!c.isActiveAndEnabled()) continue;
        if (type == ContactEventType::Begin) {
            RunHook(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(*otherCollider); });
        } else {
            RunHook(c, "OnTriggerExit2D", [&] { c.OnTriggerExit2D(*otherCollider); });
        }
    }
}

}  // namespace

PhysicsWorld2D::~PhysicsWorld2D() {
    // The scene may free its services before its objects: leave no collider pointing at a dead world.
    _contacts.ForEachProxy([this](ProxyId id) {
        Collider2D& c = ColliderOf(_contacts, id);
        c._world = nullptr;
        c._proxy = physics::NullProxy;
    });
}

void PhysicsWorld2D::Join(Collider2D& collider) {
    collider._proxy = _contacts.CreateProxy(
        {.shape = collider.WorldShape(), .isTrigger = collider.isTrigger(), .active = true, .userData = &collider});
    collider._world = this;
    collider._shapeKnown = false;
    collider._poseMoved = true;
}

void PhysicsWorld2D::Leave(Collider2D& collider) {
    _contacts.DestroyProxy(collider._proxy);
    collider._world = nullptr;
    collider._proxy = physics::NullProxy;
    collider._shapeKnown = false;
}

void PhysicsWorld2D::SyncColliders() {
    _contacts.ForEachProxy([this](ProxyId id) {
        Collider2D& c = ColliderOf(_contacts, id);
        bool active = c.isActiveAndEnabled();
        // Flags are written only when they changed: they rarely do, and each write is a checked call.
        if (_contacts.active(id) != active) _contacts.SetActive(id, active);
        if (_contacts.isTrigger(id) != c.isTrigger()) _contacts.SetTrigger(id, c.isTrigger());
        // An inactive shape is read again when it wakes; no need to follow it meanwhile.
        if (active) SyncShape(id, c);
    });
}

void PhysicsWorld2D::SyncShape(ProxyId id, Collider2D& c) {
    const Vector2 offset = c._offset, extent = c.ShapeExtent();
    // Most colliders of a level stand still as they are: neither their pose nor their own inputs moved.
    auto same = [](Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (c._shapeKnown && !c._poseMoved && same(offset, c._shapeInputs.offset) && same(extent, c._shapeInputs.extent))
        return;
    Collider2D::ShapeInputs inputs;
    inputs.offset = offset;
    inputs.extent = extent;
    // A transform that has not moved keeps the pose it had: only the collider's own inputs may differ.
    if (c._shapeKnown && !c._poseMoved) {
        inputs.position = c._shapeInputs.position;
        inputs.rotation = c._shapeInputs.rotation;
        inputs.scale = c._shapeInputs.scale;
    } else {
        c.transform().GetWorldPose(inputs.position, inputs.rotation, inputs.scale);
        c._poseMoved = false;
    }
    // Compared bit for bit: equal inputs make the same shape, and any other difference (a -0, a NaN) only
    // costs the shape made again.
    static_assert(sizeof(Collider2D::ShapeInputs) == 14 * sizeof(float), "inputs are compared as bytes");
    if (c._shapeKnown && std::memcmp(&inputs, &c._shapeInputs, sizeof inputs) == 0) return;
    _contacts.SetShape(id, c.ShapeAt(physics::Pose2D(inputs.position, inputs.rotation, inputs.scale)));
    c._shapeInputs = inputs;
    c._shapeKnown = true;
}

void PhysicsWorld2D::Step() {
    if (_stepping) {
        Log::Error("Physics step asked for from inside a trigger callback; ignored");
        return;
    }
    _stepping = true;
    SyncColliders();
    _contacts.Step();
    Dispatch();
    _stepping = false;
}

void PhysicsWorld2D::Dispatch() {
    // Every collider named by an event is alive now; take handles before any callback can destroy one.
    _calls.clear();
    for (const physics::ContactEvent& e : _contacts.Events()) {
        _calls.push_back({e.type, Ref<Collider2D>(static_cast<Collider2D*>(e.userA)),
                          Ref<Collider2D>(static_cast<Collider2D*>(e.userB))});
    }
    for (size_t i = 0; i < _calls.size(); ++i) {
        PendingCall call = _calls[i];
        if (Collider2D* a = call.a.Get()) Notify(*a, call.b, call.type);
        if (Collider2D* b = call.b.Get()) Notify(*b, call.a, call.type);
    }
}

bool PhysicsWorld2D::AreTouching(const Collider2D& a, const Collider2D& b) const {
    if (a._world != this || b._world != this) return false;
    return _contacts.AreTouching(a._proxy, b._proxy);
}

void PhysicsWorld2D::Query(const physics::Shape2D* shape, Vector2 point, std::vector<Collider2D*>& results,
                           QueryFilter filter) {
    // Shapes as they stand now, not as of the last step: a query may follow a move in the same frame.
    SyncColliders();
    _hits.clear();
    if (shape) {
        _contacts.QueryShape(*shape, filter.includeTriggers, _hits);
    } else {
        _contacts.QueryPoint(point, filter.includeTriggers, _hits);
    }
    for (ProxyId id : _hits) {
        Collider2D& c = ColliderOf(_contacts, id);
        if (Passes(c, filter)) results.push_back(&c);
    }
}

int PhysicsWorld2D::OverlapPoint(Vector2 point, std::vector<Collider2D*>& results, QueryFilter filter) {
    size_t before = results.size();
    Query(nullptr, point, results, filter);
    return static_cast<int>(results.size() - before);
}

int PhysicsWorld2D::OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results, QueryFilter filter) {
    size_t before = results.size();
    physics::Shape2D circle = physics::Shape2D::Circle(center, radius);
    Query(&circle, center, results, filter);
    return static_cast<int>(results.size() - before);
}

void PhysicsWorld2D::GatherShapes(std::vector<ShapeInfo>& out, QueryFilter filter) {
    SyncColliders();
    _hits.clear();
    _contacts.ForEachProxy([this](ProxyId id) {
        if (_contacts.active(id)) _hits.push_back(id);
    });
    std::sort(_hits.begin(), _hits.end(),
              [this](ProxyId a, ProxyId b) { return _contacts.serial(a) < _contacts.serial(b); });
    for (ProxyId id : _hits) {
        Collider2D& c = ColliderOf(_contacts, id);
        if (!Passes(c, filter)) continue;
        const physics::Shape2D& s = _contacts.shape(id);
        ShapeInfo info{.type = s.type,
                       .isTrigger = c.isTrigger(),
                       .corners = s.Corners(),
                       .center = s.center,
                       .radius = s.type == physics::ShapeType::Circle ? s.radius : 0.0f,
                       .collider = &c};
        out.push_back(info);
    }
}

}  // namespace engine
