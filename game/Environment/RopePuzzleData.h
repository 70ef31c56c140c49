#pragma once
#include <vector>

#include "game/Environment/PuzzlePoint.h"

struct PuzzleGenerationSettings;

/// A generated rope puzzle: the solution path first (index 0 is the start), then the challenge points.
struct RopePuzzleData {
    std::vector<PuzzlePoint> points;
    /// Indices of the path in path order: always 0, 1, ..., n - 1.
    std::vector<int> solutionPathIndices;
    /// Indices of the challenge points, ascending.
    std::vector<int> challengePointIndices;
    /// The settings the puzzle was made with; owned by whoever edits them, only referred to here.
    const PuzzleGenerationSettings* settings = nullptr;
};
