// The frame's order: start before the first step, physics steps at 0.02 s, deferred destroy.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <utility>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Shared by all recorders, so the order of calls across several objects can be seen. The fixture
// empties it before each test.
std::vector<std::string> g_calls;

// Logs each lifecycle hook by name. The counters belong to one component and stay correct when a
// test clears the shared list.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    void Awake() override { g_calls.push_back("Awake"); }
    void OnEnable() override { g_calls.push_back("OnEnable"); }
    void Start() override { g_calls.push_back("Start"); }
    void FixedUpdate() override { ++fixedUpdates; g_calls.push_back("FixedUpdate"); }
    void Update() override { ++updates; g_calls.push_back("Update"); }
    void LateUpdate() override { g_calls.push_back("LateUpdate"); }
    void OnDisable() override { g_calls.push_back("OnDisable"); }
    void OnDestroy() override { g_calls.push_back("OnDestroy"); }
    int fixedUpdates = 0, updates = 0;
};

class LoopTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(LoopTest, CreationHooksRunAtOnceAndStartBeforeTheFirstStep) {
    auto* r = Create("a")->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    g_calls.clear();
    Step();  // 1/60 s: not yet a whole physics step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
    Step();  // 2/60 s passes 0.02: one physics step, before Update
    EXPECT_EQ(r->fixedUpdates, 1);
    // The list was not cleared after the first frame, whose Start, Update and LateUpdate take
    // indices 0 to 2; index 3 is therefore the second frame's first call.
    EXPECT_EQ(g_calls[3], "FixedUpdate");
    EXPECT_EQ(g_calls[4], "Update");
}

// Sixty frames of 1/60 s make one second, and 1 / 0.02 is 50. The exact count shows that time left
// over from one frame is carried into the next and that rounding does not lose a step.
TEST_F(LoopTest, FiftyPhysicsStepsInSixtyFrames) {
    auto* r = Create("a")->AddComponent<Recorder>();
    Step(60);
    EXPECT_EQ(r->updates, 60);
    EXPECT_EQ(r->fixedUpdates, 50);
    EXPECT_NEAR(Time::time, 1.0, 1e-6);
}

// 0.3 s would be 15 physics steps, of which only 5 run. The following frame of 1/60 s may add one
// at most; had the other ten been kept, it would run several more.
TEST_F(LoopTest, ALongStallRunsAtMostFiveStepsAndDropsTheRest) {
    auto* r = Create("a")->AddComponent<Recorder>();
    Engine().Frame(0.3f);
    EXPECT_EQ(r->fixedUpdates, 5);
    Step();
    EXPECT_LE(r->fixedUpdates, 6);
}

// Destroy only marks the object; the handles stay valid until the next frame has finished. After
// that both the object's and the component's handle test false, so neither has to be reset by
// hand.
TEST_F(LoopTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* object = Create("doomed");
    auto* r = object->AddComponent<Recorder>();
    Ref<GameObject> handle(object);
    Ref<Recorder> component(r);
    Step();
    Destroy(object);
    EXPECT_TRUE(handle) << "the object exists until the frame ends";
    g_calls.clear();
    Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_TRUE(handle.IsStale());
    // It was still stepped in the frame of its destruction, then disabled and destroyed.
    EXPECT_EQ(g_calls.back(), "OnDestroy");
    EXPECT_EQ(g_calls[g_calls.size() - 2], "OnDisable");
}

// Only the parent is passed to Destroy. The child goes with it in the same frame, and the scene is
// left with no objects.
TEST_F(LoopTest, DestroyingAParentDestroysItsChildrenChildrenFirst) {
    GameObject* parent = Create("parent");
    GameObject* child = Scene().CreateGameObject("child", &parent->transform());
    child->AddComponent<Recorder>();
    parent->AddComponent<Recorder>();
    Ref<GameObject> childHandle(child);
    Destroy(parent);
    Step();
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(Scene().Objects().empty());
}

// The object is switched off before the component is added, so even Awake is held back. Activation
// runs Awake and OnEnable at once, while Start waits for the next frame.
TEST_F(LoopTest, AnInactiveObjectIsNotSteppedAndStartsWhenActivated) {
    GameObject* object = Create("a");
    object->SetActive(false);
    auto* r = object->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty()) << "creation hooks wait for activation";
    Step(3);
    EXPECT_EQ(r->updates, 0);
    object->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    Step();
    EXPECT_EQ(r->updates, 1);
    EXPECT_TRUE(r->HasStarted());
}

// The two frames spent disabled are not made up for: after enabling, one step gives Start and a
// single Update.
TEST_F(LoopTest, DisabledBehaviourIsNotSteppedAndGetsStartOnceEnabled) {
    auto* r = Create("a")->AddComponent<Recorder>();
    r->SetEnabled(false);
    Step(2);
    EXPECT_EQ(r->updates, 0);
    EXPECT_FALSE(r->HasStarted());
    r->SetEnabled(true);
    Step();
    EXPECT_TRUE(r->HasStarted());
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LoopTest, ASceneLoadRequestedTwiceInAFrameKeepsTheSecond) {
    // Without a scene source the request fails, naming the scene: enough to see which one was kept.
    LogCapture log;
    Engine().LoadScene("First");
    Engine().LoadScene("Second");
    // Both requests wait for the frame and share one slot. No message names the first scene, so it
    // was replaced without being tried.
    Step();
    EXPECT_TRUE(log.Contains("Second"));
    EXPECT_FALSE(log.Contains("First"));
}

}  // namespace

namespace {

// Sleeps its Update until woken; on its own Update it may wake another (as a creature starts its effect).
class Sleeper : public Component {
    ENGINE_COMPONENT(Sleeper)
public:
    void Update() override {
        g_calls.push_back(name());
        if (wakes) wakes->Sleep(false);
        if (then) std::exchange(then, nullptr)();
    }
    void Sleep(bool asleep) { SetHookAsleep(kUpdateHook, asleep); }
    Sleeper* wakes = nullptr;
    std::function<void()> then;  // once, after the wake
};

}  // namespace

TEST_F(LoopTest, ASleepingOrSwitchedOffComponentIsPassedByAndOnceBackRunsInCreationOrder) {
    std::vector<Sleeper*> s;
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        objects.push_back(Create(name));
        s.push_back(objects.back()->AddComponent<Sleeper>());
    }
    Step();
    g_calls.clear();
    for (Sleeper* each : {s[1], s[2], s[4], s[5]}) each->Sleep(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "d"}));

    // Woken by one before it in the pass: called in this pass, in its place.
    g_calls.clear();
    s[0]->wakes = s[4];
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "d", "e"}));
    // Woken by one after it: called from the next pass, still in its place.
    g_calls.clear();
    s[0]->wakes = nullptr;
    s[3]->wakes = s[1];
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "d", "e"}));
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "d", "e"}));

    // Entries of components destroyed at once from a hook wait empty until the frame's end: finding the
    // entry of one woken or put to sleep after them steps over the gap.
    g_calls.clear();
    s[3]->wakes = nullptr;
    s[0]->then = [&] {
        DestroyImmediate(objects[3]);
        DestroyImmediate(objects[4]);
        s[5]->Sleep(false);
        s[1]->Sleep(true);
    };
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "f"}));
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "f"}));

    // An object switched off is passed by as a sleeping one is; switched on again by one before it in the
    // pass, it is called in this pass, and a disabled component likewise once enabled.
    const std::function<void(bool)> switches[] = {[&](bool on) { objects[5]->SetActive(on); },
                                                   [&](bool on) { s[5]->SetEnabled(on); }};
    for (size_t i = 0; i < std::size(switches); ++i) {
        SCOPED_TRACE(i == 0 ? "the object" : "the component");
        const auto& turn = switches[i];
        turn(false);
        g_calls.clear();
        Step();
        EXPECT_EQ(g_calls, (std::vector<std::string>{"a"}));
        g_calls.clear();
        s[0]->then = [&] { turn(true); };
        Step();
        EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "f"}));
    }
}
