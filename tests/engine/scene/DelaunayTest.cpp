// The ring fill's triangulation: it must cover the points' convex hull exactly, with no triangle overlapping
// another and no point inside any triangle's circumcircle, on the shapes silk rings really take (straight
// runs, near-circles, repeated points) as well as on scattered points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Delaunay.h"
#include "engine/core/Math.h"

using namespace engine;

namespace {

double Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

/// Area of the convex hull, by a chain of its own.
double HullArea(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> h;
    for (int pass = 0; pass < 2; ++pass) {
        size_t base = h.size();
        for (Vector2 q : p) {
            while (h.size() >= base + 2 && Cross(h[h.size() - 2], h.back(), q) <= 0) h.pop_back();
            h.push_back(q);
        }
        h.pop_back();
        std::reverse(p.begin(), p.end());
    }
    double area = 0;
    for (size_t i = 0; i < h.size(); ++i) area += Cross({0, 0}, h[i], h[(i + 1) % h.size()]);
    return area / 2;
}

void ExpectDelaunayCoverOfHull(const std::vector<Vector2>& points, const char* what) {
    DelaunayBuffers buffers;
    std::vector<uint16_t> triangles;
    ASSERT_TRUE(DelaunayTriangulate(points, triangles, buffers)) << what;
    ASSERT_EQ(triangles.size() % 3, 0u) << what;
    double area = 0, extent = 0;
    for (Vector2 p : points) extent = std::max({extent, double(std::abs(p.x)), double(std::abs(p.y))});
    for (size_t t = 0; t < triangles.size(); t += 3) {
        Vector2 a = points[triangles[t]], b = points[triangles[t + 1]], c = points[triangles[t + 2]];
        double twice = Cross(a, b, c);
        EXPECT_GT(twice, 0.0) << what << ": triangle " << t / 3 << " is not counter-clockwise";
        area += twice / 2;
        // No point inside the circumcircle (beyond rounding).
        for (Vector2 d : points) {
            double adx = double(a.x) - d.x, ady = double(a.y) - d.y, bdx = double(b.x) - d.x, bdy = double(b.y) - d.y,
                   cdx = double(c.x) - d.x, cdy = double(c.y) - d.y;
            double det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
                         (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                         (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
            EXPECT_LE(det, 1e-6 * std::pow(2 * extent + 1, 4)) << what << ": a point inside triangle " << t / 3
                                                                 << "'s circumcircle";
        }
    }
    // Triangles that overlap or leave holes cannot add up to the hull's area.
    EXPECT_NEAR(area, HullArea(points), 1e-4 * std::max(1.0, HullArea(points))) << what;
}

TEST(DelaunayTest, CoversTheHullOfTheShapesRingsTake) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
    };
    std::vector<Case> cases = {
        {"a square walked point by point (straight runs)",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}}},
        {"corners and edge midpoints", {{1, 1}, {2.5f, 1}, {4, 1}, {4, 2.5f}, {4, 4}, {2.5f, 4}, {1, 4}, {1, 2.5f}}},
        {"an L, filled over its hull", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"a point given twice", {{0, 0}, {4, 0}, {4, 4}, {4, 4}, {0, 4}, {2, 1}}},
        {"a thin sliver", {{0, 0}, {10, 0.01f}, {20, 0}, {10, -0.01f}}},
        {"points inside a triangle", {{0, 0}, {10, 0}, {5, 9}, {5, 3}, {4, 2}, {6, 2}, {5, 1}}},
    };
    Case circle{"two hundred points on one circle", {}};
    for (int i = 0; i < 200; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / 200.0f;
        circle.points.push_back({5.0f * std::cos(a), 5.0f * std::sin(a)});
    }
    cases.push_back(circle);
    Case spiral{"a spiral of three hundred points", {}};
    for (int i = 0; i < 300; ++i) {
        float a = 0.3f * static_cast<float>(i), r = 0.5f + 0.03f * static_cast<float>(i);
        spiral.points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    cases.push_back(spiral);
    Case scattered{"four hundred scattered points on a coarse grid (many on one line or circle)", {}};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cell(0, 30);
    for (int i = 0; i < 400; ++i) scattered.points.push_back({cell(random) * 0.5f, cell(random) * 0.5f});
    cases.push_back(scattered);
    for (const Case& c : cases) ExpectDelaunayCoverOfHull(c.points, c.what);
}

TEST(DelaunayTest, ACircleOfPointsGivesOneTriangleFewerThanPointsMinusOne) {
    std::vector<Vector2> ring;
    for (int i = 0; i < 200; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / 200.0f;
        ring.push_back({5.0f * std::cos(a), 5.0f * std::sin(a)});
    }
    DelaunayBuffers buffers;
    std::vector<uint16_t> triangles;
    ASSERT_TRUE(DelaunayTriangulate(ring, triangles, buffers));
    EXPECT_EQ(triangles.size(), 3u * 198u);
}

TEST(DelaunayTest, NothingToCoverGivesNoTriangles) {
    DelaunayBuffers buffers;
    std::vector<uint16_t> triangles{1, 2, 3};
    EXPECT_FALSE(DelaunayTriangulate(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}, {5, 5}}, triangles, buffers));
    EXPECT_TRUE(triangles.empty());
    EXPECT_FALSE(DelaunayTriangulate(std::vector<Vector2>{{1, 1}, {1, 1}, {1, 1}}, triangles, buffers));
    EXPECT_FALSE(DelaunayTriangulate(std::vector<Vector2>{{0, 0}, {1, 0}}, triangles, buffers));
    EXPECT_FALSE(DelaunayTriangulate(std::vector<Vector2>{{0, 0}, {1, 0}, {0, 0}, {1, 0}}, triangles, buffers));
}

}  // namespace
