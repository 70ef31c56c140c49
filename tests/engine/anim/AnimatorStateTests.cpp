// Parameters, transitions, layers and the animator's errors for bad calls.
#include <functional>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

using namespace engine;

namespace {

// Idle <-> Walk on "Walking"; Walk -> Run above a "WalkSpeed"; any state -> Hit on a trigger; Hit
// returns to Idle at its end; a "Drawing" layer above.
const char* kSpider = R"({
  "parameters": [
    {"name": "Walking", "type": "bool"},
    {"name": "WalkSpeed", "type": "float", "default": 0},
    {"name": "Hit", "type": "trigger"}
  ],
  "clips": {
    "Idle": {"loop": true, "length": 1},
    "Walk": {"loop": true, "length": 1},
    "Run":  {"loop": true, "length": 1},
    "Hit":  {"length": 0.5}
  },
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
                {"name": "Run", "clip": "Run"}, {"name": "Hit", "clip": "Hit"}],
     "transitions": [
       {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walking", "is": true}]},
       {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Walking", "is": false}]},
       {"from": "Walk", "to": "Run", "conditions": [{"parameter": "WalkSpeed", "greater": 2}], "duration": 0.25},
       {"from": "Run", "to": "Walk", "conditions": [{"parameter": "WalkSpeed", "less": 2}]},
       {"from": "any", "to": "Hit", "conditions": [{"parameter": "Hit"}]},
       {"from": "Hit", "to": "Idle", "exitTime": 1}
     ]},
    {"name": "Drawing", "states": [{"name": "Draw"}]}
  ]
})";

// Adds nothing to the shared fixture beyond a suite name of its own. Where a test uses a named
// controller, it writes that controller first and then asks for the animator, so the file is there
// when the name is looked up.
class AnimatorStates : public anim_test::AnimFixture {};

// Walks the base layer round Idle, Walk, Run, Walk and Idle, setting one parameter before each
// change and stepping once for it to be acted on. Walk to Run is the one transition with a
// duration, so it alone needs extra time to finish.
TEST_F(AnimatorStates, ParametersDriveTransitions) {
    WriteController("Spider", kSpider);
    Animator* animator = Animated("Spider");
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    // A bool switches at once (no duration); setting it back returns.
    animator->SetBool("Walking", true);
    Step();
    // WalkSpeed still has its default of 0, and 0 is not greater than 2, so the state rests in
    // Walk and does not go on to Run.
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    EXPECT_TRUE(animator->GetBool("Walking"));

    // A float above the threshold starts a cross-fade that ends after its duration.
    animator->SetFloat("WalkSpeed", 3.0f);
    Step();
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextStateName(), "Run");
    // The fade lasts 0.25 s, so another 0.3 s is enough to carry it past its end, whatever the
    // first step added.
    Simulate(0.3f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Run");
    // 1 is less than 2, which meets the way back to Walk. A speed of exactly 2 would meet neither
    // condition, since one asks for greater and the other for less. Walking is still true, so Walk
    // does not fall through to Idle.
    animator->SetFloat("WalkSpeed", 1.0f);
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");

    // Run has no transition that reads Walking. The speed had to drop first, because Idle can be
    // reached from Walk but not straight from Run.
    animator->SetBool("Walking", false);
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

// The exit time counts in passes of the clip: 1 means the whole 0.5 s of Hit. That transition has
// no condition, so time alone brings the state back.
TEST_F(AnimatorStates, TriggerIsUsedOnceAndExitTimeReturns) {
    WriteController("Spider", kSpider);
    Animator* animator = Animated("Spider");
    Step();
    animator->SetTrigger("Hit");
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Hit");
    // The trigger was used up: Hit does not restart itself, and its end leads back to Idle.
    Simulate(0.4f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hit");
    // 0.4 s and 0.15 s make 0.55 s, past the 0.5 s clip, while the check before came short of its
    // end.
    Simulate(0.15f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorStates, LayersByNameAndWeightsClamp) {
    WriteController("Spider", kSpider);
    Animator* animator = Animated("Spider");
    // The index is the layer's place in the controller's list: Base is 0 and Drawing is 1. An
    // unknown name gives -1, which callers may pass on without checking, as the test for bad calls
    // does.
    EXPECT_EQ(animator->GetLayerIndex("Drawing"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Nope"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);  // upper layers start hidden
    animator->SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    // The weight stands at 1 after the clamp above, so reading 0 next shows that a negative value
    // is clamped and not ignored.
    animator->SetLayerWeight(1, -1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
}

// Three rounds of four bad calls make twelve calls but must leave four errors, one for each
// distinct mistake. Code that repeats a mistake every frame would otherwise fill the log.
TEST_F(AnimatorStates, BadCallsLogOneErrorEachAndDoNothing) {
    WriteController("Spider", kSpider);
    Animator* animator = Animated("Spider");
    // Capturing begins after the controller is written and loaded, so the count covers the bad
    // calls and not the setup.
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("Runing", true);      // typo
        animator->SetFloat("Walking", 2.0f);     // wrong type
        animator->SetLayerWeight(-1, 1.0f);      // GetLayerIndex of a missing layer
        animator->SetBool(Animator::StringToHash("Jump"), true);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 4) << log.Text();
    EXPECT_TRUE(log.Contains("Runing"));
    EXPECT_TRUE(log.Contains("the parameter is a bool"));
    EXPECT_TRUE(log.Contains("\"Jump\""));  // an identifier is reported by its name
    // The float call above named this bool with 2.0. Had the value been converted instead of
    // refused, Walking would now be true.
    EXPECT_FALSE(animator->GetBool("Walking"));
    // The identifier of a known name works like the name.
    animator->SetBool(Animator::StringToHash("Walking"), true);
    EXPECT_TRUE(animator->GetBool("Walking"));
}

// Three calls with two different names give two errors. The step that follows must add none, so an
// animator without a controller can stay in a scene quietly.
TEST_F(AnimatorStates, NoControllerLogsOncePerName) {
    GameObject* object = Create("Bare");
    auto* animator = object->AddComponent<Animator>();
    LogCapture log;
    animator->SetBool("Dead", true);
    animator->SetBool("Dead", true);
    animator->SetFloat("WalkSpeed", 1);
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(animator->GetCurrentStateName(), "");
}

TEST_F(AnimatorStates, AnimatorFromDataLoadsItsControllerWhenItWakes) {
    WriteController("Spider", kSpider);
    auto component = ComponentRegistry::Instance().Create("Animator");
    ASSERT_TRUE(component);
    // This raw pointer stays good after the component is moved into the object below, because the
    // move hands over ownership and leaves the animator itself where it is.
    auto* animator = static_cast<Animator*>(component.get());
    struct Writer : FieldVisitor {
        // The string comes by reference, so assigning to it writes the animator's own field. The
        // other overloads leave their fields as they were.
        void Field(std::string_view name, std::string& value) override {
            if (name == "_controller") value = "Spider";
        }
        void Field(std::string_view, bool&) override {}
        void Field(std::string_view, int&) override {}
        void Field(std::string_view, float&) override {}
        void Field(std::string_view, Vector2&) override {}
        void Field(std::string_view, Vector3&) override {}
        void Field(std::string_view, Color&) override {}
        void Field(std::string_view, Rect&) override {}
        void RefField(std::string_view, RefSlot&) override {}
        void TemplateField(std::string_view, TemplateSlot&) override {}
        void EventField(std::string_view, EventListBase&) override {}
        void ListField(std::string_view, ListSlot&) override {}
        void BeginStruct(std::string_view) override {}
        void EndStruct() override {}
    } writer;
    animator->Describe(writer);
    // The controller's name must be set before this call: joining an object wakes the animator,
    // and the next check wants the controller loaded already, before any step has run.
    Create("FromData")->AddComponent(std::move(component));
    ASSERT_NE(animator->controller(), nullptr);
    animator->SetBool("Walking", true);
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
}

TEST_F(AnimatorStates, AConditionChangedAfterQuietStepsIsSeenWhicheverWayItIsSet) {
    // While no parameter a condition reads has changed, the transitions are not looked at again: each way
    // of setting one must still be seen on the next step, after steps that only changed a speed parameter.
    WriteController("Quiet", R"({
      "parameters": [{"name": "Go", "type": "bool"}, {"name": "Pace", "type": "float"}, {"name": "Far", "type": "float"},
                     {"name": "Kick", "type": "trigger"}, {"name": "Spin", "type": "bool"}],
      "clips": {"A": {"loop": true, "length": 1}},
      "layers": [{"states": [{"name": "Rest", "clip": "A", "speedParameter": "Pace"}, {"name": "Move", "clip": "A"},
                             {"name": "Spin", "clip": "A"}],
        "transitions": [
          {"from": "Rest", "to": "Move", "conditions": [{"parameter": "Go", "is": true}]},
          {"from": "Rest", "to": "Spin", "conditions": [{"parameter": "Far", "greater": 5}]},
          {"from": "Rest", "to": "Spin", "conditions": [{"parameter": "Kick"}]},
          {"from": "any", "to": "Spin", "conditions": [{"parameter": "Spin", "is": true}], "canTransitionToSelf": true}]}]})");
    using Type = AnimatorParameterType;
    // One way of changing a parameter, with the state expected a single step later. The text
    // labels a failure.
    struct Case {
        const char* how;
        std::function<void(Animator&)> set;
        const char* state;
    };
    // The last two rows expect no change: a trigger that is reset before the step must not fire,
    // and writing 0 to a float that is already 0 leaves it below the threshold of 5. The slot row
    // passes a bool as the float 1.
    const Case cases[] = {
        {"SetBool by name", [](Animator& a) { a.SetBool("Go", true); }, "Move"},
        {"SetBool by identifier", [](Animator& a) { a.SetBool(Animator::StringToHash("Go"), true); }, "Move"},
        {"a parameter slot",
         [](Animator& a) { a.SetSlotValue(a.FindParameterSlot(Animator::StringToHash("Go"), Type::Bool), 1.0f); }, "Move"},
        {"SetFloat by name", [](Animator& a) { a.SetFloat("Far", 6.0f); }, "Spin"},
        {"SetFloat by identifier", [](Animator& a) { a.SetFloat(Animator::StringToHash("Far"), 6.0f); }, "Spin"},
        {"SetTrigger", [](Animator& a) { a.SetTrigger("Kick"); }, "Spin"},
        {"SetTrigger, then ResetTrigger", [](Animator& a) { a.SetTrigger("Kick"); a.ResetTrigger("Kick"); }, "Rest"},
        {"a float set to what it was", [](Animator& a) { a.SetFloat("Far", 0.0f); }, "Rest"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh animator, since the one before may have left Rest or changed a
        // parameter.
        Animator* animator = Animated("Quiet");
        for (int i = 0; i < 5; ++i) {
            // Pace runs from 0.5 to 4.5 and sets the playing speed of Rest, but no condition reads
            // it. These are the steps in which the transitions may be skipped.
            animator->SetFloat("Pace", 0.5f + static_cast<float>(i));
            Step();
        }
        ASSERT_EQ(animator->GetCurrentStateName(), "Rest") << c.how;
        c.set(*animator);
        Step();
        EXPECT_EQ(animator->GetCurrentStateName(), c.state) << c.how;
    }

    // An any-state transition to itself restarts the state on every step its condition holds.
    Animator* spinning = Animated("Quiet");
    // Spin is set once and then left alone for four steps. The skipping of unchanged conditions
    // must therefore not apply here, or the second step would no longer restart the state.
    spinning->SetBool("Spin", true);
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_EQ(spinning->GetCurrentStateName(), "Spin");
        EXPECT_EQ(spinning->GetNormalizedTime(), 0.0f) << "step " << i;
    }
}

}  // namespace
