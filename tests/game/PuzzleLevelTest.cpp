// The China Shop level: vases made through the container for every generated point but the start, the
// budget rebuilt every physics step from the starting budget and the fully looped vases, and the win.
#include <algorithm>

#include "PuzzleScenario.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Environment/RopePuzzleGenerator.h"

namespace game_tests {
namespace {

constexpr float TwoPi = 6.2831855f;

class PuzzleLevelTest : public PuzzleScenario {
protected:
    /// Lays a full loop on `post` straight into the rope's knot list, as winding would leave it.
    void LoopDirectly(Post& post) {
        Rope::TargetMetadata metadata{post.transform().position(), post.Radius(), post.transform().GetInstanceID()};
        Vector2 toSpider = engine::Normalized(SpiderPosition() - At(post));
        TheRope().AddNewTarget(metadata, Vector3(toSpider.x, toSpider.y, 0.0f), 1.0f);
        TheRope().Targets().back()->LoopProgress = 360.0f;
    }
};

TEST_F(PuzzleLevelTest, EveryPointButTheStartBecomesARegisteredVaseWorthItsLoopAndReward) {
    engine::LogCapture log;
    Open();
    Step();
    EXPECT_EQ(log.Count("Puzzle generated with "), 1);
    EXPECT_EQ(log.Count("=== PUZZLE INFO ==="), 1);

    const RopePuzzleData& puzzle = Puzzle();
    ASSERT_GE(puzzle.points.size(), 7u);
    std::vector<Post*> posts = Posts();
    ASSERT_EQ(posts.size(), puzzle.points.size() - 1);

    auto& registry = Container().Resolve<Managers::GenericRegistry<Post>>();
    const auto& recorded = TheRope().AllTargets();
    for (size_t i = 0; i < posts.size(); ++i) {
        SCOPED_TRACE("vase " + std::to_string(i + 1));
        ASSERT_NE(posts[i], nullptr);
        const PuzzlePoint& point = puzzle.points[i + 1];
        EXPECT_EQ(At(*posts[i]), point.position);
        EXPECT_TRUE(posts[i]->gameObject().CompareTag("Target"));
        // The template's own value (0) is replaced after the vase's creation step has run.
        EXPECT_EQ(posts[i]->RopeIncrease(), posts[i]->Radius() * TwoPi + static_cast<float>(point.ropeReward));
        // Made through the container: injected with the registry, registered, and known to the rope.
        EXPECT_NE(std::find(registry.All().begin(), registry.All().end(), posts[i]), registry.All().end());
        const int id = posts[i]->transform().GetInstanceID();
        EXPECT_EQ(std::count_if(recorded.begin(), recorded.end(), [&](const auto& m) { return m.Id == id; }), 1);
    }
    EXPECT_EQ(TheShop()->InitialMaxRope(), 30.0f) << "the spider's own budget, before any bonus";
}

TEST_F(PuzzleLevelTest, ALoopedVaseRaisesTheBudgetOnlyWhileItStaysLooped) {
    OpenAndBake();
    const float initial = TheShop()->InitialMaxRope();
    const Vector2 spawn = engine::ToVector2(engine::GameObject::FindWithTag("Respawn")->transform().position());
    Post* vase = Nearest(spawn);
    ASSERT_NE(vase, nullptr);
    const int id = vase->transform().GetInstanceID();

    const float sense = Catch(*vase, spawn);
    EXPECT_EQ(Spider().MaxRope(), initial) << "caught is not looped";

    // Just short of a full turn there is no bonus; past it the vase pays once.
    for (int i = 0; i < 200 && LastKnot().LoopProgress < 350.0f; ++i) Circle(At(*vase), 2.0f, sense * 4.0f);
    ASSERT_TRUE(IsLastOn(*vase));
    EXPECT_EQ(Spider().MaxRope(), initial) << "a bonus before the full turn";
    for (int i = 0; i < 20 && TheRope().Targets()[1]->LoopProgress < 360.0f; ++i) Circle(At(*vase), 2.0f, sense * 4.0f);
    PhysicsStep();
    ASSERT_GE(TheRope().Targets()[1]->LoopProgress, 360.0f);
    EXPECT_EQ(Spider().MaxRope(), initial + vase->RopeIncrease());
    EXPECT_TRUE(TheShop()->Passed().contains(id));

    // A second full layer on the same vase pays nothing more.
    Circle(At(*vase), 2.0f, sense * 380.0f);
    int fullLayers = 0;
    for (const auto& knot : TheRope().Targets())
        fullLayers += knot->Type == KnotType::Target && knot->Metadata.Id == id && knot->LoopProgress >= 360.0f;
    ASSERT_GE(fullLayers, 2);
    EXPECT_EQ(Spider().MaxRope(), initial + vase->RopeIncrease());

    // Any other change of the budget is undone by the next step.
    Spider().SetMaxRope(999.0f);
    PhysicsStep();
    EXPECT_EQ(Spider().MaxRope(), initial + vase->RopeIncrease());

    // Unwinding below a full turn takes the bonus away at the next step.
    for (int quarter = 0; quarter < 12 && TheRope().Targets().size() > 1; ++quarter) Circle(At(*vase), 2.0f, -sense * 90.0f);
    ASSERT_EQ(TheRope().Targets().size(), 1u) << "the rope never let go of the vase";
    EXPECT_EQ(Spider().MaxRope(), initial);
    EXPECT_TRUE(TheShop()->Passed().empty());
    EXPECT_EQ(Scene().name(), "ChinaShop");
}

TEST_F(PuzzleLevelTest, TheLevelIsWonOnceAllVasesButOneAreLoopedTogether) {
    Open();
    Step();
    std::vector<Post*> posts = Posts();
    ASSERT_GE(posts.size(), 3u);
    const float initial = TheShop()->InitialMaxRope();

    // All but two: no win, and the budget carries every looped vase's bonus.
    float expected = initial;
    for (size_t i = 0; i + 2 < posts.size(); ++i) {
        LoopDirectly(*posts[i]);
        expected += posts[i]->RopeIncrease();
    }
    // A vase looped twice counts once.
    LoopDirectly(*posts[0]);
    PhysicsStep();
    EXPECT_EQ(static_cast<int>(TheShop()->Passed().size()), static_cast<int>(posts.size()) - 2);
    EXPECT_FLOAT_EQ(Spider().MaxRope(), expected);
    Step(10);
    EXPECT_EQ(Scene().name(), "ChinaShop");

    // One more: the win scene loads at the end of the frame.
    LoopDirectly(*posts[posts.size() - 2]);
    PhysicsStep();
    Step();
    EXPECT_EQ(Scene().name(), "Lobby");
}

struct TinyCase {
    const char* name;
    engine::Vector2 spawn;
    size_t vases;
};

class PuzzleTinyTest : public PuzzleLevelTest, public ::testing::WithParamInterface<TinyCase> {};

// A box too small for a second point keeps one challenge point at most; the start alone (spawn in the box)
// leaves no vase, the start plus one point leaves one: either way the win holds on the first step.
TEST_P(PuzzleTinyTest, APuzzleOfNoneOrOneVaseIsWonAtOnce) {
    const TinyCase& c = GetParam();
    Open(3, [&](Shop& shop) {
        shop.GenerationSettings().numberOfPoints = 1;
        shop.GenerationSettings().levelBounds = {0.1f, 0.1f};
        engine::GameObject::FindWithTag("Respawn")->transform().SetPosition(Vector3(c.spawn.x, c.spawn.y, 0.0f));
    });
    Step();
    EXPECT_EQ(Posts().size(), c.vases);
    Step(3);
    EXPECT_EQ(Scene().name(), "Lobby");
}

INSTANTIATE_TEST_SUITE_P(Puzzles, PuzzleTinyTest,
                         ::testing::Values(TinyCase{"StartAlone", {0.0f, 0.0f}, 0},
                                           TinyCase{"OneChallengePoint", {-4.0f, -1.0f}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PuzzleLevelTest, WithoutASpawnPointTheLevelSaysSoAndLeavesTheBudgetAlone) {
    engine::LogCapture log;
    Open(3, [](Shop&) { engine::GameObject::FindWithTag("Respawn")->SetTag("Untagged"); });
    Step();
    EXPECT_TRUE(log.Contains("ChinaShopManager on 'China Shop' in scene 'ChinaShop': no object tagged \"Respawn\""));
    EXPECT_TRUE(Posts().empty());
    Spider().SetMaxRope(12.0f);
    PhysicsStep();
    EXPECT_EQ(Spider().MaxRope(), 12.0f);
    EXPECT_EQ(Scene().name(), "ChinaShop") << "a level that never started is not won";
}

// ---- Twenty thousand China Shops ----

// The shop's own settings and spawn point over 20,000 seeds: no two vases ever closer than twice their
// radius, so no two share a spot or stand in each other's loops.
TEST_F(PuzzleLevelTest, NoTwoVasesOfTwentyThousandShopsStandCloserThanTwiceTheirRadius) {
    Open();
    Step();
    const std::vector<Post*> posts = Posts();
    ASSERT_FALSE(posts.empty());
    const float apart = posts[0]->Radius() * 2.0f;
    const PuzzleGenerationSettings settings = TheShop()->GenerationSettings();
    const Vector2 start = engine::ToVector2(engine::GameObject::FindWithTag("Respawn")->transform().position());
    engine::Log::quiet = true;  // fifteen report lines a puzzle
    int closePairs = 0, shortPaths = 0;
    for (uint32_t seed = 0; seed < 20000; ++seed) {
        engine::Random::InitState(seed);
        RopePuzzleData puzzle = RopePuzzleGenerator::GeneratePuzzle(settings, start);
        shortPaths += static_cast<int>(puzzle.solutionPathIndices.size()) < settings.numberOfPoints;
        for (size_t i = 2; i < puzzle.points.size(); ++i)
            for (size_t j = 1; j < i; ++j)
                closePairs += glm::distance(puzzle.points[i].position, puzzle.points[j].position) < apart;
    }
    engine::Log::quiet = false;
    EXPECT_EQ(closePairs, 0);
    EXPECT_EQ(shortPaths, 0) << "the shop has room for the whole path";
}

}  // namespace
}  // namespace game_tests
