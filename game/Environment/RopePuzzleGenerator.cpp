#include "game/Environment/RopePuzzleGenerator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

/// 2π as the 32-bit float the angle draw and the posts' loop length use.
constexpr float TwoPi = 6.2831855f;
/// Candidates tried for one path step; the last is taken untested.
constexpr int ReachableCandidates = 50;
/// Spacing of the grid searched for a clear point when no candidate was clear, world units.
constexpr float ClearPointGridStep = 0.25f;

/// Halves to even, as rope is counted everywhere in the game (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

std::vector<engine::Vector2> PositionsOf(const RopePuzzleData& puzzle) {
    std::vector<engine::Vector2> positions;
    positions.reserve(puzzle.points.size());
    for (const PuzzlePoint& point : puzzle.points) positions.push_back(point.position);
    return positions;
}

// Length of the step that arrives at path entry k. k must be at least 1 and below the path's size,
// as entry k - 1 is read too.
float StepDistance(const RopePuzzleData& puzzle, size_t k) {
    const int from = puzzle.solutionPathIndices[k - 1];
    const int to = puzzle.solutionPathIndices[k];
    return glm::distance(puzzle.points[from].position, puzzle.points[to].position);
}

}  // namespace

// Rope is paid in whole units, so a step of 3.4 costs 3, one of 3.6 costs 4, and one of 0.5 or
// less costs nothing.
int RopePuzzleGenerator::RopeCost(float distance) { return RoundHalfEven(static_cast<double>(distance)); }

RopePuzzleData RopePuzzleGenerator::GeneratePuzzle(const PuzzleGenerationSettings& settings,
                                                   engine::Vector2 start) {
    RopePuzzleData puzzle;
    // Only the address is kept, so the settings must outlive the puzzle. It is set before
    // LogPuzzleInfo, which reads the initial rope through it.
    puzzle.settings = &settings;
    GeneratePointsWithSolution(puzzle, settings, start);
    engine::Log::Info("Puzzle generated with {} points. Solution path length: {}", puzzle.points.size(),
                      puzzle.solutionPathIndices.size());
    LogPuzzleInfo(puzzle);
    return puzzle;
}

void RopePuzzleGenerator::GeneratePointsWithSolution(RopePuzzleData& puzzle,
                                                     const PuzzleGenerationSettings& settings,
                                                     engine::Vector2 start) {
    const std::vector<engine::Vector2> path = GenerateSolutionPath(settings, start);
    const int count = static_cast<int>(path.size());
    for (int i = 0; i < count; ++i) {
        // A fresh draw: the rewards the path was planned with are not kept.
        const int reward = CalculateRopeReward(i, count, settings);
        puzzle.points.emplace_back(path[i], reward, i == 0);
        puzzle.solutionPathIndices.push_back(i);
    }
    AddChallengePoints(puzzle, settings);
    ValidateAndAdjustRopeEconomy(puzzle, settings);
    CalculateAllConnections(puzzle, settings);
}

std::vector<engine::Vector2> RopePuzzleGenerator::GenerateSolutionPath(const PuzzleGenerationSettings& settings,
                                                                       engine::Vector2 start) {
    std::vector<engine::Vector2> path{start};
    if (settings.numberOfPoints <= 1) return path;
    // Not bounded below: a rope planned into the red shrinks the reach of the steps that follow.
    int rope = settings.initialRope;
    for (int i = 1; i < settings.numberOfPoints; ++i) {
        const engine::Vector2 from = path[i - 1];
        const std::optional<engine::Vector2> next = GenerateReachablePoint(from, path, rope, settings);
        if (!next) {
            // Two posts that close would stand in each other's loops; a shorter path is still a puzzle.
            engine::Log::Info("No room for path point {} of {} at least {:g} from the others within the box of "
                              "{:g} x {:g}; the path ends with {}",
                              i + 1, settings.numberOfPoints, settings.minDistance * 0.8f,
                              settings.levelBounds.x * 2.0f, settings.levelBounds.y * 2.0f, i);
            break;
        }
        path.push_back(*next);
        rope = rope - RopeCost(glm::distance(from, *next)) + CalculateRopeReward(i, settings.numberOfPoints, settings);
    }
    return path;
}

std::optional<engine::Vector2> RopePuzzleGenerator::GenerateReachablePoint(engine::Vector2 from,
                                                                           const std::vector<engine::Vector2>& placed,
                                                                           int availableRope,
                                                                           const PuzzleGenerationSettings& settings) {
    const float reach = std::min(settings.maxDistance, static_cast<float>(availableRope) * 0.8f);
    const engine::Vector2 bounds = settings.levelBounds;
    // The last candidate that keeps its distance from every point, within reach or not.
    std::optional<engine::Vector2> spaced;
    for (int attempt = 1; attempt <= ReachableCandidates; ++attempt) {
        // Angle first, then distance: the order of draws fixes the puzzle a seed gives.
        const float angle = engine::Random::Range(0.0f, TwoPi);
        const float distance = engine::Random::Range(settings.minDistance, reach);
        engine::Vector2 candidate =
            from + engine::Vector2(engine::Mathf::Cos(angle), engine::Mathf::Sin(angle)) * distance;
        // The box is centred on the world origin, not on the start.
        candidate.x = std::clamp(candidate.x, -bounds.x, bounds.x);
        candidate.y = std::clamp(candidate.y, -bounds.y, bounds.y);
        // Clamping pushes candidates together on the box's edges, so every one is tested: the last is
        // taken beyond the reach the rope was planned with, but never on top of another point.
        if (IsTooCloseToExisting(candidate, placed, settings)) continue;
        if (attempt < ReachableCandidates && glm::distance(candidate, from) <= reach) return candidate;
        spaced = candidate;
    }
    return spaced ? spaced : NearestClearPoint(from, placed, settings);
}

std::optional<engine::Vector2> RopePuzzleGenerator::NearestClearPoint(engine::Vector2 from,
                                                                      const std::vector<engine::Vector2>& placed,
                                                                      const PuzzleGenerationSettings& settings) {
    // Every point of a fine grid over the box, nearest to `from` first among the clear ones; no draws, so
    // the puzzle's later draws stay where they were.
    const engine::Vector2 bounds = settings.levelBounds;
    if (!(bounds.x >= 0.0f && bounds.y >= 0.0f)) return std::nullopt;
    const int columns = static_cast<int>(bounds.x * 2.0f / ClearPointGridStep);
    const int rows = static_cast<int>(bounds.y * 2.0f / ClearPointGridStep);
    std::optional<engine::Vector2> nearest;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const engine::Vector2 point(-bounds.x + static_cast<float>(column) * ClearPointGridStep,
                                        -bounds.y + static_cast<float>(row) * ClearPointGridStep);
            if (IsTooCloseToExisting(point, placed, settings)) continue;
            if (!nearest || glm::distance(point, from) < glm::distance(*nearest, from)) nearest = point;
        }
    }
    return nearest;
}

bool RopePuzzleGenerator::IsTooCloseToExisting(engine::Vector2 position,
                                               const std::vector<engine::Vector2>& positions,
                                               const PuzzleGenerationSettings& settings) {
    // With a minDistance of 2 the spacing is 1.6, and a point exactly 1.6 away is accepted.
    const float spacing = settings.minDistance * 0.8f;
    for (const engine::Vector2& other : positions)
        if (glm::distance(position, other) < spacing) return true;
    return false;
}

// The reward grows along the path, with a jitter of -1, 0 or 1. For rewards from 1 to 4 over 8
// points, index 4 gives 1 + 3 x 0.5 = 2.5, rounded to 2, so the result is 1 to 3. Only the lower
// end is clamped: index 7 has a base of 4 and can reach 5.
int RopePuzzleGenerator::CalculateRopeReward(int pointIndex, int totalPoints,
                                             const PuzzleGenerationSettings& settings) {
    const float t = std::clamp(static_cast<float>(pointIndex) / static_cast<float>(totalPoints), 0.0f, 1.0f);
    const float span = static_cast<float>(settings.maxRopeReward - settings.minRopeReward);
    const int base = RoundHalfEven(static_cast<float>(settings.minRopeReward) + span * t);
    const int jitter = engine::Random::Range(-1, 2);
    return std::max(settings.minRopeReward, base + jitter);
}

// Makes two or three tries, as the upper end of the draw is excluded. Failed tries are not
// replaced, so a puzzle may end up with no challenge points at all.
void RopePuzzleGenerator::AddChallengePoints(RopePuzzleData& puzzle, const PuzzleGenerationSettings& settings) {
    const int tries = engine::Random::Range(2, 4);
    const engine::Vector2 bounds = settings.levelBounds;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const float x = engine::Random::Range(-bounds.x, bounds.x);
        const float y = engine::Random::Range(-bounds.y, bounds.y);
        // Taken anew each try, so later tries keep their distance from challenge points accepted before.
        if (IsTooCloseToExisting({x, y}, PositionsOf(puzzle), settings)) continue;  // dropped, no redraw
        const int reward = engine::Random::Range(settings.minRopeReward, settings.maxRopeReward + 1);
        puzzle.points.emplace_back(engine::Vector2(x, y), reward, false);
        puzzle.challengePointIndices.push_back(static_cast<int>(puzzle.points.size()) - 1);
    }
}

// Compares the path's length with the initial rope plus all path rewards and corrects once,
// without measuring again. For a length of 18, fewer than 21.6 units raises rewards, more than 36
// lowers them, and anything between is left alone. Challenge points are neither counted nor
// changed.
void RopePuzzleGenerator::ValidateAndAdjustRopeEconomy(RopePuzzleData& puzzle,
                                                       const PuzzleGenerationSettings& settings) {
    const float distance = CalculateSolutionDistance(puzzle);
    int rewards = settings.initialRope;
    for (int index : puzzle.solutionPathIndices) rewards += puzzle.points[index].ropeReward;
    const float available = static_cast<float>(rewards);
    const size_t n = puzzle.solutionPathIndices.size();

    // In 32-bit floats on purpose: 20 x 1.2 comes out at exactly 24 there, and 24 is not short of 24.
    const float needed = distance * 1.2f;
    if (needed > available) {
        // Starts at 1 to leave the start's reward alone; a path of 8 points gains 4 units, at
        // indices 1, 3, 5 and 7.
        for (size_t k = 1; k < n; k += 2) puzzle.points[puzzle.solutionPathIndices[k]].ropeReward += 1;
        engine::Log::Info("Increased rope rewards to ensure solvability");
    } else if (available > distance + distance) {
        // Takes every third point, 1, 4 and 7 in a path of 8. A reward already at the minimum
        // stays there, so less may be removed than the number of points visited.
        for (size_t k = 1; k < n; k += 3) {
            PuzzlePoint& point = puzzle.points[puzzle.solutionPathIndices[k]];
            point.ropeReward = std::max(settings.minRopeReward, point.ropeReward - 1);
        }
        engine::Log::Info("Decreased rope rewards to increase difficulty");
    }
}

// Links depend on distance alone, so they run both ways and ignore path order. Clearing each list
// first lets the pass be repeated without duplicates.
void RopePuzzleGenerator::CalculateAllConnections(RopePuzzleData& puzzle, const PuzzleGenerationSettings& settings) {
    const size_t count = puzzle.points.size();
    for (size_t i = 0; i < count; ++i) {
        PuzzlePoint& point = puzzle.points[i];
        point.connectedPoints.clear();
        for (size_t j = 0; j < count; ++j) {
            if (j == i) continue;
            if (glm::distance(point.position, puzzle.points[j].position) <= settings.maxDistance)
                point.connectedPoints.push_back(static_cast<int>(j));
        }
    }
}

void RopePuzzleGenerator::LogPuzzleInfo(const RopePuzzleData& puzzle) {
    const int initialRope = puzzle.settings ? puzzle.settings->initialRope : 0;
    engine::Log::Info("=== PUZZLE INFO ===");
    engine::Log::Info("Total Points: {}", puzzle.points.size());
    engine::Log::Info("Solution Path Points: {}", puzzle.solutionPathIndices.size());
    engine::Log::Info("Challenge Points: {}", puzzle.challengePointIndices.size());
    engine::Log::Info("Initial Rope: {}", initialRope);
    // Replays the path with the stored rewards, after the economy pass; the rope may go negative.
    int rope = initialRope;
    float total = 0.0f;
    for (size_t k = 1; k < puzzle.solutionPathIndices.size(); ++k) {
        const float d = StepDistance(puzzle, k);
        const int to = puzzle.solutionPathIndices[k];
        rope = rope - RopeCost(d) + puzzle.points[to].ropeReward;
        total += d;
        engine::Log::Info("Step {}: Point {} -> {}, Distance: {:.1f}, Rope: {}", k,
                          puzzle.solutionPathIndices[k - 1], to, d, rope);
    }
    engine::Log::Info("Total Solution Distance: {:.1f}", total);
    engine::Log::Info("Final Rope: {}", rope);
}

// The rope must cover a step before the reward at its end is collected: with 3 rope, a step
// costing 4 fails whatever waits there. A path without steps passes, and missing settings count as
// no rope.
bool RopePuzzleGenerator::ValidatePuzzleSolution(const RopePuzzleData& puzzle) {
    int rope = puzzle.settings ? puzzle.settings->initialRope : 0;
    for (size_t k = 1; k < puzzle.solutionPathIndices.size(); ++k) {
        const int cost = RopeCost(StepDistance(puzzle, k));
        if (rope < cost) return false;
        rope = rope - cost + puzzle.points[puzzle.solutionPathIndices[k]].ropeReward;
    }
    return true;
}

float RopePuzzleGenerator::CalculateSolutionDistance(const RopePuzzleData& puzzle) {
    float total = 0.0f;
    for (size_t k = 1; k < puzzle.solutionPathIndices.size(); ++k) total += StepDistance(puzzle, k);
    return total;
}
