#pragma once
// Geometry of the camera confiner: keeping an axis-aligned view rectangle inside a convex shape.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Counter-clockwise convex hull (Andrew's monotone chain); collinear points dropped.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
/// The same hull written into `hull`; `points` is sorted and deduplicated in place. Reusing both buffers
/// keeps a per-frame caller from allocating.
void ConvexHull(std::vector<Vector2>& points, std::vector<Vector2>& hull);

/// Working space of ConfineViewToConvex. A caller that confines every frame keeps one, so the clipping
/// reuses its buffers instead of allocating new ones each time.
struct ConvexConfineScratch {
    std::vector<Vector2> region;
    std::vector<Vector2> clipped;
};

/// The point nearest `center` at which a view of `halfExtents` lies wholly inside the convex CCW `hull`.
/// When the view is too large for the shape it is shrunk in thought until it fits, so the camera
/// settles on the middle of the shape. A hull of fewer than 3 points leaves `center` as it is.
Vector2 ConfineViewToConvex(const std::vector<Vector2>& hull, Vector2 center, Vector2 halfExtents);
Vector2 ConfineViewToConvex(const std::vector<Vector2>& hull, Vector2 center, Vector2 halfExtents,
                            ConvexConfineScratch& scratch);

}  // namespace engine
