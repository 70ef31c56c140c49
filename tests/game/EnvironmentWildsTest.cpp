// The Wilds, the generated level of the real game, at several run seeds: the spider starts on the
// spawn point in the lower-left corner, every creature is registered and can be walked to from there, and so
// can every path node once the navigation mesh is baked around the fences.
#include <gtest/gtest.h>

#include "EnvironmentScenario.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"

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
    EXPECT_FLOAT_EQ(s.x, -20.5f);
    EXPECT_FLOAT_EQ(s.y, -15.5f);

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
