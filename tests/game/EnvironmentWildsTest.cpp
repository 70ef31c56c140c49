// The Wilds, the generated level of the real game, at several run seeds: the spider starts on the
// spawn point in the lower-left corner, every creature is registered and can be walked to from there, and so
// can every path node once the navigation mesh is baked around the fences.
#include <gtest/gtest.h>

#include "EnvironmentScenario.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider2D.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class EnvironmentWildsTest : public game_tests::EnvironmentScenario, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Open("Wilds", "data", static_cast<uint32_t>(GetParam()));
    }
    bool Baked() {
        std::vector<engine::NavMeshSurface*> surfaces;
        Scene().FindObjectsOfType(surfaces);
        for (auto* s : surfaces)
            if (!s->mesh()) return false;
        return !surfaces.empty();
    }
    static bool Reachable(Vector3 from, Vector3 to) {
        engine::NavMeshPath path;
        engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path);
        return path.status == engine::NavMeshPathStatus::PathComplete;
    }
};

TEST_P(EnvironmentWildsTest, TheSpiderStartsOnTheSpawnPointAndReachesEveryCreatureAndNode) {
    const EnvironmentGenerator& g = *Generator();
    EXPECT_EQ(g.seed, -1) << "the level itself follows the run's seed";
    auto* spawn = engine::GameObject::FindWithTag("Respawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->transform().parent(), &Generator()->transform());
    Vector3 s = spawn->transform().position();
    // The area's lower-left corner, moved in by the level's inset (11, 6), plus half the 3 x 3 box.
    EXPECT_FLOAT_EQ(s.x, -22.0f + 11.0f + 1.5f);
    EXPECT_FLOAT_EQ(s.y, -17.0f + 6.0f + 1.5f);

    for (int i = 0; i < 10 && !Baked(); ++i) Step();
    ASSERT_TRUE(Baked());
    Vector3 spider = Spider().transform().position();
    EXPECT_LE(engine::Magnitude(Vector2(spider.x - s.x, spider.y - s.y)), 1.01f);

    // Generated creatures plus the ladybird on its route, all registered.
    size_t generated = 0;
    for (auto* child : Children())
        if (child->GetComponent<Agents::AgentBase>()) ++generated;
    EXPECT_EQ(generated, g.EnemyPositions().size());
    EXPECT_GE(generated, 6u);
    EXPECT_EQ(Registry().All().size(), generated + 1);

    for (Agents::AgentBase* creature : Registry().All())
        EXPECT_TRUE(Reachable(spider, creature->transform().position())) << creature->name();
    for (Vector2 node : g.PathNodes())
        EXPECT_TRUE(Reachable(spider, Vector3(node.x, node.y, 0))) << node.x << ", " << node.y;
}

INSTANTIATE_TEST_SUITE_P(RunSeeds, EnvironmentWildsTest, ::testing::Values(0, 7, 421, 999));

}  // namespace

namespace {

// ---- A thousand Wilds ----

class WildsSweepTest : public game_tests::EnvironmentScenario, public ::testing::WithParamInterface<int> {};

// Every layout of a block of seeds: nothing outside the world, nothing within the clear radius of the start
// and no creature within 8 units of it. Four blocks of 250, so ctest runs them side by side.
TEST_P(WildsSweepTest, NothingOutsideTheWorldOrNearTheStart) {
    Open("Wilds", "data");
    EnvironmentGenerator& g = *Generator();
    auto* confines = engine::GameObject::Find("World Confines")->GetComponent<engine::Collider2D>();
    ASSERT_NE(confines, nullptr);
    const engine::Bounds world = confines->bounds();
    int closestCreature = 0;
    float closest = 1e9f;
    for (int seed = GetParam() * 250; seed < (GetParam() + 1) * 250; ++seed) {
        SCOPED_TRACE(seed);
        g.seed = seed;
        g.GenerateEnvironment();
        const Vector2 start = g.StartPosition();
        int outside = 0, nearStart = 0;
        for (Vector2 p : g.PlacedPositions()) {
            outside += p.x < world.min().x || p.x > world.max().x || p.y < world.min().y || p.y > world.max().y;
            nearStart += engine::Magnitude(p - start) < g.playerClearRadius;
        }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(nearStart, 0);
        for (Vector2 e : g.EnemyPositions()) {
            float d = engine::Magnitude(e - start);
            if (d < closest) closest = d, closestCreature = seed;
        }
        Step();  // the last layout's objects go at the end of the frame
    }
    EXPECT_GE(closest, 8.0f) << "seed " << closestCreature;
}

INSTANTIATE_TEST_SUITE_P(Blocks, WildsSweepTest, ::testing::Values(0, 1, 2, 3));

}  // namespace
