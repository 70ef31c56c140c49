#pragma once
#include <vector>

#include "game/Utilities/VelvetRopePoint.h"

namespace Utilities {

/// A small position-based relaxation of a rope's points: each point springs toward its home, then
/// neighbouring points are pulled along their links toward the links' home lengths. Pinned points stay on
/// their homes. It works on a list it does not own (the tether rope's simulated points), so the list's
/// storage is reused from step to step.
class VelvetRope {
public:
    explicit VelvetRope(std::vector<VelvetRopePoint>& points) : points(points) {}

    /// Sum of the distances between the homes of neighbouring points, world units; recomputed by Simulate.
    float RestLength() const { return _restLength; }

    /// One relaxation: the home springs of every free point (pinned ones are put on their homes), then
    /// `constraintIterations` passes over the links from the first to the last (none below 1). `deltaTime` in
    /// seconds.
    void Simulate(float deltaTime, float homeStiffness, float homeDamping, float neighborStiffness,
                  float restDistance, int constraintIterations);
    /// Gives every link its home length (the `Distance` of the point it starts at) and sums them into
    /// RestLength; 0 for fewer than two points.
    void CalculateDistances();
    /// Closes `stiffness` times the gap between the link's length and its target, max(`Distance` of `i0` -
    /// `restDistance`, 0), by moving its free ends along it: half each, or all of it on the one free end.
    /// Nothing changes when the ends coincide or both are pinned.
    void SolveStretchConstraint(int i0, int i1, float stiffness, float restDistance);

    std::vector<VelvetRopePoint>& points;

private:
    float _restLength = 0.0f;
};

}  // namespace Utilities
