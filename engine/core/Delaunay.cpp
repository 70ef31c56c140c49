#include "engine/core/Delaunay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Room.h"

namespace engine {

namespace {

using Triangle = DelaunayBuffers::Triangle;

// Differences and products of floats are exact in double, so orientation is decided exactly but for the
// last subtraction; the circle test keeps a tolerance instead.
double Orient(Vector2 a, Vector2 b, Vector2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

/// Positive when d lies inside the circle through a, b, c (counter-clockwise).
double InCircle(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    double adx = double(a.x) - d.x, ady = double(a.y) - d.y;
    double bdx = double(b.x) - d.x, bdy = double(b.y) - d.y;
    double cdx = double(c.x) - d.x, cdy = double(c.y) - d.y;
    return (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) + (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
           (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
}

class Mesh {
public:
    Mesh(std::span<const Vector2> points, DelaunayBuffers& buffers, double circleTolerance)
        : _p(points), _b(buffers), _tolerance(circleTolerance) {}

    /// Cuts the convex hull polygon (counter-clockwise, straight runs included) into ears.
    bool TriangulateHull() {
        std::vector<int>& hull = _b.hull;
        int m = static_cast<int>(hull.size());
        // A linked ring of hull positions; owner[i] is the triangle outside edge i -> next[i] (-1: outside all).
        auto& _next = _b.next;
        auto& _prev = _b.prev;
        auto& _owner = _b.owner;
        _next.assign(static_cast<size_t>(m), 0);
        _prev.assign(static_cast<size_t>(m), 0);
        _owner.assign(static_cast<size_t>(m), -1);
        for (int i = 0; i < m; ++i) {
            _next[i] = (i + 1) % m;
            _prev[i] = (i + m - 1) % m;
        }
        int left = m, at = 0;
        auto clip = [&](int b) {
            int a = _prev[b], c = _next[b];
            int t = Add({hull[a], hull[b], hull[c]}, {_owner[a], _owner[b], -1});
            Link(_owner[a], hull[b], hull[a], t);
            Link(_owner[b], hull[c], hull[b], t);
            _next[a] = c;
            _prev[c] = a;
            _owner[a] = t;
            --left;
            return c;
        };
        // The points of straight runs first, each leaving a flat triangle that a flip turns into two real ones:
        // cut early, they cannot leave a run with nothing to pair it with at the end. A whole round without one
        // means only corners are left.
        for (int passed = 0; left > 3 && passed < left;) {
            if (Orient(P(hull[_prev[at]]), P(hull[at]), P(hull[_next[at]])) == 0.0) {
                at = clip(at);
                passed = 0;
            } else {
                at = _next[at];
                ++passed;
            }
        }
        // Then the corners: every corner of a convex polygon is an ear.
        for (int passed = 0; left > 3;) {
            if (Orient(P(hull[_prev[at]]), P(hull[at]), P(hull[_next[at]])) > 0.0) {
                at = clip(at);
                passed = 0;
            } else {
                at = _next[at];
                if (++passed > left) return false;  // no corner left: nothing a triangle could cover
            }
        }
        int a = at, b = _next[a], c = _next[b];
        int t = Add({hull[a], hull[b], hull[c]}, {_owner[a], _owner[b], _owner[c]});
        Link(_owner[a], hull[b], hull[a], t);
        Link(_owner[b], hull[c], hull[b], t);
        Link(_owner[c], hull[a], hull[c], t);
        return true;
    }

    /// Splits the triangle holding point q; false when none holds it (lost to rounding: q stays out).
    bool Insert(int q) {
        Vector2 point = P(q);
        for (int t = 0; t < static_cast<int>(_b.triangles.size()); ++t) {
            const Triangle& tri = _b.triangles[t];
            Vector2 a = P(tri.v[0]), b = P(tri.v[1]), c = P(tri.v[2]);
            if (Orient(a, b, point) < 0.0 || Orient(b, c, point) < 0.0 || Orient(c, a, point) < 0.0) continue;
            Split(t, q);
            return true;
        }
        return false;
    }

    /// Flips edges until every circumcircle is empty (Lawson): from any triangulation this ends Delaunay.
    void MakeDelaunay() {
        auto& flips = _b.flips;
        flips.clear();
        for (int t = 0; t < static_cast<int>(_b.triangles.size()); ++t)
            for (int k = 0; k < 3; ++k)
                if (_b.triangles[t].neighbour[k] > t) flips.emplace_back(t, k);
        // A bound no honest input reaches; it only guards against rounding making the flips go round.
        size_t budget = 64 * _b.triangles.size() * _b.triangles.size() + 64;
        while (!flips.empty() && budget-- > 0) {
            auto [t, k] = flips.back();
            flips.pop_back();
            FlipIfNeeded(t, k);
        }
    }

    void Write(std::vector<uint16_t>& out) const {
        for (const Triangle& t : _b.triangles) {
            if (Orient(P(t.v[0]), P(t.v[1]), P(t.v[2])) <= 0.0) continue;  // a sliver left on a straight run
            for (int k = 0; k < 3; ++k) out.push_back(static_cast<uint16_t>(t.v[k]));
        }
    }

private:
    Vector2 P(int i) const { return _p[static_cast<size_t>(i)]; }

    int Add(std::array<int, 3> v, std::array<int, 3> n) {
        _b.triangles.push_back({{v[0], v[1], v[2]}, {n[0], n[1], n[2]}});
        return static_cast<int>(_b.triangles.size()) - 1;
    }

    /// Triangle t's neighbour across its edge (a, b) becomes `to`.
    void Link(int t, int a, int b, int to) {
        if (t < 0) return;
        Triangle& tri = _b.triangles[t];
        for (int k = 0; k < 3; ++k)
            if (tri.v[k] == a && tri.v[(k + 1) % 3] == b) tri.neighbour[k] = to;
    }

    void Relink(int t, int from, int to) {
        if (t < 0) return;
        for (int& n : _b.triangles[t].neighbour)
            if (n == from) n = to;
    }

    void Split(int t, int q) {
        Triangle old = _b.triangles[t];
        int a = old.v[0], b = old.v[1], c = old.v[2];
        int t1 = static_cast<int>(_b.triangles.size()), t2 = t1 + 1;
        _b.triangles[t] = {{a, b, q}, {old.neighbour[0], t1, t2}};
        Add({b, c, q}, {old.neighbour[1], t2, t});
        Add({c, a, q}, {old.neighbour[2], t, t1});
        Relink(old.neighbour[1], t, t1);
        Relink(old.neighbour[2], t, t2);
    }

    void FlipIfNeeded(int t, int k) {
        Triangle& tri = _b.triangles[t];
        int u = tri.neighbour[k];
        if (u < 0) return;
        int a = tri.v[k], b = tri.v[(k + 1) % 3], c = tri.v[(k + 2) % 3];
        Triangle& other = _b.triangles[u];
        int m = 0;
        while (m < 3 && !(other.v[m] == b && other.v[(m + 1) % 3] == a)) ++m;
        if (m == 3) return;
        int d = other.v[(m + 2) % 3];
        Vector2 pa = P(a), pb = P(b), pc = P(c), pd = P(d);
        // A point split onto an edge leaves a flat triangle there: its long edge always goes.
        bool flat = Orient(pa, pb, pc) == 0.0 && glm::dot(pc - pa, pb - pa) > 0.0f && glm::dot(pc - pb, pa - pb) > 0.0f;
        if (!flat && InCircle(pa, pb, pc, pd) <= _tolerance) return;
        if (Orient(pa, pd, pc) <= 0.0 || Orient(pd, pb, pc) <= 0.0) return;  // not a convex quad
        int nbc = tri.neighbour[(k + 1) % 3], nca = tri.neighbour[(k + 2) % 3];
        int nad = other.neighbour[(m + 1) % 3], ndb = other.neighbour[(m + 2) % 3];
        _b.triangles[t] = {{a, d, c}, {nad, u, nca}};
        _b.triangles[u] = {{d, b, c}, {ndb, nbc, t}};
        Relink(nad, u, t);
        Relink(nbc, t, u);
        // The quad's four outer edges may now need a flip of their own.
        _b.flips.emplace_back(t, 0);
        _b.flips.emplace_back(t, 2);
        _b.flips.emplace_back(u, 0);
        _b.flips.emplace_back(u, 1);
    }

    std::span<const Vector2> _p;
    DelaunayBuffers& _b;
    double _tolerance;
};

// Rings grow a little at a time: each buffer gets room for this many points and more before it is filled, so
// a new largest ring reaches the heap only when the room has to double.
constexpr size_t kFirstRoom = 256;
void MakeRoomFor(DelaunayBuffers& b, size_t points) {
    for (auto* buffer : {&b.order, &b.hull, &b.next, &b.prev, &b.owner}) MakeRoom(*buffer, points, kFirstRoom);
    MakeRoom(b.onHull, points, kFirstRoom);
    MakeRoom(b.triangles, 2 * points, 2 * kFirstRoom);
    MakeRoom(b.flips, 4 * points, 4 * kFirstRoom);
}

}  // namespace

bool DelaunayTriangulate(std::span<const Vector2> points, std::vector<uint16_t>& triangles, DelaunayBuffers& buffers) {
    triangles.clear();
    buffers.triangles.clear();
    if (points.size() < 3 || points.size() > 65535) return false;
    MakeRoomFor(buffers, points.size());

    // Distinct points, left to right.
    std::vector<int>& order = buffers.order;
    order.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) order[i] = static_cast<int>(i);
    auto less = [&](int i, int j) {
        return points[i].x < points[j].x || (points[i].x == points[j].x && points[i].y < points[j].y);
    };
    std::sort(order.begin(), order.end(), less);
    order.erase(std::unique(order.begin(), order.end(), [&](int i, int j) { return points[i] == points[j]; }),
                order.end());
    if (order.size() < 3) return false;
    auto bend = std::find_if(order.begin() + 2, order.end(),
                             [&](int i) { return Orient(points[order[0]], points[order[1]], points[i]) != 0.0; });
    if (bend == order.end()) return false;  // all on one line: no area to cover

    // The hull with the points of its straight runs, counter-clockwise (lower chain, then upper).
    std::vector<int>& hull = buffers.hull;
    hull.clear();
    auto chain = [&](auto begin, auto end) {
        size_t base = hull.size();
        for (auto it = begin; it != end; ++it) {
            while (hull.size() >= base + 2 &&
                   Orient(points[hull[hull.size() - 2]], points[hull.back()], points[*it]) < 0.0)
                hull.pop_back();
            hull.push_back(*it);
        }
        hull.pop_back();  // the last is the first of the other chain
    };
    chain(order.begin(), order.end());
    chain(order.rbegin(), order.rend());

    Vector2 lo = points[order.front()], hi = lo;
    for (int i : order) {
        lo = glm::min(lo, points[i]);
        hi = glm::max(hi, points[i]);
    }
    double extent = std::max(double(hi.x) - lo.x, double(hi.y) - lo.y);
    Mesh mesh(points, buffers, 1e-10 * extent * extent * extent * extent);
    if (!mesh.TriangulateHull()) {
        buffers.triangles.clear();
        return false;
    }

    std::vector<char>& onHull = buffers.onHull;
    onHull.assign(points.size(), 0);
    for (int i : hull) onHull[i] = 1;
    for (int i : order)
        if (!onHull[i]) mesh.Insert(i);
    mesh.MakeDelaunay();
    mesh.Write(triangles);
    return !triangles.empty();
}

}  // namespace engine
