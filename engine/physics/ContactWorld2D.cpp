#include "engine/physics/ContactWorld2D.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine::physics {

namespace {

uint64_t PairKey(uint32_t serialA, uint32_t serialB) {
    return (static_cast<uint64_t>(serialA) << 32) | serialB;
}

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
              .alive = true};
    _added.push_back(id);
    ++_liveCount;
    return id;
}

void ContactWorld2D::DestroyProxy(ProxyId id) {
    ENGINE_ASSERT(IsAlive(id));
    if (!IsAlive(id)) return;
    std::erase_if(_contacts, [id](const Contact& c) { return c.a == id || c.b == id; });
    _proxies[id].alive = false;
    _proxies[id].userData = nullptr;
    // The slot may still be named by the sweep order; it is reused only after the next step has dropped it.
    _pendingFree.push_back(id);
    --_liveCount;
}

bool ContactWorld2D::IsAlive(ProxyId id) const {
    return id >= 0 && id < static_cast<ProxyId>(_proxies.size()) && _proxies[id].alive;
}

void ContactWorld2D::SetShape(ProxyId id, const Shape2D& shape) {
    ENGINE_ASSERT(IsAlive(id));
    _proxies[id].shape = shape;
    _proxies[id].bounds = shape.Bounds();
}

void ContactWorld2D::SetTrigger(ProxyId id, bool isTrigger) {
    ENGINE_ASSERT(IsAlive(id));
    _proxies[id].isTrigger = isTrigger;
}

void ContactWorld2D::SetActive(ProxyId id, bool active) {
    ENGINE_ASSERT(IsAlive(id));
    _proxies[id].active = active;
}

void ContactWorld2D::SetUserData(ProxyId id, void* userData) {
    ENGINE_ASSERT(IsAlive(id));
    _proxies[id].userData = userData;
}

void ContactWorld2D::Step() {
    // Broad phase: boxes of the active proxies, sorted on x, in last step's order so little moves
    {
        BuildSweep();
        SortSweep();
    }
    // Narrow phase: exact tests of the pairs whose boxes meet and that hold a trigger
    FindPairs();
    // Contact events: today's pairs against yesterday's
    DiffContacts();
}

void ContactWorld2D::BuildSweep() {
    _sweep.clear();
    _inactive.clear();
    auto take = [&](ProxyId id) {
        const Proxy& p = _proxies[id];
        if (!p.alive) return;
        if (!p.active) {
            _inactive.push_back(id);
            return;
        }
        _sweep.push_back({p.bounds.min.x, p.bounds.max.x, p.bounds.min.y, p.bounds.max.y, id, p.isTrigger});
    };
    for (ProxyId id : _order) take(id);
    for (ProxyId id : _added) take(id);
    _added.clear();
    _free.insert(_free.end(), _pendingFree.begin(), _pendingFree.end());
    _pendingFree.clear();
    // Inactive proxies wait at the end of the order; the sort brings them back when they wake.
    _order.clear();
    for (const SweepEntry& e : _sweep) _order.push_back(e.id);
    _order.insert(_order.end(), _inactive.begin(), _inactive.end());
}

void ContactWorld2D::SortSweep() {
    // Insertion sort: shapes move little between steps, so the order is nearly right and this is linear.
    // A shuffled start (a scene just loaded) would make it quadratic; past a budget of moves, sort outright.
    const size_t budget = 8 * _sweep.size() + 64;
    size_t moves = 0;
    for (size_t i = 1; i < _sweep.size(); ++i) {
        SweepEntry e = _sweep[i];
        size_t j = i;
        while (j > 0 && _sweep[j - 1].minX > e.minX) {
            _sweep[j] = _sweep[j - 1];
            --j;
            ++moves;
        }
        _sweep[j] = e;
        if (moves > budget) {
            std::sort(_sweep.begin(), _sweep.end(), [](const SweepEntry& a, const SweepEntry& b) { return a.minX < b.minX; });
            break;
        }
    }
    for (size_t i = 0; i < _sweep.size(); ++i) _order[i] = _sweep[i].id;
}

void ContactWorld2D::FindPairs() {
    _found.clear();
    const size_t n = _sweep.size();
    for (size_t i = 0; i < n; ++i) {
        const SweepEntry& e = _sweep[i];
        for (size_t j = i + 1; j < n && _sweep[j].minX <= e.maxX; ++j) {
            const SweepEntry& o = _sweep[j];
            if (!(e.isTrigger || o.isTrigger)) continue;  // solids never touch each other here
            if (o.minY > e.maxY || o.maxY < e.minY) continue;
            const Proxy& pa = _proxies[e.id];
            const Proxy& pb = _proxies[o.id];
            if (!Overlap(pa.shape, pb.shape)) continue;
            if (pa.serial < pb.serial) {
                _found.push_back({PairKey(pa.serial, pb.serial), e.id, o.id});
            } else {
                _found.push_back({PairKey(pb.serial, pa.serial), o.id, e.id});
            }
        }
    }
    std::sort(_found.begin(), _found.end());
}

void ContactWorld2D::DiffContacts() {
    _events.clear();
    // Both lists are sorted by key: one merge gives the parted pairs and the new ones.
    size_t i = 0, j = 0;
    _begins.clear();
    auto event = [this](ContactEventType type, const Contact& c) {
        return ContactEvent{type, c.a, c.b, _proxies[c.a].userData, _proxies[c.b].userData};
    };
    while (i < _contacts.size() || j < _found.size()) {
        if (j == _found.size() || (i < _contacts.size() && _contacts[i].key < _found[j].key)) {
            _events.push_back(event(ContactEventType::End, _contacts[i++]));
        } else if (i == _contacts.size() || _found[j].key < _contacts[i].key) {
            _begins.push_back(event(ContactEventType::Begin, _found[j++]));
        } else {
            ++i;
            ++j;
        }
    }
    _events.insert(_events.end(), _begins.begin(), _begins.end());
    _contacts.swap(_found);
}

bool ContactWorld2D::AreTouching(ProxyId a, ProxyId b) const {
    if (!IsAlive(a) || !IsAlive(b)) return false;
    uint32_t sa = _proxies[a].serial, sb = _proxies[b].serial;
    Contact probe{PairKey(std::min(sa, sb), std::max(sa, sb)), a, b};
    return std::binary_search(_contacts.begin(), _contacts.end(), probe);
}

void ContactWorld2D::QueryPoint(Vector2 point, bool includeTriggers, std::vector<ProxyId>& out) const {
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
