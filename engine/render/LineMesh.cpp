/*
 * Builds a triangle strip along a polyline, with joins at the corners and optional caps at the
 * ends. Repeated points are dropped first; then each point gets a station, the left and right
 * vertex indices where its incoming segment ends and its outgoing one starts. Quads link the
 * stations, so they can only be made once the stations exist. Output is appended to the caller's
 * buffers, and texture v runs from 0 on the left edge to 1 on the right.
 */
#include "engine/render/LineMesh.h"

#include <cmath>

namespace engine {
namespace {

// A mitre longer than this many half widths becomes a bevel (or a round join).
constexpr float MitreLimit = 2.0f;

Vector2 Unit(Vector2 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector stays zero instead of dividing by its length.
    return length > 0.0f ? v / length : Vector2(0.0f);
}
Vector2 Left(Vector2 d) { return {-d.y, d.x}; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

struct Builder {
    std::vector<Vertex>& vertices;
    std::vector<int>& indices;
    int Add(Vector2 p, const LinePoint& at, float v) {
        vertices.push_back({p, at.color, {at.u, v}});
        // The index counts from the start of the whole buffer, so meshes appended after earlier
        // ones still point at their own vertices.
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    void Quad(int l0, int r0, int l1, int r1) {
        Triangle(l0, r0, r1);
        Triangle(l0, r1, l1);
    }
    // Fan of the outer rim from direction `from` to `to` around `center` (shortest way), `radius` long.
    void Arc(int centerIndex, Vector2 center, Vector2 from, Vector2 to, float radius, int steps, const LinePoint& at,
             float v, int firstRim, int lastRim) {
        float a0 = std::atan2(from.y, from.x), a1 = std::atan2(to.y, to.x);
        // Brought into -180 to 180 degrees to take the short way: from 170 to -170 the raw
        // difference is -340, which becomes 20.
        float sweep = a1 - a0;
        while (sweep > Mathf::PI) sweep -= 2 * Mathf::PI;
        while (sweep < -Mathf::PI) sweep += 2 * Mathf::PI;
        int previous = firstRim;
        for (int k = 1; k <= steps; ++k) {
            // Only the points between the two given rim vertices are new. A 90 degree sweep with 2
            // steps adds them at 30 and 60 degrees and makes 3 triangles; 0 steps makes a single
            // triangle.
            float a = a0 + sweep * static_cast<float>(k) / static_cast<float>(steps + 1);
            int rim = Add(center + Vector2(std::cos(a), std::sin(a)) * radius, at, v);
            Triangle(centerIndex, previous, rim);
            previous = rim;
        }
        Triangle(centerIndex, previous, lastRim);
    }
};

using Station = LineMeshScratch::Station;

Station Join(Builder& b, const LinePoint& p, Vector2 dIn, Vector2 dOut, const LineMeshOptions& o) {
    Vector2 nIn = Left(dIn), nOut = Left(dOut);
    float hw = p.halfWidth;
    // Cosine of half the angle between the normals, never negative (unlike a dot with a rounded bisector).
    float cosHalf = std::sqrt(std::max(0.0f, (1.0f + nIn.x * nOut.x + nIn.y * nOut.y) * 0.5f));
    // Below a turn of about 1.6 degrees the join is treated as straight, and one vertex pair
    // serves both segments.
    if (cosHalf > 0.9999f) {
        int l = b.Add(p.position + nOut * hw, p, 0.0f), r = b.Add(p.position - nOut * hw, p, 1.0f);
        return {l, r, l, r};
    }
    if (cosHalf < 1e-3f) {
        // A full reversal: the strip folds back on itself, squarely, instead of a mitre to infinity.
        int l = b.Add(p.position + nIn * hw, p, 0.0f), r = b.Add(p.position - nIn * hw, p, 1.0f);
        // The sides swap for the outgoing segment, because the left of one direction is the right
        // of its opposite.
        return {l, r, r, l};
    }
    Vector2 mitre = Unit(nIn + nOut);
    // The offset edges of both segments meet this far from the point. A right-angle turn has
    // cosHalf 0.707 and a mitre of 1.41 half widths; the limit of 2 is reached at a turn of 120
    // degrees.
    float mitreLength = hw / cosHalf;
    bool turnsLeft = Cross(dIn, dOut) > 0.0f;
    if (mitreLength <= hw * MitreLimit && o.cornerVertices == 0) {
        int l = b.Add(p.position + mitre * mitreLength, p, 0.0f), r = b.Add(p.position - mitre * mitreLength, p, 1.0f);
        return {l, r, l, r};
    }
    // The inner side keeps a (shortened) mitre point; the outer side gets a bevel or an arc.
    float innerLength = std::min(mitreLength, hw * MitreLimit * 2.0f);
    // The mitre direction points to the left side, which is the inner side of a left turn, so a
    // right turn flips it. The cap of 4 half widths holds a very sharp corner back from shooting
    // far along the line.
    Vector2 inner = p.position + (turnsLeft ? mitre : -mitre) * innerLength;
    float outerSign = turnsLeft ? -1.0f : 1.0f;
    int innerIndex = b.Add(inner, p, turnsLeft ? 0.0f : 1.0f);
    // Two outer vertices, one square to each segment; the wedge between them is what the bevel or
    // arc fills.
    int outerIn = b.Add(p.position + nIn * (hw * outerSign), p, turnsLeft ? 1.0f : 0.0f);
    int outerOut = b.Add(p.position + nOut * (hw * outerSign), p, turnsLeft ? 1.0f : 0.0f);
    if (o.cornerVertices > 0) {
        int centerIndex = b.Add(p.position, p, 0.5f);
        b.Triangle(innerIndex, outerIn, centerIndex);
        b.Triangle(innerIndex, centerIndex, outerOut);
        b.Arc(centerIndex, p.position, nIn * outerSign, nOut * outerSign, hw, o.cornerVertices, p, 0.5f, outerIn,
              outerOut);
    } else {
        b.Triangle(innerIndex, outerIn, outerOut);
    }
    // Both segments share the inner vertex and differ only on the outer side, whichever of left
    // and right that is.
    if (turnsLeft) return {innerIndex, outerIn, innerIndex, outerOut};
    return {outerIn, innerIndex, outerOut, innerIndex};
}

void Cap(Builder& b, const LinePoint& p, Vector2 outward, int left, int right, int steps) {
    if (steps <= 0) return;
    int centerIndex = b.Add(p.position, p, 0.5f);
    // Both halves of the half disc, so each arc stays under 180 degrees.
    int tip = b.Add(p.position + outward * p.halfWidth, p, 0.5f);
    // A single arc over exactly 180 degrees would have no shortest way and could sweep through the
    // line instead of around its end; the tip fixes the side.
    Vector2 leftDir = Unit(b.vertices[static_cast<size_t>(left)].position - p.position);
    Vector2 rightDir = Unit(b.vertices[static_cast<size_t>(right)].position - p.position);
    // The tip counts as one of the rim points. With 6 steps, half is 3 and each arc adds 2 more, 5
    // in all; up to 3 steps give the tip alone.
    int half = std::max(1, steps / 2);
    b.Arc(centerIndex, p.position, leftDir, outward, p.halfWidth, half - 1 > 0 ? half - 1 : 0, p, 0.5f, left, tip);
    b.Arc(centerIndex, p.position, outward, rightDir, p.halfWidth, half - 1 > 0 ? half - 1 : 0, p, 0.5f, tip, right);
}

}  // namespace

void BuildLineMesh(const std::vector<LinePoint>& input, const LineMeshOptions& options, std::vector<Vertex>& vertices,
                   std::vector<int>& indices) {
    LineMeshScratch scratch;
    BuildLineMesh(input, options, vertices, indices, scratch);
}

void BuildLineMesh(const std::vector<LinePoint>& input, const LineMeshOptions& options, std::vector<Vertex>& vertices,
                   std::vector<int>& indices, LineMeshScratch& scratch) {
    // Drop repeated points: they have no direction.
    std::vector<LinePoint>& points = scratch.points;
    points.clear();
    points.reserve(input.size());
    for (const LinePoint& p : input) {
        if (!points.empty()) {
            Vector2 d = p.position - points.back().position;
            // Closer than 0.001 pixels to the last kept point. The earlier point wins, and the
            // width and colour of the dropped one are lost.
            if (d.x * d.x + d.y * d.y < 1e-6f) continue;
        }
        points.push_back(p);
    }
    bool loop = options.loop && points.size() > 2;
    if (loop) {
        Vector2 d = points.back().position - points.front().position;
        // A loop whose last point repeats the first would have a closing segment without
        // direction, so the repeat goes.
        if (d.x * d.x + d.y * d.y < 1e-6f) points.pop_back();
    }
    size_t n = points.size();
    // Returns before anything is appended, so the caller's buffers stay as they were.
    if (n < 2) return;

    Builder b{vertices, indices};
    auto direction = [&](size_t from, size_t to) { return Unit(points[to].position - points[from].position); };
    std::vector<Station>& stations = scratch.stations;
    stations.assign(n, Station{});
    for (size_t i = 0; i < n; ++i) {
        bool first = i == 0, last = i == n - 1;
        if (!loop && (first || last)) {
            // An open end has just one neighbour, so its edge is cut square to that segment.
            Vector2 d = first ? direction(0, 1) : direction(n - 2, n - 1);
            Vector2 nrm = Left(d) * points[i].halfWidth;
            int l = b.Add(points[i].position + nrm, points[i], 0.0f), r = b.Add(points[i].position - nrm, points[i], 1.0f);
            stations[i] = {l, r, l, r};
            continue;
        }
        // In a loop the first and last points take each other as neighbours, so their corners are
        // joined like the rest.
        Vector2 dIn = direction(first ? n - 1 : i - 1, i), dOut = direction(i, last ? 0 : i + 1);
        stations[i] = Join(b, points[i], dIn, dOut, options);
    }
    for (size_t i = 0; i + 1 < n; ++i)
        b.Quad(stations[i].outLeft, stations[i].outRight, stations[i + 1].inLeft, stations[i + 1].inRight);
    if (loop) {
        b.Quad(stations[n - 1].outLeft, stations[n - 1].outRight, stations[0].inLeft, stations[0].inRight);
        return;
    }
    // Seen along the outward direction of the start, which is against the line, left and right
    // trade places; hence the swapped indices.
    Cap(b, points[0], -direction(0, 1), stations[0].inRight, stations[0].inLeft, options.capVertices);
    Cap(b, points[n - 1], direction(n - 2, n - 1), stations[n - 1].outLeft, stations[n - 1].outRight,
        options.capVertices);
}

}  // namespace engine
