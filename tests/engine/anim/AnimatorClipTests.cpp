// Clips on the object and its children: interpolation, loops, layer blending, sprites and events.
#include <cstring>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Checks what clips do to objects: each test writes a controller as JSON, puts it on an object
// through Animated, and compares transforms, sprites, method calls or log entries after a known
// time. Advance and direct steps give exact sample times, while the event test also runs frames
// through Simulate. Children, sprites and event receivers are added after Animated but before the
// first step, which has to find them.
class AnimatorClips : public anim_test::AnimFixture {
protected:
    // Steps the animator by hand, so times are exact.
    static void Advance(Animator& a, float seconds, int steps = 1) {
        // Splits the time into equal steps: 2 seconds in 8 steps is 0.25 a step.
        for (int i = 0; i < steps; ++i) a.Step(seconds / steps);
    }
};

TEST_F(AnimatorClips, KeysInterpolateLinearlyLoopAndHold) {
    // Bob drives a child through its path and Grow drives the animator's own object, as its curve
    // has no path. They sit on separate layers and so play at the same time.
    WriteController("Bob", R"({
      "clips": {
        "Bob": {"loop": true, "curves": [
          {"path": "Body", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 4]}]},
          {"path": "Body", "property": "localRotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}]},
        "Grow": {"curves": [
          {"property": "localScale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 2, "value": [3, 2]}]}]}
      },
      "layers": [{"states": [{"name": "Bob", "clip": "Bob"}]},
                 {"name": "Grow", "weight": 1, "states": [{"name": "Grow", "clip": "Grow"}]}]
    })");
    GameObject* object = nullptr;
    GameObject* body = Scene().CreateGameObject("Body");
    Animator* animator = Animated("Bob", &object);
    body->transform().SetParent(&object->transform(), false);

    Advance(*animator, 0.25f);
    // A quarter of the way from (0, 0) to (2, 4) is (0.5, 1), and a quarter of 90 degrees is 22.5.
    EXPECT_NEAR(body->transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(body->transform().localPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(AngleZ(body->transform().localRotation()), 22.5f, 1e-3f);
    // Grow's keys are 2 seconds apart, so 0.25 s is an eighth of the way: 1 + (3 - 1) * 0.125 =
    // 1.25.
    EXPECT_NEAR(object->transform().localScale().x, 1.25f, 1e-5f);
    EXPECT_FLOAT_EQ(object->transform().localScale().z, 1.0f);  // [x, y] keys keep z at 1

    // The looping clip wraps; the other holds its last key.
    Advance(*animator, 2.0f, 8);
    // The total is now 2.25 s, which puts the 1 second loop at 0.25 again, so x is the same as
    // before. Grow ended at 2 s and stays at (3, 2).
    EXPECT_NEAR(body->transform().localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(object->transform().localScale().x, 3.0f, 1e-5f);
    EXPECT_NEAR(object->transform().localScale().y, 2.0f, 1e-5f);
}

TEST_F(AnimatorClips, HigherLayerOverridesByItsWeight) {
    // The two clips spell their colour differently, one as an array and one as a hex string, so
    // both forms are read here. With a single key each, the colours do not depend on time.
    WriteController("Tint", R"({
      "clips": {
        "Red":  {"curves": [{"property": "color", "component": "SpriteRenderer", "keys": [{"time": 0, "value": [1, 0, 0, 1]}]}]},
        "Blue": {"curves": [{"property": "color", "component": "SpriteRenderer", "keys": [{"time": 0, "value": "#0000ff"}]}]}
      },
      "layers": [{"states": [{"name": "Red", "clip": "Red"}]},
                 {"name": "Over", "states": [{"name": "Blue", "clip": "Blue"}]}]
    })");
    GameObject* object = nullptr;
    Animator* animator = Animated("Tint", &object);
    auto* sprite = object->AddComponent<SpriteRenderer>();
    struct Case {
        float weight;
        Color expected;
    };
    // The result is red * (1 - weight) + blue * weight: at 0.5 that is (0.5, 0, 0.5). Alpha is 1
    // in both clips and so stays 1 at each weight.
    const Case cases[] = {{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}, {0.5f, {0.5f, 0, 0.5f, 1}}};
    for (const Case& c : cases) {
        animator->SetLayerWeight(animator->GetLayerIndex("Over"), c.weight);
        Advance(*animator, 1.0f / 60.0f);
        EXPECT_NEAR(sprite->color().r, c.expected.r, 1e-5f) << "weight " << c.weight;
        EXPECT_NEAR(sprite->color().b, c.expected.b, 1e-5f) << "weight " << c.weight;
        EXPECT_NEAR(sprite->color().a, 1.0f, 1e-5f);
    }
}

TEST_F(AnimatorClips, SpriteKeysSwapAndUnkeyedPropertiesReturnToRest) {
    // Flap is 0.2 s long with its last key at 0.1, so b.svg shows for the second half of each
    // pass. Rest has no clip and therefore keys no sprite.
    WriteController("Flap", R"({
      "parameters": [{"name": "Fly", "type": "bool"}],
      "clips": {"Flap": {"loop": true, "length": 0.2, "curves": [{"property": "sprite", "keys": [
          {"time": 0, "value": "assets/sprites/a.svg"}, {"time": 0.1, "value": "assets/sprites/b.svg"}]}]}},
      "layers": [{"states": [{"name": "Rest"}, {"name": "Flap", "clip": "Flap"}],
                  "transitions": [{"from": "Rest", "to": "Flap", "conditions": [{"parameter": "Fly", "is": true}]},
                                  {"from": "Flap", "to": "Rest", "conditions": [{"parameter": "Fly", "is": false}]}]}]
    })");
    GameObject* object = nullptr;
    Animator* animator = Animated("Flap", &object);
    auto* sprite = object->AddComponent<SpriteRenderer>();
    // Set before the first step: this is the value the animator has to give back when Flap is
    // left.
    sprite->SetSpritePath("assets/sprites/rest.svg");
    Advance(*animator, 0.01f);
    EXPECT_EQ(sprite->spritePath(), "assets/sprites/rest.svg");
    animator->SetBool("Fly", true);
    Advance(*animator, 0.01f);  // enters Flap at its start
    EXPECT_EQ(sprite->spritePath(), "assets/sprites/a.svg");
    // Takes the clip past its key at 0.1 but not to 0.2, where it would wrap to a.svg.
    Advance(*animator, 0.12f);
    EXPECT_EQ(sprite->spritePath(), "assets/sprites/b.svg");
    animator->SetBool("Fly", false);
    Advance(*animator, 0.01f);
    // Rest keys nothing, so without a return to the rest value b.svg would stay on the sprite.
    EXPECT_EQ(sprite->spritePath(), "assets/sprites/rest.svg");
    // Once back at rest the animator leaves the sprite to other code.
    sprite->SetSpritePath("assets/sprites/other.svg");
    Advance(*animator, 0.01f);
    EXPECT_EQ(sprite->spritePath(), "assets/sprites/other.svg");
}

// Receiver for clip events. A clip names its method as a string, which must match a name bound in
// DescribeMethods; Step also takes the event's argument, so the recorded values show which event
// fired and in what order.
class EventSpy final : public Component {
    ENGINE_COMPONENT(EventSpy)
public:
    void DescribeMethods(MethodBinder& binder) override {
        binder.Method("MarkFaded", std::function<void()>([this] { ++faded; }));
        binder.Method("Step", std::function<void(float)>([this](float v) { steps.push_back(v); }));
    }
    int faded = 0;
    std::vector<float> steps;
};

TEST_F(AnimatorClips, EventsFireOncePerLoopAndAtTheEndOfAClip) {
    // Fade's event lies exactly at the clip's end, time 1 of length 1, which a test for times
    // below the length would miss. Walk's event at time 0 is the same edge at the start of a pass.
    WriteController("Events", R"({
      "parameters": [{"name": "FadeOut", "type": "bool"}],
      "clips": {
        "Walk": {"loop": true, "length": 0.5, "events": [{"time": 0, "method": "Step", "argument": 1.5},
                                                         {"time": 0.25, "method": "Step", "argument": 2}]},
        "Fade": {"length": 1, "events": [{"time": 1, "method": "MarkFaded"}]}
      },
      "layers": [{"states": [{"name": "Walk", "clip": "Walk"}, {"name": "Fade", "clip": "Fade"}],
                  "transitions": [{"from": "Walk", "to": "Fade", "conditions": [{"parameter": "FadeOut", "is": true}]}]}]
    })");
    GameObject* object = nullptr;
    Animator* animator = Animated("Events", &object);
    auto* spy = object->AddComponent<EventSpy>();
    // Two seconds in frames: four passes of the walk, two events each, the first at time 0.
    Simulate(2.0f);
    // 2 s / 0.5 s is 4 passes, times 2 events is 8; the event at time 0 of a fifth pass must not
    // be among them. Asserted because the next lines index into the vector.
    ASSERT_EQ(spy->steps.size(), 8u);
    EXPECT_FLOAT_EQ(spy->steps[0], 1.5f);
    EXPECT_FLOAT_EQ(spy->steps[1], 2.0f);
    // One long step over several passes still fires each event once per pass.
    spy->steps.clear();
    // One second covers two passes of 0.5 s with two events each, hence 4.
    animator->Step(1.0f);
    EXPECT_EQ(spy->steps.size(), 4u);

    animator->SetBool("FadeOut", true);
    // Twice Fade's length, so the clip stands at its end for about a second, in which a repeated
    // event would show.
    Simulate(2.0f);
    EXPECT_EQ(spy->faded, 1);  // once at the end, never again while the clip holds
}

class Reaper final : public Component {
    ENGINE_COMPONENT(Reaper)
public:
    void DescribeMethods(MethodBinder& binder) override {
        binder.Method("Reap", std::function<void()>([this] {
            if (victim) DestroyImmediate(victim);
            victim = nullptr;
        }));
    }
    GameObject* victim = nullptr;
};

TEST_F(AnimatorClips, AnEventThatDestroysAnAnimatorLaterInThePassLeavesTheRestStepping) {
    // The pass reaches animators by plain address while nothing has gone; an event that frees one of those
    // still ahead must not have it stepped (AddressSanitizer would catch the read), and those after it step.
    WriteController("Reaping", R"({"clips": {"Tick": {"loop": true, "length": 1, "events": [{"time": 0, "method": "Reap"}]}},
                                   "layers": [{"states": [{"name": "Tick", "clip": "Tick"}]}]})");
    WriteController("Plain", R"({"clips": {"Tick": {"loop": true, "length": 1}},
                                "layers": [{"states": [{"name": "Tick", "clip": "Tick"}]}]})");
    GameObject* reaperObject = nullptr;
    Animated("Reaping", &reaperObject);
    auto* reaper = reaperObject->AddComponent<Reaper>();
    GameObject* victim = nullptr;
    Animated("Plain", &victim);
    reaper->victim = victim;
    Animator* after = Animated("Plain");
    Step();
    EXPECT_EQ(reaper->victim, nullptr);  // the event fired on the first step
    Step();
    EXPECT_GT(after->GetNormalizedTime(), 0.0f);
}

TEST_F(AnimatorClips, EventWithoutAReceiverIsReportedOnce) {
    WriteController("Lost", R"({"clips": {"Tick": {"loop": true, "length": 0.1, "events": [{"time": 0.05, "method": "Nobody"}]}},
                                "layers": [{"states": [{"name": "Tick", "clip": "Tick"}]}]})");
    Animator* animator = Animated("Lost");
    LogCapture log;
    // Ten steps of 0.05 s make 0.5 s, or five passes of the 0.1 s loop, so the event falls due
    // several times for a single log entry.
    for (int i = 0; i < 10; ++i) animator->Step(0.05f);
    EXPECT_EQ(log.Count("Nobody"), 1) << log.Text();
}

TEST_F(AnimatorClips, MissingChildIsReportedOnceAndTheRestStillPlays) {
    WriteController("Partial", R"({"clips": {"C": {"curves": [
        {"path": "Gone", "property": "localPosition", "keys": [{"time": 0, "value": [5, 5]}]},
        {"property": "localPosition", "keys": [{"time": 0, "value": [1, 2]}]}]}},
      "layers": [{"states": [{"name": "C", "clip": "C"}]}]})");
    GameObject* object = nullptr;
    // Created before the controller is loaded, so the report is counted whether it comes at the
    // load or at a step.
    LogCapture log;
    Animator* animator = Animated("Partial", &object);
    animator->Step(0.1f);
    // A second step, to show that the missing child is not reported again.
    animator->Step(0.1f);
    EXPECT_EQ(log.Count("'Gone'"), 1) << log.Text();
    // The curve without a path comes after the faulty one and must still reach the animator's own
    // object.
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 2.0f);
}

TEST_F(AnimatorClips, AnAnimatorWithOneVisibleLayerPosesAsOneWithAHiddenLayerMore) {
    // One layer playing one state is posed the short way; a hidden layer above sends the same clips the
    // general way. The two must agree to the bit (replays hash the pose), through a cross-fade and back,
    // over a rest pose that is not zero and with a rotation only one state keys, so a mark left from the
    // step before or a missed return to rest would show.
    const char* base = R"({"states": [{"name": "Sway", "clip": "Sway"}, {"name": "Lean", "clip": "Lean"}],
        "transitions": [{"from": "Sway", "to": "Lean", "conditions": [{"parameter": "Lean", "is": true}], "duration": 0.1},
                        {"from": "Lean", "to": "Sway", "conditions": [{"parameter": "Lean", "is": false}], "duration": 0.06}]})";
    const std::string clips = R"("parameters": [{"name": "Lean", "type": "bool"}],
      "clips": {
        "Sway": {"loop": true, "length": 0.7, "curves": [
          {"property": "localPosition", "keys": [{"time": 0, "value": [0.1, 0.3]}, {"time": 0.35, "value": [-0.7, 1.9]}, {"time": 0.7, "value": [0.1, 0.3]}]},
          {"property": "localScale", "keys": [{"time": 0, "value": [1.03, 0.97]}, {"time": 0.7, "value": [0.9, 1.1]}]}]},
        "Lean": {"loop": true, "length": 0.3, "curves": [
          {"property": "localRotation", "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 33}]},
          {"property": "localScale", "keys": [{"time": 0, "value": [1.2, 0.8]}]}]}
      },)";
    WriteController("One", "{" + clips + R"("layers": [)" + base + "]}");
    WriteController("Two", "{" + clips + R"("layers": [)" + base + R"(,
        {"name": "Hidden", "weight": 0, "states": [{"name": "Lean", "clip": "Lean"}]}]})");
    GameObject* one = nullptr;
    GameObject* two = nullptr;
    Animator* oneAnimator = Animated("One", &one);
    Animator* twoAnimator = Animated("Two", &two);
    for (GameObject* object : {one, two}) {
        object->transform().SetLocalPosition({0.37f, -1.71f, 0.25f});
        object->transform().SetLocalScale({1.13f, 0.91f, 1.0f});
        object->transform().SetLocalRotation(RotationZ(7.3f));
    }
    auto same = [](auto a, auto b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int step = 0; step < 60; ++step) {
        bool lean = step >= 12 && step < 35;
        oneAnimator->SetBool("Lean", lean);
        twoAnimator->SetBool("Lean", lean);
        Advance(*oneAnimator, 0.02f);
        Advance(*twoAnimator, 0.02f);
        const Transform& a = one->transform();
        const Transform& b = two->transform();
        ASSERT_TRUE(same(a.localPosition(), b.localPosition())) << "step " << step;
        ASSERT_TRUE(same(a.localScale(), b.localScale())) << "step " << step;
        ASSERT_TRUE(same(a.localRotation(), b.localRotation())) << "step " << step;
    }
    // The run went through the fade and out of it, and the rotation returned to rest once unkeyed.
    EXPECT_FALSE(oneAnimator->IsInTransition());
    EXPECT_EQ(oneAnimator->GetCurrentStateName(), "Sway");
    EXPECT_TRUE(same(one->transform().localRotation(), RotationZ(7.3f)));
}

}  // namespace

namespace {

TEST_F(AnimatorClips, OutOfSightAnimatorPlaysOnAndPosesOnlyInSight) {
    // Grows while "Go" holds. Two animators stand far outside the camera's sight: one culls its transforms,
    // its twin poses everywhere. Both play the same; only the twin's pose is written, until both come
    // into sight, where the culled one shows exactly what its twin shows.
    WriteController("Grow", R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "clips": {"Grow": {"loop": true, "curves": [
          {"property": "localScale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [3, 3]}]}]}},
      "layers": [{"states": [{"name": "Rest"}, {"name": "Grow", "clip": "Grow"}],
                  "transitions": [{"from": "Rest", "to": "Grow", "conditions": [{"parameter": "Go", "is": true}]}]}]
    })");
    GameObject* camera = Create("Camera");
    camera->AddComponent<Camera>()->SetOrthographicSize(5.0f);
    GameObject* culledObject = nullptr;
    GameObject* twinObject = nullptr;
    Animator* culled = Animated("Grow", &culledObject);
    Animator* twin = Animated("Grow", &twinObject);
    culled->SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);
    for (GameObject* o : {culledObject, twinObject}) o->transform().SetPosition(Vector3(100.0f, 0.0f, 0.0f));

    Step();
    for (Animator* a : {culled, twin}) a->SetBool("Go", true);
    Step(20);
    EXPECT_TRUE(culled->IsOutOfSight());
    EXPECT_FALSE(twin->IsOutOfSight());
    EXPECT_EQ(culled->GetCurrentStateName(), "Grow") << "transitions are taken out of sight";
    EXPECT_EQ(culled->GetNormalizedTime(), twin->GetNormalizedTime());
    EXPECT_EQ(culledObject->transform().localScale().x, 1.0f) << "nothing written out of sight";
    EXPECT_GT(twinObject->transform().localScale().x, 1.0f);
    // Switched off and on, it knows nothing yet of where it stands.
    culledObject->SetActive(false);
    culledObject->SetActive(true);
    EXPECT_FALSE(culled->IsOutOfSight());
    Step();
    EXPECT_TRUE(culled->IsOutOfSight());

    for (GameObject* o : {culledObject, twinObject}) o->transform().SetPosition(Vector3(3.0f, 1.0f, 0.0f));
    Step();
    EXPECT_FALSE(culled->IsOutOfSight());
    EXPECT_EQ(culledObject->transform().localScale(), twinObject->transform().localScale());

    // Without a camera nothing is out of sight.
    camera->SetActive(false);
    culledObject->transform().SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    Vector3 before = culledObject->transform().localScale();
    Step();
    EXPECT_FALSE(culled->IsOutOfSight());
    EXPECT_NE(culledObject->transform().localScale(), before);
}

TEST_F(AnimatorClips, SightReachesTheWidestScreenPlusAMargin) {
    // Landscape: the short side spans twice the orthographic size, the long side at least 2.4 times that,
    // whatever the window; a turned camera sees the box around its turned view.
    GameObject* object = Create("Camera");
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    object->transform().SetPosition(Vector3(10.0f, -4.0f, -10.0f));
    Rect sight = camera->SightWorldRect(2.0f);
    EXPECT_FLOAT_EQ(sight.xMin, 10.0f - 12.0f - 2.0f);
    EXPECT_FLOAT_EQ(sight.xMax(), 10.0f + 12.0f + 2.0f);
    EXPECT_FLOAT_EQ(sight.yMin, -4.0f - 5.0f - 2.0f);
    EXPECT_FLOAT_EQ(sight.yMax(), -4.0f + 5.0f + 2.0f);

    object->transform().SetLocalRotation(RotationZ(90.0f));
    Rect turned = camera->SightWorldRect(0.0f);
    EXPECT_NEAR(turned.width, 10.0f, 1e-4f);
    EXPECT_NEAR(turned.height, 24.0f, 1e-4f);
}

}  // namespace
