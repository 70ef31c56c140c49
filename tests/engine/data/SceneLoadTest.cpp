// A good scene: every field kind, references between objects and components (forward ones included),
// template instances with overrides, and event listeners bound to their targets.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/data/DataSceneSource.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace datatest;

namespace {

GameObject* Named(const Scene& scene, std::string_view name) {
    for (auto& object : scene.Objects())
        if (object->name() == name) return object.get();
    return nullptr;
}

class GoodScene : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        auto opened = DataSceneSource::Open(kFixtures);
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        source = std::move(*opened);
        scene.BeginDeferredActivation();
        Status status = source->Populate("Good", scene);
        ASSERT_TRUE(status) << status.ErrorMessage();
        hero = Named(scene, "Hero");
        ASSERT_NE(hero, nullptr);
        mover = hero->GetComponent<Mover>();
        ASSERT_NE(mover, nullptr);
    }
    std::unique_ptr<DataSceneSource> source;
    Scene scene{"Good", 0};
    GameObject* hero = nullptr;
    Mover* mover = nullptr;
};

TEST_F(GoodScene, ListsScenesInBuildOrderWithThePersistentOne) {
    EXPECT_EQ(source->BuildOrder(), (std::vector<std::string>{"Good", "WrongType"}));
    EXPECT_EQ(source->PersistentSceneName(), "Persistent");
    EXPECT_TRUE(source->Has("Persistent"));
    EXPECT_FALSE(source->Has("Meadow"));
}

TEST_F(GoodScene, SetsObjectHeaderTransformAndEveryValueField) {
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_TRUE(VectorsEqual(hero->transform().localPosition(), {1, 2, 0}));
    EXPECT_NEAR(hero->transform().eulerZ(), 90.0f, 1e-4f);
    EXPECT_TRUE(VectorsEqual(hero->transform().localScale(), {2, 2, 1}));  // [x, y] scale keeps z at 1

    EXPECT_FLOAT_EQ(mover->speed, 3.5f);
    EXPECT_EQ(mover->count, 4);
    EXPECT_TRUE(mover->flag);
    EXPECT_EQ(mover->label, "hero");
    EXPECT_TRUE(VectorsEqual(mover->direction, Vector2(1, 0)));
    EXPECT_TRUE(VectorsEqual(mover->offset, Vector3(0, 1, 2)));
    EXPECT_EQ(mover->tint.r, 1.0f);
    EXPECT_EQ(mover->tint.g, 0.0f);
    EXPECT_NEAR(mover->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(mover->area, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(mover->gait, Gait::Run);
    EXPECT_EQ(mover->weights, (std::vector<float>{0.5f, 1, 2}));
    EXPECT_FLOAT_EQ(mover->limits.min, -1);
    EXPECT_FLOAT_EQ(mover->limits.max, 5);
    ASSERT_EQ(mover->stages.size(), 2u);
    EXPECT_FLOAT_EQ(mover->stages[0].min, 1);
    EXPECT_FLOAT_EQ(mover->stages[0].max, 1);  // left out: the default stays
    EXPECT_FLOAT_EQ(mover->stages[1].max, 9);
    ASSERT_NE(mover->spawn.Asset(), nullptr);
    EXPECT_EQ(mover->spawn.Name(), "Fly");
    EXPECT_EQ(mover->counterTemplate.Asset(), mover->spawn.Asset());  // one asset per template
    EXPECT_FALSE(Named(scene, "Scoreboard")->GetComponent<Counter>()->enabled());
}

TEST_F(GoodScene, ResolvesReferencesToObjectsAndComponentsIncludingForwardOnes) {
    GameObject* hand = Named(scene, "Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(&hand->transform().parent()->gameObject(), hero);
    EXPECT_EQ(mover->target.Get(), hand);
    // An object id in a component-typed field picks that object's first component of the type.
    EXPECT_EQ(mover->counter.Get(), Named(scene, "Scoreboard")->GetComponent<Counter>());
    ASSERT_EQ(mover->points.size(), 3u);
    EXPECT_EQ(mover->points[0].Get(), hand);
    EXPECT_FALSE(mover->points[1]);
    EXPECT_EQ(mover->points[2].Get(), hero);
}

TEST_F(GoodScene, NothingWakesUntilTheSceneActivatesAndThenReferencesAreAlreadySet) {
    EXPECT_FALSE(mover->awoke);
    EXPECT_FALSE(hero->activeInHierarchy());
    scene.EndDeferredActivation();
    EXPECT_TRUE(mover->awoke);
    EXPECT_TRUE(mover->targetSetAtAwake);
    EXPECT_TRUE(Named(scene, "Hand")->GetComponent<Counter>()->awoke);
}

TEST_F(GoodScene, TemplateInstancesTakeOverridesAndKeepTheirOwnIds) {
    scene.EndDeferredActivation();
    GameObject* fly = Named(scene, "Fly A");
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->tag(), "Enemy");
    EXPECT_TRUE(VectorsEqual(fly->transform().localPosition(), {5, 0, 0}));
    auto* flyMover = fly->GetComponent<Mover>();
    EXPECT_FLOAT_EQ(flyMover->speed, 7);
    // The override's reference uses the scene's ids (4 is the Lamp); the template's use its own
    // (1 is the fly's root, not the scene's Hero).
    EXPECT_EQ(flyMover->target.Get(), Named(scene, "Lamp"));
    EXPECT_EQ(flyMover->counter.Get(), fly->GetComponent<Counter>());
    EXPECT_EQ(fly->GetComponent<Counter>()->hits, 5);
    Transform* wing = fly->transform().Find("Wing");
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(wing->gameObject().GetComponent<Counter>()->hits, 9);

    // The second instance is untouched by the first one's overrides and stays inactive as asked.
    GameObject* other = nullptr;
    for (auto& object : scene.Objects())
        if (object->name() == "Fly" && !object->transform().parent()) other = object.get();
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->activeSelf());
    EXPECT_FLOAT_EQ(other->GetComponent<Mover>()->speed, 2);
    EXPECT_EQ(other->transform().Find("Wing")->gameObject().GetComponent<Counter>()->hits, 1);
    EXPECT_FALSE(other->GetComponent<Mover>()->awoke);
}

TEST_F(GoodScene, EventListenersCallTheirBoundMethodsWithTheirArguments) {
    scene.EndDeferredActivation();
    ASSERT_EQ(mover->onHit.GetPersistentEventCount(), 3);
    auto* handCounter = Named(scene, "Hand")->GetComponent<Counter>();
    auto* board = Named(scene, "Scoreboard")->GetComponent<Counter>();
    GameObject* lamp = Named(scene, "Lamp");
    ASSERT_TRUE(lamp->activeSelf());
    mover->onHit.Invoke();
    EXPECT_EQ(handCounter->hits, 3);     // Add(2) on top of the data's 1
    EXPECT_FLOAT_EQ(board->scale, 3.0f);  // a whole number reaches a float method
    EXPECT_FALSE(lamp->activeSelf());     // GameObject.SetActive(false)

    // Inside the template, the listener targets the instance's own wing.
    GameObject* fly = Named(scene, "Fly A");
    fly->GetComponent<Mover>()->onHit.Invoke();
    EXPECT_EQ(fly->transform().Find("Wing")->gameObject().GetComponent<Counter>()->hits, 0);
}

}  // namespace
