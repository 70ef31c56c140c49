#pragma once
#include <vector>

#include "engine/core/Math.h"

/// One point of a rope puzzle: a post to be, or the start.
struct PuzzlePoint {
    PuzzlePoint(engine::Vector2 position, int ropeReward, bool isStartPoint)
        : position(position), ropeReward(ropeReward), isStartPoint(isStartPoint) {}

    /// World position on the plane.
    engine::Vector2 position{0.0f};
    /// Rope units the point is worth.
    int ropeReward = 0;
    bool isStartPoint = false;
    /// Indices into the puzzle's points of the neighbours, ascending; never the point itself.
    std::vector<int> connectedPoints;
};
