// Copies of live trees and dumps of whole scenes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/ObjectCloner.h"
#include "engine/data/SceneDump.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace datatest;

namespace {

// One live tree, built afresh for each test, with references that point both into the tree and out
// of it. A copy must redirect the first kind to its own objects and leave the second kind alone.
// The raw pointers below refer to objects held by `scene`, so they are good for the length of one
// test.
class Copies : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        InstallObjectCloner();
        // A live tree: the root's mover points at its own child (inside) and a far counter (outside),
        // and its event list calls the child's counter.
        outside = scene.CreateGameObject("Outside");
        farCounter = outside->AddComponent<Counter>();
        root = scene.CreateGameObject("Root");
        root->transform().SetLocalPosition({2, 3, 0});
        mover = root->AddComponent<Mover>();
        child = scene.CreateGameObject("Child", &root->transform());
        child->transform().SetLocalPosition({1, 0, 0});
        childCounter = child->AddComponent<Counter>();
        mover->target.Reset(child);
        mover->counter.Reset(farCounter);
        // Entry 0 is inside the tree and entry 1 outside, so a single list needs both treatments.
        mover->points = {Ref<GameObject>(child), Ref<GameObject>(outside)};
        mover->speed = 8;  // changed at run time: the copy takes the current value
        mover->stages = {{2, 3}};
        PersistentListener listener;
        listener.target.Reset(childCounter);
        listener.method = "Add";
        listener.argument = 1;
        // Add on the child's counter with argument 1 is what later makes a count of 1 mean a
        // single call.
        mover->onHit.Persistent().push_back(listener);
        mover->spawn = TemplateRef<GameObject>(*library.Load("Fly"));
        // The asset's address is kept so a test can check that a copy shares the same template.
        spawnAsset = mover->spawn.Asset();
    }
    // Declared before `scene`, so it is destroyed after it: the mover refers to an asset of this
    // library for as long as the scene lives.
    TemplateLibrary library{std::string(kFixtures) + "/templates"};
    Scene scene{"Copies", 0};
    GameObject* outside = nullptr;
    Counter* farCounter = nullptr;
    GameObject* root = nullptr;
    Mover* mover = nullptr;
    GameObject* child = nullptr;
    Counter* childCounter = nullptr;
    const TemplateAsset* spawnAsset = nullptr;
};

TEST_F(Copies, CopyRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* copy = nullptr;
    {
        LogCapture log;
        // A null scene is refused even though Root itself lives in one; the original's scene is
        // not used as a fallback.
        EXPECT_EQ(Instantiate(*root, At(nullptr, {-5, 0, 0})), nullptr);
        EXPECT_TRUE(log.Contains("cannot copy 'Root': no scene to create it in"));
    }

    copy = Instantiate(*root, At(&scene, {-5, 0, 0}));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, root);
    auto* copiedMover = copy->GetComponent<Mover>();
    ASSERT_NE(copiedMover, mover);
    // Fatal, because the next line reads child 0.
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject* copiedChild = &copy->transform().GetChild(0)->gameObject();
    ASSERT_NE(copiedChild, child);

    EXPECT_FLOAT_EQ(copiedMover->speed, 8);
    ASSERT_EQ(copiedMover->stages.size(), 1u);
    EXPECT_FLOAT_EQ(copiedMover->stages[0].max, 3);
    EXPECT_EQ(copiedMover->target.Get(), copiedChild);
    EXPECT_EQ(copiedMover->counter.Get(), farCounter);
    ASSERT_EQ(copiedMover->points.size(), 2u);
    EXPECT_EQ(copiedMover->points[0].Get(), copiedChild);
    // Had every reference been redirected blindly, this one would have no counterpart in the copy
    // to point at.
    EXPECT_EQ(copiedMover->points[1].Get(), outside);
    EXPECT_EQ(copiedMover->spawn.Asset(), spawnAsset);
    EXPECT_TRUE(VectorsEqual(copy->transform().position(), {-5, 0, 0}));
    // The child keeps its local (1, 0) under the copy's new place: -5 + 1 = -4. The original
    // root's (2, 3) plays no part.
    EXPECT_TRUE(VectorsEqual(copiedChild->transform().position(), {-4, 0, 0}));
    EXPECT_TRUE(copiedMover->awoke);
    // The target was already set when Awake ran, so references are wired before the copy wakes.
    EXPECT_TRUE(copiedMover->targetSetAtAwake);

    // The copy's listener calls the copied child's counter, not the original's.
    copiedMover->onHit.Invoke();
    EXPECT_EQ(copiedChild->GetComponent<Counter>()->hits, 1);
    // The original's counter stays at 0, which a listener still aimed at the original child would
    // have raised to 1.
    EXPECT_EQ(childCounter->hits, 0);
}

// Ranges and finiteness guard what an author writes; a copy takes the live values as the code left them.
TEST_F(Copies, ACopyKeepsLiveValuesNoFileCouldHold) {
    // Read from a file, a negative radius or size and a gait above 2 are range faults, as the load
    // fault tests show. Here they must pass through unchanged.
    mover->radius = -1;
    mover->size = {2, -3};
    mover->gait = static_cast<Gait>(7);
    // JSON has no number for infinity, so a copy that went through JSON text would lose this
    // value.
    mover->speed = std::numeric_limits<float>::infinity();
    LogCapture log;
    GameObject* copy = Instantiate(*root, InScene(&scene));
    ASSERT_NE(copy, nullptr) << log.Text();
    auto* copied = copy->GetComponent<Mover>();
    EXPECT_EQ(copied->radius, -1);
    EXPECT_EQ(copied->size, Vector2(2, -3));
    EXPECT_EQ(static_cast<int>(copied->gait), 7);
    EXPECT_EQ(copied->speed, std::numeric_limits<float>::infinity());
}

// The bad component sits on the child, not the root, so the copy has to fail for a fault deeper in
// the tree and leave no part of itself in the scene.
TEST_F(Copies, UnregisteredComponentFailsTheWholeCopy) {
    struct Stray final : Component {
        ENGINE_COMPONENT(Stray)
    };
    child->AddComponent<Stray>();
    // Counted after the stray component is added and just before the copy, so a difference can
    // come only from the copy.
    size_t before = scene.Objects().size();
    LogCapture log;
    EXPECT_EQ(Instantiate(*root, InScene(&scene)), nullptr);
    EXPECT_TRUE(log.Contains("cannot copy 'Root': component type Stray is not registered")) << log.Text();
    EXPECT_EQ(scene.Objects().size(), before);
}

TEST(SceneDump, WritesEveryObjectWithWorldPoseAndFieldValues) {
    RegisterTestComponents();
    auto opened = DataSceneSource::Open(kFixtures);
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    Scene scene("Good", 0);
    // The scene is filled while activation is held back, and it is ended once the whole load is
    // known to have succeeded.
    scene.BeginDeferredActivation();
    ASSERT_TRUE((*opened)->Populate("Good", scene));
    scene.EndDeferredActivation();

    std::string path = testing::TempDir() + "data_dump.json";
    ASSERT_TRUE(WriteSceneDump(scene, path));
    std::ifstream in(path);
    nlohmann::json dump = nlohmann::json::parse(in);
    // Removed as soon as it is parsed, so a failed check further down leaves no file behind.
    std::remove(path.c_str());

    EXPECT_EQ(dump["scene"], "Good");
    ASSERT_EQ(dump["objects"].size(), scene.Objects().size());
    const nlohmann::json* hand = nullptr;
    const nlohmann::json* hero = nullptr;
    for (const auto& object : dump["objects"]) {
        // These pointers lead into `dump`, which must not be changed while they are in use.
        if (object["name"] == "Hand") hand = &object;
        if (object["name"] == "Hero") hero = &object;
    }
    ASSERT_TRUE(hand && hero);
    // Hand sits at local (1, 0) under Hero at (1, 2), turned 90 degrees and scaled 2: world (1, 4).
    EXPECT_NEAR((*hand)["position"][0].get<float>(), 1.0f, 1e-5f);
    // Scaling (1, 0) by 2 gives (2, 0), the quarter turn makes that (0, 2), and Hero's (1, 2)
    // brings it to (1, 4). The tolerance allows for rounding in the rotation.
    EXPECT_NEAR((*hand)["position"][1].get<float>(), 4.0f, 1e-5f);
    EXPECT_EQ((*hand)["parent"], (*hero)["id"]);
    const auto& mover = (*hero)["components"][0];
    EXPECT_EQ(mover["type"], "Mover");
    // 3.5 is exact in both float and double, so plain equality holds.
    EXPECT_EQ(mover["fields"]["_speed"], 3.5);
    EXPECT_EQ(mover["fields"]["_target"]["name"], "Hand");
    // A reference to an object is dumped as its name and id, and the id matches the one on the
    // object's own entry. A template reference is just the template's name.
    EXPECT_EQ(mover["fields"]["_target"]["ref"], (*hand)["id"]);
    EXPECT_EQ(mover["fields"]["_spawn"], "Fly");
    EXPECT_EQ(mover["fields"]["_onHit"][0]["method"], "Add");

    // A file that cannot be opened is reported through the return value.
    EXPECT_FALSE(WriteSceneDump(scene, "/nonexistent-dir/dump.json"));
}

}  // namespace
