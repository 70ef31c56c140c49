/*
 * Keeps a view rectangle inside a convex shape by working on its centre alone. Each hull edge is
 * pushed inward by the rectangle's reach, and together the edges cut out the region where the
 * centre may lie; the wanted centre then moves to the nearest point of that region. A view that
 * does not fit is first scaled down by bisection. The clipping relies on the counter-clockwise
 * order that the hull builder produces.
 */
#include "engine/render/ConvexConfine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

struct HalfPlane {
    Vector2 normal;  // inward
    float offset;    // normal . q >= offset
};

// The constraint that edge `i` of the hull puts on the view's centre.
HalfPlane Constraint(const std::vector<Vector2>& hull, size_t i, Vector2 half) {
    Vector2 a = hull[i], b = hull[(i + 1) % hull.size()];
    // A quarter turn left of a counter-clockwise edge points inward. For the bottom edge of a
    // square from (0, 0) to (10, 10) and a half view of (2, 1), the normal is (0, 1) and the
    // centre needs y >= 1.
    Vector2 n = Normalized(Vector2(-(b.y - a.y), b.x - a.x));
    // The rectangle's support along the normal: how far its centre must stay from the edge.
    float support = std::abs(n.x) * half.x + std::abs(n.y) * half.y;
    return {n, glm::dot(n, a) + support};
}

// The feasible region for the view's centre, clipped out of the hull's box (Sutherland-Hodgman), into
// `scratch.region`; empty when the view cannot fit.
void Region(const std::vector<Vector2>& hull, Vector2 half, ConvexConfineScratch& scratch) {
    Vector2 lo = hull[0], hi = hull[0];
    for (Vector2 p : hull) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    std::vector<Vector2>& poly = scratch.region;
    std::vector<Vector2>& next = scratch.clipped;
    poly.assign({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
    for (size_t edge = 0; edge < hull.size(); ++edge) {
        HalfPlane h = Constraint(hull, edge, half);
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
            float da = glm::dot(h.normal, a) - h.offset, db = glm::dot(h.normal, b) - h.offset;
            if (da >= 0) next.push_back(a);
            // The two ends lie on different sides, so da - db is not zero. With da = 3 and db = -1
            // the crossing is 3/4 of the way from a to b.
            if ((da >= 0) != (db >= 0)) next.push_back(a + (b - a) * (da / (da - db)));
        }
        // After each edge the swap makes scratch.region the current result and frees the other
        // buffer for the next pass.
        poly.swap(next);
        if (poly.empty()) break;
    }
}

Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 d = b - a;
    float len2 = glm::dot(d, d);
    // Clipping can leave two equal corners; a zero length then gives `a` instead of a division by
    // zero.
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    return a + d * t;
}

// The region must hold at least one point. With one or two there is no inside, so the nearest
// point is taken directly.
Vector2 ClampInto(const std::vector<Vector2>& region, Vector2 p) {
    if (region.size() == 1) return region[0];
    bool inside = region.size() >= 3;
    for (size_t i = 0; i < region.size() && inside; ++i)
        if (Cross(region[i], region[(i + 1) % region.size()], p) < 0) inside = false;
    if (inside) return p;
    Vector2 best = region[0];
    float bestDistance = SqrMagnitude(best - p);
    for (size_t i = 0; i < region.size(); ++i) {
        Vector2 c = ClosestOnSegment(region[i], region[(i + 1) % region.size()], p);
        float d = SqrMagnitude(c - p);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

}  // namespace

std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    std::vector<Vector2> hull;
    ConvexHull(points, hull);
    return hull;
}

void ConvexHull(std::vector<Vector2>& points, std::vector<Vector2>& hull) {
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) {
        hull.assign(points.begin(), points.end());
        return;
    }
    hull.resize(points.size() * 2);
    size_t k = 0;
    // The lower chain, left to right: a point that makes a clockwise or straight turn is popped
    // before the next one goes in.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The upper chain, right to left. The rightmost point is already in place, and `t` stops the
    // pops from eating into the lower chain.
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The walk ends on the point it began with, so the repeat is cut. Points on one straight line
    // leave just two.
    hull.resize(k - 1);
}

Vector2 ConfineViewToConvex(const std::vector<Vector2>& hull, Vector2 center, Vector2 half) {
    ConvexConfineScratch scratch;
    return ConfineViewToConvex(hull, center, half, scratch);
}

Vector2 ConfineViewToConvex(const std::vector<Vector2>& hull, Vector2 center, Vector2 half,
                            ConvexConfineScratch& scratch) {
    if (hull.size() < 3) return center;
    Region(hull, half, scratch);
    if (scratch.region.empty()) {
        // Too big to fit: find the largest share of the view that fits, and confine that.
        float lo = 0.0f, hi = 1.0f;
        // `hi` is a share that did not fit and `lo` the largest found to fit, so 16 halvings
        // settle it to 1/65536. A half width of 6 in a square 10 wide ends near 5/6.
        for (int i = 0; i < 16; ++i) {
            float mid = (lo + hi) * 0.5f;
            Region(hull, half * mid, scratch);
            (scratch.region.empty() ? hi : lo) = mid;
        }
        // The last probe may have left the region empty, so it is rebuilt for the share that fits.
        Region(hull, half * lo, scratch);
        if (scratch.region.empty()) return center;
    }
    return ClampInto(scratch.region, center);
}

}  // namespace engine
