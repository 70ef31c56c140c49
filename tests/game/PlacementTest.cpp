// Where the spider starts, the camera rig that follows it, and the scene's starting abilities; then the
// game's own scenes from data/, loaded and run the way the app runs them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FieldValues.h"
#include "MovementSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraConfiner2D.h"
#include "engine/render/CameraRig.h"
#include "game/Managers/PlayerManager.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Loads small scenes through the shared fixture, steps them, and compares where the spider stands,
// what the camera rig follows and which abilities hold. Load brings a scene in without running its
// start, and the first Step runs it, so a test can check the untouched state or change a field
// between the two calls. The accessors look their objects up on each call, so nothing is kept from
// a scene that a later Load replaces. The last test uses the same fixture base on the scenes under
// data/ and also drives the spider by keyboard.
class PlacementTest : public game_tests::PlayerSceneFixture {
protected:
    engine::CameraRig* Rig() { return Scene().FindObjectOfType<engine::CameraRig>(true); }
    engine::Collider2D* Bounds() { return engine::GameObject::Find("Bounds")->GetComponent<engine::Collider2D>(); }
    Managers::PlayerManager& Manager() { return *Scene().FindObjectOfType<Managers::PlayerManager>(true); }
};

TEST_F(PlacementTest, TheSpiderStartsWithinTheSpawnDistanceKeepingTheSpawnPointsZ) {
    // Placement: spawn point at (3, 2, 0.5), _spawnDistance 2.
    const Vector3 spawn(3, 2, 0.5f);
    // Start values outside the expected range, so the first seed replaces them.
    float nearest = 10, furthest = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before Load, so each pass draws the same placement on every run.
        engine::Random::InitState(seed);
        Load("Placement");
        ASSERT_NE(SpiderPosition(), spawn) << "placed when the manager starts, not before";
        Step();
        Vector3 offset = SpiderPosition() - spawn;
        EXPECT_EQ(offset.z, 0.0f);
        float planar = engine::Magnitude(Vector2(offset.x, offset.y));
        // The tolerance covers rounding from adding the spawn point and subtracting it again.
        EXPECT_LE(planar, 2.0f + 1e-5f);
        nearest = std::min(nearest, planar);
        furthest = std::max(furthest, planar);
    }
    // Inside the disc, not on its rim.
    EXPECT_LT(nearest, 1.5f);
    // A placement fixed on the rim would leave nearest at 2; one that ignored the distance would
    // leave furthest at 0. The two checks rule out both.
    EXPECT_GT(furthest, 1.5f);

    // Distance 0: exactly on the spawn point, whatever is drawn.
    Load("Placement");
    game_tests::FieldValues zero;
    zero.write = {{"_spawnDistance", 0.0f}};
    // Has to come between Load and Step, because the placement reads the distance when the manager
    // starts.
    zero.Apply(Manager());
    Step();
    EXPECT_EQ(SpiderPosition(), spawn);
}

TEST_F(PlacementTest, TheCameraRigFollowsTheSpiderInsideTheWorldConfines) {
    Load("Field");
    EXPECT_EQ(Rig(), nullptr) << "the rig is made when the scene starts";
    Step();
    engine::CameraRig* rig = Rig();
    ASSERT_NE(rig, nullptr);
    // Compares addresses: the rig must follow this spider's own transform, not one at the same
    // position.
    EXPECT_EQ(rig->Follow(), &Spider()->transform());
    ASSERT_NE(rig->confiner(), nullptr);
    EXPECT_EQ(rig->confiner()->boundingShape2D(), Bounds());
    EXPECT_EQ(engine::Camera::main(), rig->camera());
}

TEST_F(PlacementTest, StartingAbilitiesApplyInOrder) {
    // Placement's list: ThickRope set 1, StunRope set 1, Speed x2, Speed +1 on a spider of speed 5.
    Load("Placement");
    ASSERT_EQ(Spider()->AbilityType(), AbilityType::None) << "the template's values until the scene starts";
    Step();
    EXPECT_EQ(Spider()->AbilityType(), AbilityType::StunRope) << "the later ability replaces the earlier";
    // The reverse order would give (5 + 1) x 2 = 12, so 11 also proves the order.
    EXPECT_EQ(Spider()->Speed(), 11.0f) << "(5 x 2) + 1: each change sees the one before";
    EXPECT_EQ(Spider()->Health(), Spider()->MaxHealth());
}

struct BadSceneCase {
    const char* scene;
    std::vector<const char*> messageParts;
    bool spiderAtSpawn;  // (1, 1) when the scene has a spawn point
    bool rigFollows;
};

TEST_F(PlacementTest, AMissingSpawnPointOrRigPartIsLoggedAndTheRestOfTheStartGoesOn) {
    const BadSceneCase cases[] = {
        {"NoRespawn", {"PlayerManager", "Players", "NoRespawn", "\"Respawn\""}, false, true},
        {"RigWithoutCamera", {"PlayerManager", "RigWithoutCamera", "Camera"}, true, false},
        {"RigWithoutConfiner", {"PlayerManager", "RigWithoutConfiner", "CameraConfiner2D"}, true, true},
    };
    for (const BadSceneCase& c : cases) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        // Opened after Load, so only messages from the start onwards are counted.
        engine::LogCapture log;
        // Three frames with one message expected: the problem is reported once, not every frame.
        Step(3);
        ASSERT_EQ(log.Count("PlayerManager"), 1) << log.Text();
        for (const char* part : c.messageParts) EXPECT_TRUE(log.Contains(part)) << part << " in: " << log.Text();
        // Speed x2 still applies to the spider of speed 5.
        EXPECT_EQ(Spider()->Speed(), 10.0f);
        // Comparing two bools lets one line check both outcomes. The match is exact, so a spider
        // placed even slightly off (1, 1) counts as not at the spawn.
        EXPECT_EQ(SpiderPosition() == Vector3(1, 1, 0), c.spiderAtSpawn);
        ASSERT_NE(Rig(), nullptr);
        EXPECT_EQ(Rig()->Follow() == &Spider()->transform(), c.rigFollows);
    }
}

/// The game's own data: the scenes the app starts in.
class GameDataTest : public game_tests::PlayerSceneFixture {
protected:
    void SetUp() override { OpenData("data"); }
};

TEST_F(GameDataTest, EveryListedSceneLoadsAndTheSpiderWalksInIt) {
    for (const std::string& scene : _source->BuildOrder()) {
        SCOPED_TRACE(scene);
        // Opened before Load here, so errors raised while loading fail the test too.
        engine::LogCapture log;
        Load(scene);
        // Walking needs the navigation mesh, so the key is pressed only after this wait.
        RunUntilOnMesh(5);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
        engine::GameObject* spawn = engine::GameObject::FindWithTag("Respawn");
        ASSERT_NE(spawn, nullptr);
        auto* manager = Scene().FindObjectOfType<Managers::PlayerManager>(true);
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(engine::Camera::main(), nullptr);
        EXPECT_EQ(Scene().FindObjectOfType<engine::CameraRig>(true)->Follow(), &Spider()->transform());

        Vector3 start = SpiderPosition();
        Press("<Keyboard>/d");
        Step(30);
        // Released before the next scene is loaded, so that the key is not still held there.
        Release("<Keyboard>/d");
        Step();
        // 30 frames at 1/60 s make 0.5 s: a speed of 5 should cover 2.5 units along x.
        EXPECT_NEAR(SpiderPosition().x - start.x, Spider()->Speed() * 0.5f, 0.05f);
    }
}

}  // namespace
