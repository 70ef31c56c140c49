#include "game/Utilities/VelvetRope.h"

#include <algorithm>
#include <cmath>

namespace Utilities {

void VelvetRope::Simulate(float deltaTime, float homeStiffness, float homeDamping, float neighborStiffness,
                          float restDistance, int constraintIterations) {
    CalculateDistances();
    for (VelvetRopePoint& point : points) {
        if (point.Pinned) {
            point.Position = point.Home;
            point.Velocity = engine::Vector2(0.0f);
        } else {
            point.UpdateHomeConstraint(homeStiffness, homeDamping, deltaTime);
        }
    }
    // Gauss-Seidel: each link sees where the previous one left its shared point, so a pull travels down
    // the rope within one pass.
    int count = static_cast<int>(points.size());
    for (int iteration = 0; iteration < constraintIterations; ++iteration)
        for (int i = 1; i < count; ++i) SolveStretchConstraint(i - 1, i, neighborStiffness, restDistance);
}

void VelvetRope::CalculateDistances() {
    // Links keep the length they have between the homes: with a target of 0 the solve would draw every link
    // together and the rope would shrink off its anchors.
    float length = 0.0f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        float link = engine::Magnitude(points[i + 1].Home - points[i].Home);
        points[i].Distance = link;
        length += link;
    }
    if (!points.empty()) points.back().Distance = 0.0f;
    _restLength = length;
}

void VelvetRope::SolveStretchConstraint(int i0, int i1, float stiffness, float restDistance) {
    VelvetRopePoint& a = points[static_cast<size_t>(i0)];
    VelvetRopePoint& b = points[static_cast<size_t>(i1)];
    if (a.Pinned && b.Pinned) return;
    engine::Vector2 delta = b.Position - a.Position;
    float dist = engine::Magnitude(delta);
    if (!(dist > engine::Mathf::Epsilon())) return;
    float target = std::max(a.Distance - restDistance, 0.0f);
    float error = dist - target;
    engine::Vector2 unit = dist > 0.00001f ? delta / dist : engine::Vector2(0.0f);
    // A pinned end does not give: the free one takes the whole correction.
    float shareA = a.Pinned ? 0.0f : (b.Pinned ? 1.0f : 0.5f);
    float shareB = b.Pinned ? 0.0f : (a.Pinned ? 1.0f : 0.5f);
    float correction = error * stiffness;
    a.Position += unit * (correction * shareA);
    b.Position -= unit * (correction * shareB);
}

}  // namespace Utilities
