#pragma once
// Builds the post network of the rope-puzzle level: a solution path whose every step is within reach of the
// rope a player following it would have left (and no point of which stands within the spacing of another),
// rising rewards along it, a few challenge points scattered in the level box, one rebalancing pass over the
// rewards and every point's neighbours. Stateless; every draw
// comes from the engine's global generator in a fixed order, so a seed fixes the puzzle.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/Environment/PuzzleGenerationSettings.h"
#include "game/Environment/RopePuzzleData.h"

class RopePuzzleGenerator {
public:
    /// A new puzzle from `start` (its first point, kept exactly even outside the box); writes the report to
    /// the information log. The puzzle refers to `settings`, which must outlive it.
    static RopePuzzleData GeneratePuzzle(const PuzzleGenerationSettings& settings, engine::Vector2 start);

    /// Whether walking the path with the settings' initial rope never runs short of a step's cost.
    static bool ValidatePuzzleSolution(const RopePuzzleData& puzzle);
    /// Sum of the path's step lengths, world units.
    static float CalculateSolutionDistance(const RopePuzzleData& puzzle);

    /// Rope units a step of `distance` world units costs: rounded to the nearest whole, halves to even.
    static int RopeCost(float distance);

private:
    static void GeneratePointsWithSolution(RopePuzzleData& puzzle, const PuzzleGenerationSettings& settings,
                                           engine::Vector2 start);
    static std::vector<engine::Vector2> GenerateSolutionPath(const PuzzleGenerationSettings& settings,
                                                             engine::Vector2 start);
    /// A candidate within reach of `from` and clear of every placed point; past the last try, one that is only
    /// clear, or else the nearest clear point of the box; none when the box has no clear point left.
    static std::optional<engine::Vector2> GenerateReachablePoint(engine::Vector2 from,
                                                                 const std::vector<engine::Vector2>& placed,
                                                                 int availableRope,
                                                                 const PuzzleGenerationSettings& settings);
    /// The point of the box nearest to `from` that is clear of every placed point; none when the box is full.
    static std::optional<engine::Vector2> NearestClearPoint(engine::Vector2 from,
                                                            const std::vector<engine::Vector2>& placed,
                                                            const PuzzleGenerationSettings& settings);
    static bool IsTooCloseToExisting(engine::Vector2 position, const std::vector<engine::Vector2>& positions,
                                     const PuzzleGenerationSettings& settings);
    static int CalculateRopeReward(int pointIndex, int totalPoints, const PuzzleGenerationSettings& settings);
    static void AddChallengePoints(RopePuzzleData& puzzle, const PuzzleGenerationSettings& settings);
    static void ValidateAndAdjustRopeEconomy(RopePuzzleData& puzzle, const PuzzleGenerationSettings& settings);
    static void CalculateAllConnections(RopePuzzleData& puzzle, const PuzzleGenerationSettings& settings);
    static void LogPuzzleInfo(const RopePuzzleData& puzzle);
};
