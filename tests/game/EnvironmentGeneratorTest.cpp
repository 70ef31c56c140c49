// The environment generator on the fixture yards: what it places keeps off the clear paths, props and
// creatures get their colliders, creatures are made through the container and registered, the spawn point
// takes the lower-left corner and clears what stands on it, and a generation leaves the global random
// generator as it found it.
#include <gtest/gtest.h>

#include <cmath>

#include "EnvironmentScenario.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace {

using engine::Vector2;

// Checks each generation twice over: the position lists the generator records, and the child
// objects it leaves in the scene. The helpers below bring those objects into a form that compares
// with the lists.
class EnvironmentGeneratorTest : public game_tests::EnvironmentScenario {
protected:
    // Drops z, so an object's place compares directly with the generator's two-dimensional
    // positions.
    static Vector2 At(engine::GameObject* o) {
        engine::Vector3 p = o->transform().position();
        return {p.x, p.y};
    }
    // Gathers the colliders of the whole object instead of asking for one, so an expected count of
    // 1 also proves that no second collider was put beside the first.
    static std::vector<engine::Collider2D*> Colliders(engine::GameObject* o) {
        std::vector<engine::Collider2D*> out;
        o->GetComponentsInChildren(out, true);
        return out;
    }
};

TEST_F(EnvironmentGeneratorTest, PropsKeepOffTheClearPathsAndAwayFromTheStart) {
    Open("Yard");
    const EnvironmentGenerator& g = *Generator();
    const Vector2 origin(5, 5);
    // The spider starts on the spawn point, in the area's lower-left corner: that is what is kept clear.
    const Vector2 start = g.StartPosition();
    EXPECT_EQ(start, origin + Vector2(1, 1) - Vector2(15, 15));
    ASSERT_EQ(g.PathNodes().size(), 8u);
    EXPECT_EQ(g.PathNodes()[0], origin + Vector2(-12, -12));
    EXPECT_EQ(g.PathNodes()[7], origin + Vector2(12, 0));
    ASSERT_GE(g.ClusterCenters().size(), 3u) << "a yard this open fits clusters";
    ASSERT_FALSE(g.FencePositions().empty());
    ASSERT_FALSE(g.GrassPositions().empty());

    for (Vector2 c : g.ClusterCenters()) {
        EXPECT_FALSE(g.IsOnCriticalPath(c));
        EXPECT_GE(engine::Magnitude(c - start), g.playerClearRadius);
        for (Vector2 other : g.ClusterCenters())
            if (other != c) {
                EXPECT_GE(engine::Magnitude(c - other), g.clusterMinDistance);
            }
    }
    for (Vector2 f : g.FencePositions()) {
        EXPECT_FALSE(g.IsOnCriticalPath(f));
        EXPECT_GE(engine::Magnitude(f - start), g.playerClearRadius);
    }
    for (Vector2 p : g.GrassPositions()) {
        for (Vector2 n : g.PathNodes()) EXPECT_GE(engine::Magnitude(p - n), g.pathClearanceRadius);
        for (Vector2 q : g.GrassPositions())
            if (q != p) {
                EXPECT_GE(engine::Magnitude(p - q), g.minGrassDistance);
            }
    }
    // Every rock, bush and fence child stands off the band, cluster members included; everything but the
    // spawn point stands inside the area and off the start.
    for (engine::GameObject* child : Children()) {
        const std::string& kind = child->name();
        if (kind != "Nest") {
            EXPECT_TRUE(g.IsInsideArea(At(child))) << kind << " at " << At(child).x << ", " << At(child).y;
            EXPECT_GE(engine::Magnitude(At(child) - start), g.playerClearRadius) << kind;
        }
        bool keepsOff = kind == "Stone" || kind == "Pebble" || kind == "Shrub" || kind == "Twig" || kind.rfind("Rail", 0) == 0;
        if (keepsOff) {
            EXPECT_FALSE(g.IsOnCriticalPath(At(child))) << kind << " at " << At(child).x << ", " << At(child).y;
        }
    }
}

TEST_F(EnvironmentGeneratorTest, NonBlockingPropsBecomeTriggersAndFencesAndCreaturesSolid) {
    Open("Yard");
    for (const char* kind : {"Stone", "Pebble", "Shrub"}) {
        auto props = ChildrenNamed(kind);
        ASSERT_FALSE(props.empty()) << kind;
        for (auto* prop : props)
            for (auto* c : Colliders(prop)) EXPECT_TRUE(c->isTrigger()) << kind << " (children's colliders too)";
    }
    // A fence with a trigger box keeps its own box, made solid; one with only a sprite gets the sprite's size.
    for (auto* rail : ChildrenNamed("RailBoxed")) {
        auto colliders = Colliders(rail);
        // Stops the test before colliders[0] is read when there is none, and fails if a new box
        // was added next to the template's own.
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_FALSE(colliders[0]->isTrigger());
        EXPECT_EQ(static_cast<engine::BoxCollider2D*>(colliders[0])->size(), Vector2(0.4f, 1.8f));
    }
    auto bare = ChildrenNamed("RailBare");
    ASSERT_FALSE(bare.empty());
    for (auto* rail : bare) {
        auto* box = rail->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger());
        // The box has to match the sprite's 2 x 0.6 units; a small tolerance is left because the
        // size is worked out, not copied from a collider.
        EXPECT_NEAR(box->size().x, 2.0f, 1e-4f);
        EXPECT_NEAR(box->size().y, 0.6f, 1e-4f);
    }
    // A creature without colliders gets a solid circle of 0.5; a trigger one is made solid.
    for (auto* critter : ChildrenNamed("Critter")) {
        auto colliders = Colliders(critter);
        ASSERT_EQ(colliders.size(), 1u);
        // The cast is a checked one because the kind of collider is itself under test: a box here
        // would give null and fail on the next line.
        auto* circle = dynamic_cast<engine::CircleCollider2D*>(colliders[0]);
        ASSERT_NE(circle, nullptr);
        EXPECT_FLOAT_EQ(circle->radius(), 0.5f);
        EXPECT_FALSE(circle->isTrigger());
    }
    for (auto* stinger : ChildrenNamed("Stinger")) {
        auto colliders = Colliders(stinger);
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_FALSE(colliders[0]->isTrigger());
        // A radius of 0.3, not the 0.5 given to creatures without colliders, shows that the
        // template's own circle was kept and only its trigger flag changed.
        EXPECT_FLOAT_EQ(static_cast<engine::CircleCollider2D*>(colliders[0])->radius(), 0.3f);
    }
}

TEST_F(EnvironmentGeneratorTest, CreaturesAreMadeThroughTheContainerAndRegistered) {
    Open("Yard");
    const EnvironmentGenerator& g = *Generator();
    auto critters = ChildrenNamed("Critter");
    auto stingers = ChildrenNamed("Stinger");
    EXPECT_GE(critters.size(), 2u);
    EXPECT_GE(stingers.size(), 1u);
    EXPECT_EQ(critters.size() + stingers.size(), g.EnemyPositions().size()) << "the row without a template adds none";
    EXPECT_EQ(Registry().All().size(), g.EnemyPositions().size());
    for (Vector2 e : g.EnemyPositions()) {
        EXPECT_GE(engine::Magnitude(e - g.StartPosition()), g.enemyPlayerDistance);
        EXPECT_LE(std::abs(e.x - 5), 11.0f) << "creatures keep to the area less (8, 6)";
        EXPECT_LE(std::abs(e.y - 5), 12.0f);
        for (Vector2 c : g.ClusterCenters()) EXPECT_GE(engine::Magnitude(e - c), g.enemyClusterDistance);
    }
    // The first row's creatures keep 4 apart; the second row's only 2 from everyone before.
    const auto& enemies = g.EnemyPositions();
    for (size_t i = 0; i < critters.size(); ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_GE(engine::Magnitude(enemies[i] - enemies[j]), 4.0f);
    for (size_t i = critters.size(); i < enemies.size(); ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_GE(engine::Magnitude(enemies[i] - enemies[j]), 2.0f);
}

TEST_F(EnvironmentGeneratorTest, TheSpawnPointTakesTheLowerLeftCornerBeforeThePlayerIsPlaced) {
    Open("Yard");
    auto nests = ChildrenNamed("Nest");
    ASSERT_EQ(nests.size(), 1u);
    EXPECT_EQ(nests[0]->tag(), "Respawn");
    // G + box / 2 - area / 2.
    EXPECT_EQ(At(nests[0]), Vector2(5, 5) + Vector2(1, 1) - Vector2(15, 15));
    Step();
    // The spider was put on it when the scene's components started.
    engine::Vector3 spider = Spider().transform().position();
    EXPECT_NEAR(spider.x, -9.0f, 1e-3f);
    EXPECT_NEAR(spider.y, -9.0f, 1e-3f);
}

TEST_F(EnvironmentGeneratorTest, AGenerationRestoresTheRandomStateAndRepeatsForTheSameSeed) {
    Open("Yard");
    EnvironmentGenerator& g = *Generator();
    auto first = Layout(g);
    size_t children = Children().size();

    engine::Random::InitState(99);
    engine::Random::State before = engine::Random::GetState();
    g.GenerateEnvironment();
    EXPECT_EQ(engine::Random::GetState(), before) << "the game's randomness goes on as if nothing had drawn";
    EXPECT_EQ(Layout(g), first);
    Step();
    EXPECT_EQ(Children().size(), children) << "the first generation's objects went at the end of the frame";
    EXPECT_EQ(Registry().All().size(), g.EnemyPositions().size()) << "old creatures left the registry";

    // Unset, each generation takes the run's next environment seed: a new layout every time, and a run started
    // again with the same seed grows the same sequence of layouts.
    g.seed = -1;
    engine::Random::StartRun(11);
    g.GenerateEnvironment();
    auto firstOfRun = Layout(g);
    g.GenerateEnvironment();
    auto secondOfRun = Layout(g);
    EXPECT_NE(firstOfRun, secondOfRun);
    EXPECT_NE(firstOfRun, first);
    engine::Random::StartRun(11);
    g.GenerateEnvironment();
    EXPECT_EQ(Layout(g), firstOfRun);
    g.GenerateEnvironment();
    EXPECT_EQ(Layout(g), secondOfRun);
    engine::Random::StartRun(12);
    g.GenerateEnvironment();
    EXPECT_NE(Layout(g), firstOfRun);
}

TEST_F(EnvironmentGeneratorTest, SearchesThatFindNothingSkipTheirObjectAndTheGenerationGoesOn) {
    Open("Yard");
    EnvironmentGenerator& g = *Generator();
    // Every point of the yard is on the path and near a node; no creature may stand anywhere.
    g.pathClearanceRadius = 1000.0f;
    g.enemyPlayerDistance = 1000.0f;
    engine::Random::State before = engine::Random::GetState();
    engine::LogCapture log;
    g.GenerateEnvironment();
    EXPECT_EQ(engine::Random::GetState(), before);
    // One line says what found no room, and how much of it; the level goes on without it.
    ASSERT_EQ(log.Count("no room"), 1) << log.Text();
    for (const char* part : {"EnvironmentGenerator 'Environment' in scene 'Yard'", "30 x 30", "rock clusters",
                             "bush clusters", "fence lines", "grass patches", "creatures"})
        EXPECT_TRUE(log.Contains(part)) << part << " in: " << log.Text();
    Step();
    EXPECT_TRUE(g.ClusterCenters().empty());
    EXPECT_TRUE(g.FencePositions().empty());
    EXPECT_TRUE(g.GrassPositions().empty());
    EXPECT_TRUE(g.EnemyPositions().empty());
    EXPECT_TRUE(g.PlacedPositions().empty());
    auto children = Children();
    ASSERT_EQ(children.size(), 1u) << "only the spawn point";
    EXPECT_EQ(children[0]->name(), "Nest");
    EXPECT_TRUE(Registry().All().empty());
}

TEST_F(EnvironmentGeneratorTest, EmptyListsDrawNothingSoTheRestOfTheLayoutStaysTheSame) {
    Open("Yard");
    EnvironmentGenerator& g = *Generator();
    // Without large rocks the small ones are never used and rocks draw nothing ...
    g.largeRockPrefabs.clear();
    g.GenerateEnvironment();
    auto withoutLarge = Layout(g);
    g.smallRockPrefabs.clear();
    g.GenerateEnvironment();
    // Both runs use the same seed, so one extra draw for the small rocks would shift what comes
    // after it and make the layouts differ.
    EXPECT_EQ(Layout(g), withoutLarge);
    // ... and zero grass patches place nothing, whatever stands before them unchanged.
    g.minGrassPatches = g.maxGrassPatches = 0;
    g.GenerateEnvironment();
    EXPECT_TRUE(g.GrassPositions().empty());
    // Entry 1 of a Layout is the list of cluster centres.
    EXPECT_EQ(g.ClusterCenters(), withoutLarge[1]);
    Step();
    EXPECT_TRUE(ChildrenNamed("Stone").empty());
    EXPECT_TRUE(ChildrenNamed("Pebble").empty());
}

TEST_F(EnvironmentGeneratorTest, DistanceToASegmentAndTheBandThroughTheMiddle) {
    // The nearest point is (0, 0), inside the segment, so the distance is the height of 3. In the
    // next line it is the end (1, 0), and the offset (3, 4) gives 5.
    EXPECT_FLOAT_EQ(EnvironmentGenerator::DistanceToLineSegment({0, 3}, {-1, 0}, {1, 0}), 3.0f);
    EXPECT_FLOAT_EQ(EnvironmentGenerator::DistanceToLineSegment({4, 4}, {-1, 0}, {1, 0}), 5.0f) << "past the end";
    // Measured to the far end the distance would be about 4.9997, which this comparison tells
    // apart from 5.
    EXPECT_FLOAT_EQ(EnvironmentGenerator::DistanceToLineSegment({3, 4}, {0, 0}, {0.0005f, 0}), 5.0f)
        << "a segment shorter than 0.001 counts as its start";
    Open("Yard");
    EnvironmentGenerator& g = *Generator();
    EXPECT_TRUE(g.IsOnCriticalPath({5, 5})) << "the generator stands where both midlines cross";
    g.pathClearanceRadius = 0.0f;
    // The point lies on the midlines, at distance 0. With a clearance of 0 it no longer counts as
    // on the path, so the comparison is strict: exactly at the clearance is off.
    EXPECT_FALSE(g.IsOnCriticalPath({5, 5}));
}

struct SpawnClearCase {
    const char* spawnTemplate;
    bool creatureStays;
    const char* why;
};

TEST_F(EnvironmentGeneratorTest, TheSpawnPointClearsWhatStandsOnItAndOnlyThat) {
    // In Corner the creature search area is empty, so the one creature stands on the generator's position
    // (5, 5); the spawn box starts at the area's corner (1, 2).
    const SpawnClearCase cases[] = {
        {"Nest4x3", true, "on the box's maximum edge: stays"},
        {"Nest5x4", false, "inside the box: goes at the end of the frame"},
    };
    Open("Corner");
    for (const SpawnClearCase& c : cases) {
        EnvironmentGenerator& g = *Generator();
        g.spawnPoint = Template(c.spawnTemplate);
        g.GenerateEnvironment();
        // The position stays recorded even when the creature is cleared away, so the list alone
        // does not tell which creatures remain.
        ASSERT_EQ(g.EnemyPositions(), std::vector<Vector2>{Vector2(5, 5)}) << c.why;
        auto critters = ChildrenNamed("Critter");
        // Counted before the step: a cleared creature must drop out of the children as soon as it
        // is marked to go, while the registry is read only afterwards.
        EXPECT_EQ(critters.size(), c.creatureStays ? 1u : 0u) << c.why;
        // Made, injected and registered all the same; it leaves the registry when it goes.
        Step();
        EXPECT_EQ(Registry().All().size(), c.creatureStays ? 1u : 0u) << c.why;
    }
}

TEST_F(EnvironmentGeneratorTest, WithoutAContainerTheLayoutIsTheSameAndNoCreatureIsMade) {
    Open("Yard");
    EnvironmentGenerator& g = *Generator();
    auto withContainer = Layout(g);
    // A generator that was never injected, as a tool would run it.
    engine::GameObject* loose = Scene().CreateGameObject("Loose");
    // Same place as the yard's generator, since the layouts are compared by world position.
    loose->transform().SetPosition({5, 5, 0});
    auto* copy = loose->AddComponent<EnvironmentGenerator>();
    // The yard's seed and settings are copied field by field. A new setting that affects placement
    // has to be added here too, or the two layouts drift apart.
    copy->seed = 11;
    copy->spawnAreaSize = g.spawnAreaSize;
    copy->spawnPoint = g.spawnPoint;
    copy->largeRockPrefabs = g.largeRockPrefabs;
    copy->smallRockPrefabs = g.smallRockPrefabs;
    copy->largeBushPrefabs = g.largeBushPrefabs;
    copy->smallBushPrefabs = g.smallBushPrefabs;
    copy->minRockClusters = g.minRockClusters, copy->maxRockClusters = g.maxRockClusters;
    copy->minBushClusters = g.minBushClusters, copy->maxBushClusters = g.maxBushClusters;
    copy->rockClusterRadius = g.rockClusterRadius, copy->bushClusterRadius = g.bushClusterRadius;
    copy->horizontalFencePrefab = g.horizontalFencePrefab, copy->verticalFencePrefab = g.verticalFencePrefab;
    copy->minFenceLines = g.minFenceLines, copy->maxFenceLines = g.maxFenceLines;
    copy->minFenceSegments = g.minFenceSegments, copy->maxFenceSegments = g.maxFenceSegments;
    copy->grassPrefabs = g.grassPrefabs;
    copy->minGrassPatches = g.minGrassPatches, copy->maxGrassPatches = g.maxGrassPatches;
    copy->enemyTypes = g.enemyTypes;
    copy->minEnemyDistance = g.minEnemyDistance, copy->enemyPlayerDistance = g.enemyPlayerDistance;
    copy->enemyClusterDistance = g.enemyClusterDistance, copy->pathClearanceRadius = g.pathClearanceRadius;
    copy->playerClearRadius = g.playerClearRadius, copy->clusterMinDistance = g.clusterMinDistance;
    copy->objectMinDistance = g.objectMinDistance;
    size_t registered = Registry().All().size();
    engine::LogCapture log;
    copy->GenerateEnvironment();
    // The layout must not depend on whether creatures can be made: their missing objects may not
    // change what is drawn or recorded.
    EXPECT_EQ(Layout(*copy), withContainer);
    EXPECT_EQ(Registry().All().size(), registered);
    EXPECT_TRUE(log.Contains("no container")) << log.Text();
    // Props, fences and the nest are made without a container; only the two creature kinds are
    // taken off the yard's count.
    EXPECT_EQ(copy->transform().childCount(), static_cast<int>(Children().size() - ChildrenNamed("Critter").size() -
                                                                ChildrenNamed("Stinger").size()));
}

}  // namespace
