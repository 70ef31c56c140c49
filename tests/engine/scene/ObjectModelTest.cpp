// Objects, components, the hierarchy, tags and look-ups.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class Base : public Component {
    ENGINE_COMPONENT(Base)
};
class Derived : public Base {
    ENGINE_COMPONENT(Derived)
};

using ObjectModelTest = testing_support::EngineFixture;

TEST_F(ObjectModelTest, GetComponentFindsDerivedTypes) {
    GameObject* object = Create("a");
    auto* derived = object->AddComponent<Derived>();
    // The look-up matches by kind, not by exact type: a query for Base finds the stored Derived.
    EXPECT_EQ(object->GetComponent<Base>(), derived);
    EXPECT_EQ(object->GetComponent<Transform>(), &object->transform());
    EXPECT_STREQ(derived->TypeName(), "Derived");
}

TEST_F(ObjectModelTest, InstanceIdsAreUniqueAndFindLiveObjects) {
    GameObject* a = Create("a");
    GameObject* b = Create("b");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_EQ(Object::FindObjectFromInstanceID(b->GetInstanceID()), b);
    // The id is copied out first, because b must not be used once the step has carried out its
    // destruction.
    int id = b->GetInstanceID();
    Destroy(b);
    Step();
    EXPECT_EQ(Object::FindObjectFromInstanceID(id), nullptr);
}

TEST_F(ObjectModelTest, TagLookupsSeeActiveObjectsInCreationOrder) {
    GameObject* first = Create("first");
    GameObject* hidden = Create("hidden");
    GameObject* second = Create("second");
    // All three get the tag, with the hidden one in the middle, so the result shows both the
    // skipping of inactive objects and the order of the rest.
    for (auto* o : {first, hidden, second}) o->SetTag("Target");
    hidden->SetActive(false);
    std::vector<GameObject*> found;
    GameObject::FindGameObjectsWithTag("Target", found);
    EXPECT_EQ(found, (std::vector<GameObject*>{first, second}));
    EXPECT_EQ(GameObject::FindWithTag("Target"), first);
    EXPECT_EQ(GameObject::FindWithTag("Respawn"), nullptr);
}

TEST_F(ObjectModelTest, WorldPoseFollowsTheParentChain) {
    GameObject* parent = Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(RotationZ(90));
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = Scene().CreateGameObject("child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    // The parent's scale turns (1, 0, 0) into (2, 0, 0), its quarter turn about Z makes that (0,
    // 2, 0), and its position adds 10 in x.
    EXPECT_TRUE(VectorsEqual(child->transform().position(), Vector3(10, 2, 0)));

    // Reparenting to the root keeps the world position.
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(VectorsEqual(child->transform().position(), Vector3(10, 2, 0)));
    // With true the world position is kept and the local one worked out backwards: (10, 2, 0) less
    // the parent's position is (0, 2, 0), turned back (2, 0, 0), and halved (1, 0, 0).
    child->transform().SetParent(&parent->transform(), true);
    EXPECT_TRUE(VectorsEqual(child->transform().localPosition(), Vector3(1, 0, 0)));
}

TEST_F(ObjectModelTest, DeactivatingAParentDisablesTheTreeAndStopsItsRoutines) {
    GameObject* parent = Create("parent");
    GameObject* child = Scene().CreateGameObject("child", &parent->transform());
    auto* base = child->AddComponent<Base>();
    // The loop has no end of its own, so a handle that stops running can only mean that the
    // routine was stopped.
    auto routine = []() -> Routine {
        for (;;) co_await NextFrame{};
    };
    RoutineHandle handle = base->StartRoutine(routine());
    EXPECT_TRUE(base->IsRunning(handle));
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays set; it is inactive through its parent alone.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(base->IsRunning(handle));
    LogCapture log;
    EXPECT_FALSE(base->StartRoutine(routine())) << "an inactive object starts no routine";
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(ObjectModelTest, HandlesTellDestroyedComponents) {
    GameObject* object = Create("a");
    auto* base = object->AddComponent<Base>();
    Ref<Base> handle(base);
    Ref<Base> never;
    Destroy(base);
    // Destruction is deferred: the handle still holds right after Destroy and lets go during the
    // next step.
    EXPECT_TRUE(handle);
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(object->GetComponent<Base>(), nullptr);
    EXPECT_FALSE(never);
    // A handle that was never set is empty but not stale, which tells it apart from one whose
    // target was destroyed.
    EXPECT_FALSE(never.IsStale());
}

TEST_F(ObjectModelTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    class Thrower : public Component {
        ENGINE_COMPONENT(Thrower)
    public:
        void Update() override { throw std::out_of_range("bad ability"); }
    };
    class Counter : public Component {
        ENGINE_COMPONENT(Counter)
    public:
        void Update() override { ++updates; }
        int updates = 0;
    };
    Create("a")->AddComponent<Thrower>();
    auto* counter = Create("b")->AddComponent<Counter>();
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("bad ability"));
    // The counter's update in the same step shows that the exception ended the hook it came from
    // and not the whole frame.
    EXPECT_EQ(counter->updates, 1);
}

}  // namespace
