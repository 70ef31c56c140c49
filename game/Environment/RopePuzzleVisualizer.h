#pragma once
// Draws the generated puzzle in the debug view (F3): the start, the path and challenge points, the path and,
// on request, every neighbour link. It has no effect on play.
#include <memory>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "game/Environment/RopePuzzleData.h"

namespace DefaultNamespace::Environment {

class RopePuzzleVisualizer : public engine::Component {
    ENGINE_COMPONENT(RopePuzzleVisualizer)
public:
    /// The puzzle to draw; none until the level's manager has made one.
    const RopePuzzleData* CurrentPuzzle() const { return _currentPuzzle.get(); }
    void SetCurrentPuzzle(RopePuzzleData puzzle) { _currentPuzzle = std::make_unique<RopePuzzleData>(std::move(puzzle)); }

    /// The frame's debug shapes; nothing while the debug view is off.
    void Update() override;
    /// Draws the puzzle into the debug view's lines (callable directly, e.g. by tests).
    void DrawGizmos() const;
    void Describe(engine::FieldVisitor& v) override;

    // Debug Gizmos
    bool showGizmos = true;
    engine::Color startPointColor{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color solutionPointColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color challengePointColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color solutionPathColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color reachableConnectionColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// World units.
    float pointSize = 0.5f;

    // Debug Controls
    bool showSolutionPath = true;
    bool showAllConnections = false;
    /// Kept for the editor; nothing is drawn from them.
    bool showRopeRewards = true;
    bool showDistances = false;

private:
    std::unique_ptr<RopePuzzleData> _currentPuzzle;
};

}  // namespace DefaultNamespace::Environment
