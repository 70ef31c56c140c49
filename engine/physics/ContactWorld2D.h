#pragma once
// Proxies (one per collider) and the trigger contacts between them. It knows nothing of scene objects:
// PhysicsWorld2D, the scene's physics service, keeps each proxy's shape current from its collider and turns
// the contact events into component calls.
#include <cstdint>
#include <vector>

#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/PairSet.h"
#include "engine/physics/Shape2D.h"

namespace engine::physics {

/// Index of a proxy in its world; reused after the proxy is destroyed, so keep it only while it lives.
using ProxyId = int32_t;
constexpr ProxyId NullProxy = -1;

struct ProxyDef {
    Shape2D shape;
    bool isTrigger = false;
    /// Inactive proxies keep their place but make no contacts and answer no queries.
    bool active = true;
    /// Handed back in contact events and queries; the world never reads it.
    void* userData = nullptr;
};

enum class ContactEventType { Begin, End };

/// `a` is always the proxy created first, so a pair reads the same way every step and every run.
struct ContactEvent {
    ContactEventType type;
    ProxyId a;
    ProxyId b;
    void* userA;
    void* userB;
};

class ContactWorld2D {
public:
    ProxyId CreateProxy(const ProxyDef& def);
    /// The proxy's contacts vanish without an End event: there is nothing left to tell about it. Its
    /// slot is free for the next proxy at once.
    void DestroyProxy(ProxyId id);

    void SetShape(ProxyId id, const Shape2D& shape);
    void SetTrigger(ProxyId id, bool isTrigger);
    void SetActive(ProxyId id, bool active);
    void SetUserData(ProxyId id, void* userData);

    const Shape2D& shape(ProxyId id) const { return _proxies[id].shape; }
    bool isTrigger(ProxyId id) const { return _proxies[id].isTrigger; }
    bool active(ProxyId id) const { return _proxies[id].active; }
    void* userData(ProxyId id) const { return _proxies[id].userData; }
    /// Creation number, unique within this world; orders pairs, events and query results.
    uint32_t serial(ProxyId id) const { return _proxies[id].serial; }
    bool IsAlive(ProxyId id) const;
    int ProxyCount() const { return _liveCount; }

    /// Calls `visit(ProxyId)` for every live proxy (any order). The visitor may change shapes and flags,
    /// not create or destroy proxies.
    template <class Visit>
    void ForEachProxy(Visit&& visit) {
        for (ProxyId id = 0; id < static_cast<ProxyId>(_proxies.size()); ++id) {
            if (_proxies[id].alive) visit(id);
        }
    }

    /// Finds every overlapping pair of active proxies with at least one trigger among them and compares
    /// the set with the previous step's: pairs that have parted give End events, new pairs Begin events.
    /// Ends come first, then begins, each in ascending order of (first serial, second serial).
    void Step();
    /// Events of the last `Step`, valid until the next one.
    const std::vector<ContactEvent>& Events() const { return _events; }
    /// Pairs touching after the last `Step`, less those of proxies destroyed since.
    int ContactCount() const;
    bool AreTouching(ProxyId a, ProxyId b) const;

    /// Active proxies that contain `point` / overlap `shape`, appended to `out` in creation order.
    void QueryPoint(Vector2 point, bool includeTriggers, std::vector<ProxyId>& out) const;
    void QueryShape(const Shape2D& shape, bool includeTriggers, std::vector<ProxyId>& out) const;

private:
    struct Proxy {
        Shape2D shape;
        Aabb bounds;
        void* userData = nullptr;
        uint32_t serial = 0;
        bool isTrigger = false;
        bool active = true;
        bool alive = false;
        /// Made, moved, reshaped or switched since the last step; a pair of two unchanged proxies touches
        /// now just as it did then.
        bool changed = true;
    };
    struct Contact {
        uint64_t key;  // (serial a << 32) | serial b, a < b
        ProxyId a, b;
        bool operator<(const Contact& o) const { return key < o.key; }
    };

    void FindPairs();
    /// FindPairs when few proxies changed: the unchanged pairs carry over, and only the changed proxies are
    /// tested, each against every other.
    void FindPairsOfChanged();
    void MarkChanged(ProxyId id);
    void DiffContacts();
    bool Live(const Contact& c) const;
    void AppendSorted(size_t first, std::vector<ProxyId>& out) const;

    std::vector<Proxy> _proxies;
    std::vector<ProxyId> _free;
    BroadPhaseGrid _grid;
    std::vector<BroadPhaseBox> _boxes;  // the active proxies' boxes, packed for the broad phase
    std::vector<ProxyId> _boxOwner;     // proxy of each box
    std::vector<std::pair<int32_t, int32_t>> _candidates;
    std::vector<Contact> _contacts;  // unordered; may name proxies destroyed since the step
    std::vector<Contact> _found;
    PairSet _contactSet;             // keys of _contacts
    PairSet _foundSet;
    std::vector<Contact> _ended;
    std::vector<Contact> _begun;
    std::vector<ContactEvent> _events;
    std::vector<ProxyId> _changed;  // proxies marked changed since the last step (may repeat)
    uint32_t _nextSerial = 1;
    int _liveCount = 0;
};

}  // namespace engine::physics
