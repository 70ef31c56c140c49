#pragma once
// Delaunay triangulation of a small point set in the plane (a closed silk ring: tens to a few hundred points),
// covering the set's convex hull. The hull is cut into ears, the other points are inserted one by one and
// edges are flipped until every triangle's circumcircle is empty. Orientation decides every cut, so the result
// is always a triangulation (no overlaps, no holes) even where the points are nearly on one circle.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Working room of a triangulation, kept between calls so that triangulating again allocates nothing.
struct DelaunayBuffers {
    struct Triangle {
        int v[3];          // counter-clockwise point indices
        int neighbour[3];  // across edge (v[k], v[k + 1]); -1 on the hull
    };
    std::vector<int> order;
    std::vector<int> hull;
    std::vector<int> next, prev, owner;  // the hull as a ring while it is cut into ears
    std::vector<char> onHull;
    std::vector<Triangle> triangles;
    std::vector<std::pair<int, int>> flips;  // (triangle, edge) still to test
};

/// Triangles of `points` (three indices each into `points`, counter-clockwise) covering their convex hull, with
/// no point inside any triangle's circumcircle (within rounding). Points given twice are used once. False, and
/// no triangles, for fewer than three distinct points or points all on one line.
bool DelaunayTriangulate(std::span<const Vector2> points, std::vector<uint16_t>& triangles, DelaunayBuffers& buffers);

}  // namespace engine
