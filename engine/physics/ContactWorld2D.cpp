#include "engine/physics/ContactWorld2D.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine::physics {

namespace {

// Serials 3 and 7 give 0x0000000300000007, so sorting by key sorts by first serial, then second.
// Serials start at 1, which keeps the key off 0, the value PairSet reserves for empty slots.
uint64_t PairKey(uint32_t serialA, uint32_t serialB) {
    return (static_cast<uint64_t>(serialA) << 32) | serialB;
}

// Up to this many tests of a changed proxy against another, a step finds its pairs from the changed ones
// alone: a level whose walls stand still while the spider moves tests the spider against each once.
constexpr size_t kChangedWork = 4096;

}  // namespace

ProxyId ContactWorld2D::CreateProxy(const ProxyDef& def) {
    ProxyId id;
    if (!_free.empty()) {
        id = _free.back();
        _free.pop_back();
    } else {
        id = static_cast<ProxyId>(_proxies.size());
        _proxies.emplace_back();
    }
    Proxy& p = _proxies[id];
    p = Proxy{.shape = def.shape,
              .bounds = def.shape.Bounds(),
              .userData = def.userData,
              .serial = _nextSerial++,
              .isTrigger = def.isTrigger,
              .active = def.active,
              .alive = true,
              .changed = true};
    _changed.push_back(id);
    ++_liveCount;
    return id;
}

void ContactWorld2D::DestroyProxy(ProxyId id) {
    ENGINE_ASSERT(IsAlive(id));
    if (!IsAlive(id)) return;
    // Its contacts stay listed until the next step, which drops them without events (see Live).
    _proxies[id].alive = false;
    _proxies[id].userData = nullptr;
    _free.push_back(id);
    --_liveCount;
}

bool ContactWorld2D::IsAlive(ProxyId id) const {
    return id >= 0 && id < static_cast<ProxyId>(_proxies.size()) && _proxies[id].alive;
}

void ContactWorld2D::SetShape(ProxyId id, const Shape2D& shape) {
    ENGINE_ASSERT(IsAlive(id));
    _proxies[id].shape = shape;
    _proxies[id].bounds = shape.Bounds();
    MarkChanged(id);
}

void ContactWorld2D::MarkChanged(ProxyId id) {
    if (_proxies[id].changed) return;
    _proxies[id].changed = true;
    _changed.push_back(id);
}

void ContactWorld2D::SetTrigger(ProxyId id, bool isTrigger) {
    ENGINE_ASSERT(IsAlive(id));
    if (_proxies[id].isTrigger != isTrigger) MarkChanged(id);
    _proxies[id].isTrigger = isTrigger;
}

void ContactWorld2D::SetActive(ProxyId id, bool active) {
    ENGINE_ASSERT(IsAlive(id));
    if (_proxies[id].active != active) MarkChanged(id);
    _proxies[id].active = active;
}

void ContactWorld2D::SetUserData(ProxyId id, void* userData) {
    ENGINE_ASSERT(IsAlive(id));
    _proxies[id].userData = userData;
}

void ContactWorld2D::Step() {
    // Broad and narrow phase: today's touching pairs
    FindPairs();
    // Contact events: today's pairs against yesterday's
    DiffContacts();
    for (ProxyId id : _changed) _proxies[id].changed = false;
    _changed.clear();
}

void ContactWorld2D::FindPairs() {
    if (_changed.size() * _proxies.size() <= kChangedWork) {
        FindPairsOfChanged();
        return;
    }
    _boxes.clear();
    _boxOwner.clear();
    for (ProxyId id = 0; id < static_cast<ProxyId>(_proxies.size()); ++id) {
        const Proxy& p = _proxies[id];
        if (!p.alive || !p.active) continue;
        _boxes.push_back({p.bounds, p.isTrigger});
        _boxOwner.push_back(id);
    }
    _candidates.clear();
    _grid.FindPairs(_boxes, _candidates);
    _found.clear();
    for (auto [i, j] : _candidates) {
        ProxyId a = _boxOwner[i], b = _boxOwner[j];
        const Proxy& pa = _proxies[a];
        const Proxy& pb = _proxies[b];
        if (pa.serial > pb.serial) std::swap(a, b);
        const uint64_t key = PairKey(_proxies[a].serial, _proxies[b].serial);
        // Two proxies that have not changed since the last step were a candidate pair then too, and were
        // tested: that answer stands. A level's confines touch every obstacle in it, step after step.
        const bool touching = !pa.changed && !pb.changed ? _contactSet.Contains(key) : Overlap(pa.shape, pb.shape);
        if (touching) _found.push_back({key, a, b});
    }
}

void ContactWorld2D::FindPairsOfChanged() {
    // A slot destroyed and made again is listed twice.
    std::sort(_changed.begin(), _changed.end());
    _changed.erase(std::unique(_changed.begin(), _changed.end()), _changed.end());
    _found.clear();
    // Both proxies unchanged, so both still active: still touching, as the last step found.
    for (const Contact& c : _contacts)
        if (Live(c) && !_proxies[c.a].changed && !_proxies[c.b].changed) _found.push_back(c);
    // The test the broad and narrow phases make, for every pair with a changed proxy (two changed ones once).
    const auto count = static_cast<ProxyId>(_proxies.size());
    for (ProxyId id : _changed) {
        const Proxy& p = _proxies[id];
        if (!p.alive || !p.active) continue;
        for (ProxyId other = 0; other < count; ++other) {
            const Proxy& o = _proxies[other];
            if (other == id || !o.alive || !o.active || (o.changed && other < id)) continue;
            if (!(p.isTrigger || o.isTrigger) || !p.bounds.Overlaps(o.bounds) || !Overlap(p.shape, o.shape)) continue;
            ProxyId a = id, b = other;
            if (_proxies[a].serial > _proxies[b].serial) std::swap(a, b);
            _found.push_back({PairKey(_proxies[a].serial, _proxies[b].serial), a, b});
        }
    }
}

// A contact both of whose proxies still exist: a destroyed proxy's slot may hold a newer proxy by now,
// which the serials in the key tell apart.
bool ContactWorld2D::Live(const Contact& c) const {
    // If slot 2 held serial 5 and now holds serial 9, a contact keyed with 5 fails here although
    // the slot is alive.
    const Proxy& a = _proxies[c.a];
    const Proxy& b = _proxies[c.b];
    return a.alive && b.alive && a.serial == static_cast<uint32_t>(c.key >> 32) &&
           b.serial == static_cast<uint32_t>(c.key & 0xFFFFFFFFu);
}

void ContactWorld2D::DiffContacts() {
    // The same pairs in the same order as the last step (the pairs are found in an order fixed by the
    // proxies): nothing began or ended, and the set of keys already holds them.
    if (_found.size() == _contacts.size() &&
        std::equal(_found.begin(), _found.end(), _contacts.begin(),
                   [](const Contact& x, const Contact& y) { return x.key == y.key; })) {
        _events.clear();
        _contacts.swap(_found);
        return;
    }
    // Set lookups instead of sorting every contact: only the few changes of a step get sorted.
    _foundSet.Reset(_found.size());
    for (const Contact& c : _found) _foundSet.Insert(c.key);
    _ended.clear();
    for (const Contact& c : _contacts) {
        if (Live(c) && !_foundSet.Contains(c.key)) _ended.push_back(c);
    }
    _begun.clear();
    for (const Contact& c : _found) {
        if (!_contactSet.Contains(c.key)) _begun.push_back(c);
    }
    std::sort(_ended.begin(), _ended.end());
    std::sort(_begun.begin(), _begun.end());
    _events.clear();
    auto event = [this](ContactEventType type, const Contact& c) {
        return ContactEvent{type, c.a, c.b, _proxies[c.a].userData, _proxies[c.b].userData};
    };
    for (const Contact& c : _ended) _events.push_back(event(ContactEventType::End, c));
    for (const Contact& c : _begun) _events.push_back(event(ContactEventType::Begin, c));
    _contacts.swap(_found);
    std::swap(_contactSet, _foundSet);
}

int ContactWorld2D::ContactCount() const {
    int count = 0;
    for (const Contact& c : _contacts) count += Live(c) ? 1 : 0;
    return count;
}

bool ContactWorld2D::AreTouching(ProxyId a, ProxyId b) const {
    if (!IsAlive(a) || !IsAlive(b)) return false;
    uint32_t sa = _proxies[a].serial, sb = _proxies[b].serial;
    // Keys are stored lower serial first, so the arguments may come in either order. The answer is
    // as of the last step, not the current shapes.
    return _contactSet.Contains(PairKey(std::min(sa, sb), std::max(sa, sb)));
}

void ContactWorld2D::QueryPoint(Vector2 point, bool includeTriggers, std::vector<ProxyId>& out) const {
    // Only results from here on are sorted; what the caller already had in the vector keeps its
    // place.
    size_t first = out.size();
    for (ProxyId id = 0; id < static_cast<ProxyId>(_proxies.size()); ++id) {
        const Proxy& p = _proxies[id];
        if (!p.alive || !p.active || (p.isTrigger && !includeTriggers)) continue;
        if (p.bounds.Contains(point) && p.shape.ContainsPoint(point)) out.push_back(id);
    }
    AppendSorted(first, out);
}

void ContactWorld2D::QueryShape(const Shape2D& shape, bool includeTriggers, std::vector<ProxyId>& out) const {
    size_t first = out.size();
    Aabb box = shape.Bounds();
    for (ProxyId id = 0; id < static_cast<ProxyId>(_proxies.size()); ++id) {
        const Proxy& p = _proxies[id];
        if (!p.alive || !p.active || (p.isTrigger && !includeTriggers)) continue;
        if (p.bounds.Overlaps(box) && Overlap(p.shape, shape)) out.push_back(id);
    }
    AppendSorted(first, out);
}

// Slots are reused, so slot order is not creation order; results are put in creation order.
void ContactWorld2D::AppendSorted(size_t first, std::vector<ProxyId>& out) const {
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [this](ProxyId a, ProxyId b) { return _proxies[a].serial < _proxies[b].serial; });
}

}  // namespace engine::physics
