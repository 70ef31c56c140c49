#pragma once
// The physics world of one scene, held as the scene service `scene.Service<PhysicsWorld2D>()`. Colliders
// join it by themselves; PhysicsSystem2D steps it after every physics step of the loop.
//
// Trigger contacts. After each step, every overlapping pair of active, enabled colliders with at least
// one trigger among them (edges touching count) is a contact. A new contact calls OnTriggerEnter2D(other)
// on every active and enabled component of the first collider's object, then of the second's (other =
// the other collider); a contact that has ended calls OnTriggerExit2D the same way. A pair is ordered by
// the colliders' join order, all ends of a step come before its begins, and each list runs in pair order,
// so a run replays identically.
//
// Ending contacts. A contact ends at the next step when the shapes part, when either collider is disabled,
// its object deactivated or its trigger flag cleared (making the pair solid-solid); the exit is sent then
// to whichever side still has active, enabled components (a deactivated object hears nothing). A collider
// that is destroyed leaves the world when its destruction takes effect, and its contacts end silently on
// both sides: no call ever names a collider that is gone, and calls of the current step still to come
// for a collider destroyed at once by an earlier callback are dropped. Disabling a collider inside a
// callback does not cancel the calls already due; the contact ends at the next step.
#include <array>
#include <vector>

#include "engine/physics/ContactWorld2D.h"
#include "engine/scene/Scene.h"

namespace engine {

class Collider2D;

/// What queries and the obstacle listing take in.
struct QueryFilter {
    bool includeTriggers = true;
    bool includeSolids = true;
};

/// One collider's world-space shape, for whoever builds from the scene's shapes (the navigation baker).
struct ShapeInfo {
    physics::ShapeType type = physics::ShapeType::Box;
    bool isTrigger = false;
    /// Box: corners counter-clockwise, from the lower left one in the box's own frame. Circle: its
    /// bounding square's corners.
    std::array<Vector2, 4> corners{};
    Vector2 center{0.0f};
    /// Circle: world radius; box: 0.
    float radius = 0.0f;
    Collider2D* collider = nullptr;
};

class PhysicsWorld2D final : public SceneService {
public:
    PhysicsWorld2D() = default;
    ~PhysicsWorld2D() override;

    /// Reads every collider's shape, trigger flag and active-and-enabled state.
    void SyncColliders();
    /// One contact pass: sync, find the contacts and call the behaviours.
    void Step();

    /// Colliders whose shape contains the point now, in join order; returns how many were added.
    int OverlapPoint(Vector2 point, std::vector<Collider2D*>& results, QueryFilter filter = {});
    /// Colliders overlapping the circle now (edges touching count), in join order; returns the count.
    int OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results, QueryFilter filter = {});
    /// Active, enabled colliders' world shapes, in join order.
    void GatherShapes(std::vector<ShapeInfo>& out, QueryFilter filter = {});

    int ColliderCount() const { return _contacts.ProxyCount(); }
    int ContactCount() const { return _contacts.ContactCount(); }
    bool AreTouching(const Collider2D& a, const Collider2D& b) const;
    physics::ContactWorld2D& contacts() { return _contacts; }

private:
    friend class Collider2D;
    void Join(Collider2D& collider);
    void Leave(Collider2D& collider);
    /// Makes the proxy's shape again only when what it is made from has changed.
    void SyncShape(physics::ProxyId id, Collider2D& collider);
    void Dispatch();
    void Query(const physics::Shape2D* shape, Vector2 point, std::vector<Collider2D*>& results, QueryFilter filter);

    struct PendingCall {
        physics::ContactEventType type;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };

    physics::ContactWorld2D _contacts;
    std::vector<physics::ProxyId> _hits;
    std::vector<PendingCall> _calls;
    bool _stepping = false;
};

}  // namespace engine
