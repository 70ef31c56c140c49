#pragma once
#include <vector>

#include "game/Utilities/VelvetRopePoint.h"

namespace Utilities {

/// A small position-based relaxation of a rope's points: each point springs toward its home, then
/// neighbouring points are pulled together along their links. It works on a list it does not own (the tether
/// rope's simulated points), so the list's storage is reused from step to step.
class VelvetRope {
public:
    explicit VelvetRope(std::vector<VelvetRopePoint>& points) : points(points) {}

    /// Sum of the distances between the homes of neighbouring points, world units; recomputed by Simulate.
    float RestLength() const { return _restLength; }

    /// One relaxation: the home springs of every point, then `constraintIterations` passes over the links
    /// from the first to the last (none below 1). `deltaTime` in seconds.
    void Simulate(float deltaTime, float homeStiffness, float homeDamping, float neighborStiffness,
                  float restDistance, int constraintIterations);
    /// Recomputes RestLength; 0 for fewer than two points.
    void CalculateDistances();
    /// Moves points `i0` and `i1` toward (or apart from) each other along their link by half the error
    /// times `stiffness` each; nothing changes when they coincide.
    void SolveStretchConstraint(int i0, int i1, float stiffness, float restDistance);

    std::vector<VelvetRopePoint>& points;

private:
    float _restLength = 0.0f;
};

}  // namespace Utilities
