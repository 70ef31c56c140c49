/*
 * Turns the stored puzzle into debug shapes, frame by frame. Update passes control to DrawGizmos
 * only while the debug view is on; DrawGizmos itself does not check that, so a direct call skips
 * the test. Circles for the points come first, then the path's segments, then the neighbour links,
 * the last two behind their own switches.
 */
#include "game/Environment/RopePuzzleVisualizer.h"

#include <algorithm>

#include "engine/render/DebugDraw.h"

namespace DefaultNamespace::Environment {

namespace {
// Puzzle points are 2D; they are all drawn in the plane z = 0.
engine::Vector3 At(engine::Vector2 p) { return {p.x, p.y, 0.0f}; }
}  // namespace

void RopePuzzleVisualizer::Update() {
    if (engine::DebugDraw::IsEnabled()) DrawGizmos();
}

void RopePuzzleVisualizer::DrawGizmos() const {
    if (!showGizmos || !_currentPuzzle || _currentPuzzle->points.empty()) return;
    const RopePuzzleData& puzzle = *_currentPuzzle;
    const auto& path = puzzle.solutionPathIndices;

    // Points
    for (size_t i = 0; i < puzzle.points.size(); ++i) {
        const PuzzlePoint& point = puzzle.points[i];
        const bool onPath = std::find(path.begin(), path.end(), static_cast<int>(i)) != path.end();
        // The start test comes first, so a start point that also lies on the path keeps its own
        // colour.
        const engine::Color color =
            point.isStartPoint ? startPointColor : (onPath ? solutionPointColor : challengePointColor);
        engine::DebugDraw::Circle(At(point.position), pointSize, color);
    }

    // Solution path
    if (showSolutionPath && path.size() > 1) {
        // Joins each index to the one before it, so a path of 4 points gives 3 segments. The
        // indices are used unchecked and must lie within `points`.
        for (size_t k = 1; k < path.size(); ++k)
            engine::DebugDraw::Line(At(puzzle.points[path[k - 1]].position), At(puzzle.points[path[k]].position),
                                    solutionPathColor);
    }

    // Neighbours, each pair from both ends
    if (showAllConnections) {
        for (const PuzzlePoint& point : puzzle.points)
            for (int j : point.connectedPoints)
                engine::DebugDraw::Line(At(point.position), At(puzzle.points[j].position), reachableConnectionColor);
    }
}

void RopePuzzleVisualizer::Describe(engine::FieldVisitor& v) {
    v.Field("showGizmos", showGizmos);
    v.Field("startPointColor", startPointColor);
    v.Field("solutionPointColor", solutionPointColor);
    v.Field("challengePointColor", challengePointColor);
    v.Field("solutionPathColor", solutionPathColor);
    v.Field("reachableConnectionColor", reachableConnectionColor);
    v.Field("pointSize", pointSize);
    v.Field("showSolutionPath", showSolutionPath);
    v.Field("showAllConnections", showAllConnections);
    v.Field("showRopeRewards", showRopeRewards);
    v.Field("showDistances", showDistances);
}

}  // namespace DefaultNamespace::Environment
