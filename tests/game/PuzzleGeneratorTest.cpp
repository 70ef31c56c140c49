// The rope-puzzle generator on its own: a seed fixes the puzzle, every point stays in the box, the report
// replays the path, and the draws come in their fixed order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Environment/RopePuzzleGenerator.h"

namespace {

using engine::Vector2;

// Checks the puzzle generator through its static functions, without a scene. Generate seeds the
// shared random stream and captures the log around one generation; the shape test runs it over
// many seeds and settings, while other tests seed by hand to replay the report or the draws. The
// last tests use fixed distances and a hand-made path instead of random ones. The random stream is
// shared state, so a test that needs a known puzzle must seed right before generating. A puzzle
// points at its settings, so these must outlive it.
RopePuzzleData Generate(const PuzzleGenerationSettings& settings, Vector2 start, uint32_t seed) {
    engine::Random::InitState(seed);
    engine::LogCapture quiet;
    return RopePuzzleGenerator::GeneratePuzzle(settings, start);
}

// Floats are compared exactly, since equal seeds must give identical puzzles, not just similar
// ones. The size check comes first because the loop indexes both lists with one counter.
bool SamePuzzle(const RopePuzzleData& a, const RopePuzzleData& b) {
    if (a.points.size() != b.points.size() || a.challengePointIndices != b.challengePointIndices) return false;
    for (size_t i = 0; i < a.points.size(); ++i) {
        const PuzzlePoint& p = a.points[i];
        const PuzzlePoint& q = b.points[i];
        if (p.position != q.position || p.ropeReward != q.ropeReward || p.connectedPoints != q.connectedPoints)
            return false;
    }
    return true;
}

TEST(PuzzleGeneratorTest, ASeedFixesThePuzzleAndTheGeneratorNeverSeedsItself) {
    PuzzleGenerationSettings settings;
    RopePuzzleData first = Generate(settings, {-3.0f, 1.0f}, 42);
    RopePuzzleData again = Generate(settings, {-3.0f, 1.0f}, 42);
    EXPECT_TRUE(SamePuzzle(first, again));
    EXPECT_EQ(again.settings, &settings) << "the puzzle refers to its settings, it does not copy them";

    // Two generations in a row draw on from where the first left off.
    engine::Random::InitState(42);
    // Seeding with 42 again makes the first call below repeat `first`; the second call starts from
    // the state it leaves. A generator that reset the stream to a fixed seed would return the same
    // puzzle twice and fail here.
    engine::LogCapture quiet;
    RopePuzzleGenerator::GeneratePuzzle(settings, {-3.0f, 1.0f});
    RopePuzzleData second = RopePuzzleGenerator::GeneratePuzzle(settings, {-3.0f, 1.0f});
    EXPECT_FALSE(SamePuzzle(first, second));
}

struct ShapeCase {
    const char* name;
    PuzzleGenerationSettings settings;
    Vector2 start;
    /// Room in the box for the whole path; a cramped box ends the path at the last point that fits.
    bool roomy = true;
};

class PuzzleShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Over many seeds: the start alone is flagged and kept exactly where it was given (also outside the box),
// every other point lies in the box, the lists are laid out as documented, and neighbours are exactly the
// points within reach, both ways.
TEST_P(PuzzleShapeTest, EveryPuzzleKeepsItsShape) {
    const ShapeCase& c = GetParam();
    const PuzzleGenerationSettings& s = c.settings;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        engine::LogCapture log;
        RopePuzzleData puzzle = RopePuzzleGenerator::GeneratePuzzle(s, c.start);
        const int count = static_cast<int>(puzzle.points.size());
        const int pathPoints = static_cast<int>(puzzle.solutionPathIndices.size());

        if (c.roomy) {
            ASSERT_EQ(pathPoints, std::max(1, s.numberOfPoints));
        } else {
            ASSERT_LT(pathPoints, s.numberOfPoints);
            EXPECT_EQ(log.Count("No room for path point " + std::to_string(pathPoints + 1) + " of " +
                                std::to_string(s.numberOfPoints)),
                      1)
                << log.Text();
        }
        for (int k = 0; k < pathPoints; ++k) EXPECT_EQ(puzzle.solutionPathIndices[k], k);
        ASSERT_LE(puzzle.challengePointIndices.size(), 3u);
        EXPECT_EQ(count, pathPoints + static_cast<int>(puzzle.challengePointIndices.size()));
        for (size_t j = 0; j < puzzle.challengePointIndices.size(); ++j)
            EXPECT_EQ(puzzle.challengePointIndices[j], pathPoints + static_cast<int>(j));

        EXPECT_EQ(puzzle.points[0].position, c.start);
        for (int i = 0; i < count; ++i) {
            const PuzzlePoint& p = puzzle.points[i];
            EXPECT_EQ(p.isStartPoint, i == 0);
            EXPECT_GE(p.ropeReward, s.minRopeReward);
            if (i >= pathPoints) EXPECT_LE(p.ropeReward, s.maxRopeReward);  // challenge points are never adjusted
            else EXPECT_LE(p.ropeReward, s.maxRopeReward + 2);             // jitter and one economy raise
            if (i > 0) {
                EXPECT_LE(std::fabs(p.position.x), s.levelBounds.x);
                EXPECT_LE(std::fabs(p.position.y), s.levelBounds.y);
            }
            // No point stands within the spacing of another: two posts never share one spot.
            for (int j = 0; j < i; ++j)
                EXPECT_GE(glm::distance(p.position, puzzle.points[j].position), s.minDistance * 0.8f) << i << ", " << j;
            EXPECT_TRUE(std::is_sorted(p.connectedPoints.begin(), p.connectedPoints.end()));
            for (int j = 0; j < count; ++j) {
                const auto& mine = p.connectedPoints;
                const auto& theirs = puzzle.points[j].connectedPoints;
                const bool linked = std::find(mine.begin(), mine.end(), j) != mine.end();
                const bool back = std::find(theirs.begin(), theirs.end(), i) != theirs.end();
                EXPECT_EQ(linked, back) << i << " and " << j;
                EXPECT_EQ(linked, j != i && glm::distance(p.position, puzzle.points[j].position) <= s.maxDistance)
                    << i << " and " << j;
            }
        }
    }
}

// Sets only the values that the shape cases vary; the rope budget and reward limits keep their
// defaults.
PuzzleGenerationSettings With(int points, Vector2 bounds, float minDistance = 2.0f, float maxDistance = 5.0f) {
    PuzzleGenerationSettings s;
    s.numberOfPoints = points;
    s.levelBounds = bounds;
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PuzzleShapeTest,
    ::testing::Values(ShapeCase{"Defaults", PuzzleGenerationSettings{}, {0.0f, 0.0f}},
                      ShapeCase{"StartOutsideTheBox", PuzzleGenerationSettings{}, {25.0f, -14.0f}},
                      ShapeCase{"StartAlone", With(1, {10.0f, 8.0f}), {1.0f, 2.0f}},
                      ShapeCase{"NoPointsAsked", With(-3, {10.0f, 8.0f}), {1.0f, 2.0f}},
                      ShapeCase{"CrampedBox", With(12, {2.0f, 1.0f}), {0.0f, 0.0f}, false},
                      ShapeCase{"MinAboveMax", With(8, {10.0f, 8.0f}, 6.0f, 3.0f), {0.0f, 0.0f}},
                      ShapeCase{"TheChinaShop", With(7, {10.5f, 5.5f}, 4.0f, 7.0f), {-4.0f, -1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PuzzleGeneratorTest, TheReportReplaysThePathWithTheStoredRewards) {
    PuzzleGenerationSettings settings;
    engine::Random::InitState(7);
    engine::LogCapture log;
    RopePuzzleData puzzle = RopePuzzleGenerator::GeneratePuzzle(settings, {0.0f, 0.0f});

    // The whole list is compared at the end, so a missing, extra or reordered line fails. The
    // literal 8 and 5 are the default path length and starting rope.
    std::vector<std::string> expected{
        "Puzzle generated with " + std::to_string(puzzle.points.size()) + " points. Solution path length: 8",
        "=== PUZZLE INFO ===",
        "Total Points: " + std::to_string(puzzle.points.size()),
        "Solution Path Points: 8",
        "Challenge Points: " + std::to_string(puzzle.challengePointIndices.size()),
        "Initial Rope: 5"};
    int rope = settings.initialRope;
    for (int k = 1; k < 8; ++k) {
        float d = glm::distance(puzzle.points[k - 1].position, puzzle.points[k].position);
        // The step is paid first and the reward of the point reached is added after: 5 rope, a
        // distance of 2.5 (cost 2) and a reward of 3 leave 6.
        rope = rope - RopePuzzleGenerator::RopeCost(d) + puzzle.points[k].ropeReward;
        expected.push_back(fmt::format("Step {}: Point {} -> {}, Distance: {:.1f}, Rope: {}", k, k - 1, k, d, rope));
    }
    expected.push_back(
        fmt::format("Total Solution Distance: {:.1f}", RopePuzzleGenerator::CalculateSolutionDistance(puzzle)));
    expected.push_back("Final Rope: " + std::to_string(rope));

    // The economy line, when there is one, comes before the report.
    std::vector<std::string> lines;
    // rfind with position 0 matches only at the beginning of a message. Whether rewards were
    // raised, lowered or left alone depends on the puzzle, so that line is dropped before
    // comparing.
    for (const auto& entry : log.Entries())
        if (entry.message.rfind("Increased", 0) != 0 && entry.message.rfind("Decreased", 0) != 0)
            lines.push_back(entry.message);
    EXPECT_EQ(lines, expected);
}

// With one point the whole puzzle is the start, drawn reward, then challenge tries; the economy finds no
// distance and still says it made the puzzle harder.
TEST(PuzzleGeneratorTest, AStartAloneDrawsInTheDocumentedOrder) {
    PuzzleGenerationSettings settings;
    settings.numberOfPoints = 1;
    settings.initialRope = 3;

    // First pass: make the expected draws by hand and keep the results and the final state. The
    // second pass seeds the same way and lets the generator make them.
    engine::Random::InitState(99);
    // The upper bound of an integer range is left out, so the jitter is -1, 0 or 1, and max keeps
    // a -1 from going under the minimum.
    const int startReward = std::max(settings.minRopeReward, settings.minRopeReward + engine::Random::Range(-1, 2));
    const int tries = engine::Random::Range(2, 4);
    // Holds the start as well, since a challenge point must keep its distance from it and from
    // those accepted earlier.
    std::vector<Vector2> positions{{2.0f, -1.0f}};
    std::vector<std::pair<Vector2, int>> challenges;
    for (int t = 0; t < tries; ++t) {
        // x and y need separate statements: as arguments of one call their order of evaluation
        // would be unspecified, and the draws could swap.
        float x = engine::Random::Range(-10.0f, 10.0f);
        float y = engine::Random::Range(-8.0f, 8.0f);
        bool close = std::any_of(positions.begin(), positions.end(),
                                 [&](Vector2 q) { return glm::distance(Vector2(x, y), q) < 1.6f; });
        // A rejected try has used two draws but makes no reward draw, and it is not repeated.
        // Drawing the reward earlier would shift every later value.
        if (close) continue;
        positions.push_back({x, y});
        challenges.push_back({{x, y}, engine::Random::Range(1, 5)});
    }
    const engine::Random::State after = engine::Random::GetState();

    engine::Random::InitState(99);
    engine::LogCapture log;
    RopePuzzleData puzzle = RopePuzzleGenerator::GeneratePuzzle(settings, {2.0f, -1.0f});
    // Catches surplus draws at the end, which would leave the puzzle itself unchanged.
    EXPECT_EQ(engine::Random::GetState(), after) << "the generator drew more or less than documented";
    ASSERT_EQ(puzzle.points.size(), 1 + challenges.size());
    EXPECT_EQ(puzzle.points[0].ropeReward, startReward);
    for (size_t j = 0; j < challenges.size(); ++j) {
        EXPECT_EQ(puzzle.points[1 + j].position, challenges[j].first);
        EXPECT_EQ(puzzle.points[1 + j].ropeReward, challenges[j].second);
    }
    EXPECT_EQ(log.Count("Decreased rope rewards to increase difficulty"), 1);
    EXPECT_EQ(log.Count("Step "), 0);
    // Still the starting 3: the reward on the start point is not paid out, since no step arrives
    // there.
    EXPECT_EQ(log.Count("Final Rope: 3"), 1);
    EXPECT_EQ(log.Count("Total Solution Distance: 0.0"), 1);
}

TEST(PuzzleGeneratorTest, RopeIsCountedInWholeUnitsHalvesToEven) {
    // Rounding halves upwards would also give 4 for 3.5, so it is 2.5 and 0.5 that tell the rules
    // apart: they would become 3 and 1.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.49f, 1}, {4.51f, 5}, {0.0f, 0}};
    for (auto [distance, cost] : cases) EXPECT_EQ(RopePuzzleGenerator::RopeCost(distance), cost) << distance;
}

// A hand-made path along x: steps of 2.5 and 3.5 cost 2 and 4.
TEST(PuzzleGeneratorTest, ASolutionHoldsWhenTheRopeNeverRunsShortOfAStep) {
    struct Case {
        int initialRope;
        int rewardOfFirstStep;
        bool solvable;
    };
    // Traced in order: 2 - 2 + 4 = 4 just pays the last step, so ending on zero is allowed; 2 - 2
    // + 3 = 3 falls short of 4; 1 cannot pay the first 2, however large the reward behind it; 6 -
    // 2 + 0 = 4 is again just enough.
    const Case cases[] = {{2, 4, true}, {2, 3, false}, {1, 9, false}, {6, 0, true}};
    for (const Case& c : cases) {
        PuzzleGenerationSettings settings;
        settings.initialRope = c.initialRope;
        RopePuzzleData puzzle;
        puzzle.settings = &settings;
        // The start's reward of 1 must not count. If it did, the second case would reach the last
        // step with 4 and wrongly pass.
        puzzle.points = {PuzzlePoint({0.0f, 0.0f}, 1, true), PuzzlePoint({2.5f, 0.0f}, c.rewardOfFirstStep, false),
                         PuzzlePoint({6.0f, 0.0f}, 1, false)};
        puzzle.solutionPathIndices = {0, 1, 2};
        EXPECT_EQ(RopePuzzleGenerator::ValidatePuzzleSolution(puzzle), c.solvable)
            << "rope " << c.initialRope << ", reward " << c.rewardOfFirstStep;
        // The length is the same for solvable and unsolvable cases, as it depends on the positions
        // alone.
        EXPECT_FLOAT_EQ(RopePuzzleGenerator::CalculateSolutionDistance(puzzle), 6.0f);
    }
}

// ---- The order of the draws, and the economy pass ----

// From the start (0, 0) with the defaults the first candidate is always taken: a distance of 2 to 4 (the
// reach of 5 rope) keeps it in the box and clear of the start. So the first step is exactly the angle drawn
// first and the distance drawn second.
TEST(PuzzleGeneratorTest, EveryStepDrawsItsAngleFirstAndItsDistanceSecond) {
    PuzzleGenerationSettings settings;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        const float angle = engine::Random::Range(0.0f, 6.2831855f);
        const float distance = engine::Random::Range(settings.minDistance, 4.0f);
        const Vector2 expected = Vector2(std::cos(angle), std::sin(angle)) * distance;
        RopePuzzleData puzzle = Generate(settings, {0.0f, 0.0f}, seed);
        ASSERT_GE(puzzle.points.size(), 2u);
        EXPECT_EQ(puzzle.points[1].position, expected);
    }
}

/// A two-point path from (-20, 0) into a box shrunk to the origin: the one step is clamped onto (0, 0), 20
/// units, within the reach of 25 rope (20 exactly), so the first candidate is taken. Rewards of a flat
/// `reward` come out as that or one more.
PuzzleGenerationSettings StraightTwentyUnitStep(int reward) {
    PuzzleGenerationSettings s;
    s.numberOfPoints = 2;
    s.levelBounds = {0.0f, 0.0f};
    s.maxDistance = 30.0f;
    s.initialRope = 25;
    s.minRopeReward = s.maxRopeReward = reward;
    return s;
}

/// The two stored rewards a seed gives that path, before the economy pass: after the step's angle, distance
/// and planning jitter come the jitters of the start and of point 1.
std::pair<int, int> StoredRewards(uint32_t seed, int reward) {
    engine::Random::InitState(seed);
    for (int draw = 0; draw < 2; ++draw) engine::Random::Range(0.0f, 1.0f);
    engine::Random::Range(-1, 2);
    int start = std::max(reward, reward + engine::Random::Range(-1, 2));
    int first = std::max(reward, reward + engine::Random::Range(-1, 2));
    return {start, first};
}

TEST(PuzzleGeneratorTest, TheEconomyLeavesAPathWhoseRopeIsExactlyEnoughAlone) {
    // 20 x 1.2 is exactly 24 in floats. With 25 rope and rewards of -1 in all, 24 is not short of 24 (and
    // not above 40); with rewards of 15 in all, 40 is not above 20 + 20. No change, and nothing said.
    struct Tie {
        int reward, sum;
    };
    for (Tie tie : {Tie{-1, -1}, Tie{7, 15}}) {
        int ties = 0;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            auto [start, first] = StoredRewards(seed, tie.reward);
            if (start + first != tie.sum) continue;
            ++ties;
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", rewards " << tie.sum);
            engine::Random::InitState(seed);
            engine::LogCapture log;
            const PuzzleGenerationSettings settings = StraightTwentyUnitStep(tie.reward);
            RopePuzzleData puzzle = RopePuzzleGenerator::GeneratePuzzle(settings, {-20.0f, 0.0f});
            ASSERT_EQ(puzzle.solutionPathIndices.size(), 2u);
            ASSERT_EQ(puzzle.points[1].position, Vector2(0.0f, 0.0f));
            EXPECT_EQ(puzzle.points[0].ropeReward, start);
            EXPECT_EQ(puzzle.points[1].ropeReward, first);
            EXPECT_EQ(log.Count("rope rewards"), 0) << log.Text();
        }
        EXPECT_GT(ties, 5) << tie.sum;
    }

    // Rewards of -2 leave the path short: point 1 (the one odd position) is raised by one, the start is not.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        auto [start, first] = StoredRewards(seed, -2);
        engine::Random::InitState(seed);
        engine::LogCapture log;
        const PuzzleGenerationSettings settings = StraightTwentyUnitStep(-2);
        RopePuzzleData puzzle = RopePuzzleGenerator::GeneratePuzzle(settings, {-20.0f, 0.0f});
        EXPECT_EQ(puzzle.points[0].ropeReward, start);
        EXPECT_EQ(puzzle.points[1].ropeReward, first + 1);
        EXPECT_EQ(log.Count("Increased rope rewards to ensure solvability"), 1);
    }
}

struct EconomyCase {
    const char* name;
    int reward;  // minimum and maximum alike: stored rewards are this or one more
    int initialRope;
    std::vector<size_t> changed;  // path positions the pass touches
    int by;
    const char* line;
};

// Over many seeds, with rewards too small for the path (raised) or far too large (lowered): the pass touches
// exactly the documented positions, by one, and says so.
TEST(PuzzleGeneratorTest, TheEconomyRaisesEveryOtherPointOrLowersEveryThirdOne) {
    const EconomyCase cases[] = {
        {"raised", 0, 5, {1, 3, 5, 7}, +1, "Increased rope rewards to ensure solvability"},
        {"lowered", 10, 5, {1, 4, 7}, -1, "Decreased rope rewards to increase difficulty"},
    };
    for (const EconomyCase& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleGenerationSettings settings;
        settings.initialRope = c.initialRope;
        settings.minRopeReward = settings.maxRopeReward = c.reward;
        // Per position: the lowest and highest reward seen over the seeds.
        std::vector<int> lowest(8, 1000), highest(8, -1000);
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            engine::Random::InitState(seed);
            engine::LogCapture log;
            RopePuzzleData puzzle = RopePuzzleGenerator::GeneratePuzzle(settings, {0.0f, 0.0f});
            ASSERT_EQ(puzzle.solutionPathIndices.size(), 8u);
            ASSERT_EQ(log.Count(c.line), 1) << seed;
            for (size_t k = 0; k < 8; ++k) {
                lowest[k] = std::min(lowest[k], puzzle.points[k].ropeReward);
                highest[k] = std::max(highest[k], puzzle.points[k].ropeReward);
            }
        }
        // Drawn, a reward is the base or one more; raised it is one more or two; lowered it is the floor.
        for (size_t k = 0; k < 8; ++k) {
            SCOPED_TRACE(k);
            bool touched = std::find(c.changed.begin(), c.changed.end(), k) != c.changed.end();
            if (touched && c.by > 0) {
                EXPECT_EQ(lowest[k], c.reward + 1);
                EXPECT_EQ(highest[k], c.reward + 2);
            } else if (touched) {
                EXPECT_EQ(lowest[k], c.reward);
                EXPECT_EQ(highest[k], c.reward);
            } else {
                EXPECT_EQ(lowest[k], c.reward);
                EXPECT_EQ(highest[k], c.reward + 1);
            }
        }
    }
}

}  // namespace
