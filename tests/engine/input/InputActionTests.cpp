// Phases, values, composites and enable rules of actions, driven through the virtual devices.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

using namespace engine;
using inputtest::PhaseSpy;
using Events = std::vector<std::string>;

namespace {

// A small map in the description format: one action of each type and three composite modes.
const char* kDescription = R"json({
  "version": 1, "name": "test",
  "maps": [{"name": "Avatar", "id": "m1", "actions": [
      {"name": "Fire", "type": "Button", "id": "a1", "expectedControlType": "", "initialStateCheck": false},
      {"name": "Steer", "type": "Value", "id": "a2", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "Aim", "type": "PassThrough", "id": "a3", "expectedControlType": "Vector2", "initialStateCheck": false},
      {"name": "Digital", "type": "Value", "id": "a4", "expectedControlType": "Vector2", "initialStateCheck": false},
      {"name": "Analog", "type": "Value", "id": "a5", "expectedControlType": "Vector2", "initialStateCheck": false},
      {"name": "Hold", "type": "Button", "id": "a6", "expectedControlType": "", "initialStateCheck": true}],
    "bindings": [
      {"id": "b1", "path": "<Keyboard>/space", "groups": "Keys", "action": "Fire"},
      {"id": "b2", "path": "<Gamepad>/buttonSouth", "groups": "Pad", "action": "Fire"},
      {"id": "b3", "path": "<Gamepad>/leftStick", "groups": "Pad", "action": "Steer"},
      {"name": "Keys", "id": "b4", "path": "Dpad", "action": "Steer", "isComposite": true},
      {"name": "up", "id": "b5", "path": "<Keyboard>/w", "groups": "Keys", "action": "Steer", "isPartOfComposite": true},
      {"name": "down", "id": "b6", "path": "<Keyboard>/s", "groups": "Keys", "action": "Steer", "isPartOfComposite": true},
      {"name": "left", "id": "b7", "path": "<Keyboard>/a", "groups": "Keys", "action": "Steer", "isPartOfComposite": true},
      {"name": "right", "id": "b8", "path": "<Keyboard>/d", "groups": "Keys", "action": "Steer", "isPartOfComposite": true},
      {"id": "b9", "path": "<Gamepad>/rightStick", "action": "Aim"},
      {"name": "D", "id": "c1", "path": "2DVector(mode=1)", "action": "Digital", "isComposite": true},
      {"name": "up", "id": "c2", "path": "<Gamepad>/leftStick/up", "action": "Digital", "isPartOfComposite": true},
      {"name": "right", "id": "c3", "path": "<Gamepad>/leftStick/right", "action": "Digital", "isPartOfComposite": true},
      {"name": "A", "id": "d1", "path": "2DVector(mode=2)", "action": "Analog", "isComposite": true},
      {"name": "up", "id": "d2", "path": "<Gamepad>/leftStick/up", "action": "Analog", "isPartOfComposite": true},
      {"name": "right", "id": "d3", "path": "<Gamepad>/leftStick/right", "action": "Analog", "isPartOfComposite": true},
      {"id": "e1", "path": "<Keyboard>/h", "action": "Hold"}]}]
})json";

// Gives each test a fresh input system, a freshly parsed asset and a spy on its actions. Actions
// start out disabled, so a test must enable the ones it drives. Members are destroyed in reverse
// order: the spy first, then the asset, then the input system.
class InputActionTest : public ::testing::Test {
protected:
    // Every action is watched, not just the one under test, so an exact comparison of events also
    // proves that no other enabled action fired.
    void SetUp() override {
        auto loaded = InputActionAsset::FromJson(kDescription, "test.json");
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        asset = std::move(loaded.Value());
        for (auto* action : asset->Actions()) spy.Watch(*action);
    }
    // Passing true makes an unknown name throw instead of returning null, so the result can be
    // dereferenced directly.
    InputAction& Action(const char* name) { return *asset->FindAction(name, true); }
    // Queues a write to a virtual device; tests see its effect after the next Frame. A failed
    // ASSERT leaves only this helper: the test is marked as failed but carries on.
    void Set(const char* path, float v) { ASSERT_TRUE(input.SetControlValue(path, v)); }
    void Set(const char* path, Vector2 v) { ASSERT_TRUE(input.SetControlValue(path, v)); }
    // Runs one update and hands back what the spy has recorded since it was last emptied. That
    // includes phases raised between updates, for example by Disable. Calling it without using the
    // result throws those events away.
    Events Frame() {
        input.Update();
        return spy.Take();
    }

    InputSystem input;
    std::unique_ptr<InputActionAsset> asset;
    PhaseSpy spy;
};

// Walks one button through press, hold and release, one frame each. The pressed and released flags
// last for a single frame, while IsPressed and the phase describe the state that persists.
TEST_F(InputActionTest, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
    InputAction& fire = Action("Fire");
    fire.Enable();
    Set("<Keyboard>/space", 1);
    EXPECT_EQ(Frame(), (Events{"Fire started", "Fire performed"}));
    EXPECT_TRUE(fire.IsPressed());
    EXPECT_TRUE(fire.WasPressedThisFrame());
    EXPECT_EQ(fire.phase(), InputActionPhase::Performed);
    // Held: nothing new, and the press belongs to the previous frame.
    EXPECT_EQ(Frame(), Events{});
    EXPECT_FALSE(fire.WasPressedThisFrame());
    Set("<Keyboard>/space", 0);
    EXPECT_EQ(Frame(), Events{"Fire canceled"});
    EXPECT_FALSE(fire.IsPressed());
    EXPECT_TRUE(fire.WasReleasedThisFrame());
    EXPECT_EQ(fire.phase(), InputActionPhase::Waiting);
}

// Both writes are queued before a single update, which must handle them one by one. Keeping only
// the final state would lose the press, as space ends where it began. For the same reason
// WasPressedThisFrame is true while IsPressed is already false.
TEST_F(InputActionTest, PressAndReleaseWithinOneFrameDeliverEveryPhase) {
    InputAction& fire = Action("Fire");
    fire.Enable();
    Set("<Keyboard>/space", 1);
    Set("<Keyboard>/space", 0);
    EXPECT_EQ(Frame(), (Events{"Fire started", "Fire performed", "Fire canceled"}));
    EXPECT_TRUE(fire.WasPressedThisFrame());
    EXPECT_FALSE(fire.IsPressed());
}

// The two bindings act as one button: the second press raises nothing new, and the cancel waits
// until the last held control is let go.
TEST_F(InputActionTest, ReleasingOneOfTwoHeldButtonsKeepsTheActionPressed) {
    InputAction& fire = Action("Fire");
    fire.Enable();
    Set("<Keyboard>/space", 1);
    Set("<Gamepad>/buttonSouth", 1);
    EXPECT_EQ(Frame(), (Events{"Fire started", "Fire performed"}));
    Set("<Keyboard>/space", 0);
    EXPECT_EQ(Frame(), Events{});
    EXPECT_TRUE(fire.IsPressed());
    Set("<Gamepad>/buttonSouth", 0);
    EXPECT_EQ(Frame(), Events{"Fire canceled"});
}

// A value action starts once when it leaves zero, performs on each change after that, and cancels
// when it is back at zero.
TEST_F(InputActionTest, ValueStartsOnActuationPerformsOnChangeAndCancelsAtRest) {
    InputAction& steer = Action("Steer");
    steer.Enable();
    EXPECT_EQ(steer.ReadValue<Vector2>(), Vector2(0));
    Set("<Gamepad>/leftStick", Vector2(0.3f, 0.8f));
    EXPECT_EQ(Frame(), (Events{"Steer started", "Steer performed"}));
    EXPECT_EQ(steer.ReadValue<Vector2>(), Vector2(0.3f, 0.8f));
    // Moving from (0.3, 0.8) to (0.5, 0) goes from one actuated value to another, so only
    // performed is raised, with no second started.
    Set("<Gamepad>/leftStick", Vector2(0.5f, 0));
    EXPECT_EQ(Frame(), Events{"Steer performed"});
    Set("<Gamepad>/leftStick", Vector2(0.5f, 0));  // no change, no callback
    EXPECT_EQ(Frame(), Events{});
    Set("<Gamepad>/leftStick", Vector2(0));
    EXPECT_EQ(Frame(), Events{"Steer canceled"});
    EXPECT_EQ(steer.ReadValue<Vector2>(), Vector2(0));
}

// The binding with the greatest magnitude wins. W gives (0, 1) with length 1 and beats the stick's
// 0.2; the two are not added together.
TEST_F(InputActionTest, ValueFollowsTheMostActuatedBinding) {
    InputAction& steer = Action("Steer");
    steer.Enable();
    Set("<Gamepad>/leftStick", Vector2(0.2f, 0));
    Set("<Keyboard>/w", 1);
    Frame();
    EXPECT_EQ(steer.ReadValue<Vector2>(), Vector2(0, 1));
    // Letting go of W drops the value from (0, 1) to the stick's (0.2, 0). That is not zero, so
    // the action performs again instead of canceling.
    Set("<Keyboard>/w", 0);
    EXPECT_EQ(Frame(), Events{"Steer performed"});  // back to the stick, still actuated
    EXPECT_EQ(steer.ReadValue<Vector2>(), Vector2(0.2f, 0));
}

// The same kind of diagonal goes through three composite modes. The default one scales (1, 1) down
// to length 1, which gives 0.707 on each axis.
TEST_F(InputActionTest, CompositeModesShapeTheDiagonal) {
    for (auto* a : {"Steer", "Digital", "Analog"}) Action(a).Enable();
    Set("<Keyboard>/w", 1);
    Set("<Keyboard>/d", 1);
    Set("<Gamepad>/leftStick", Vector2(0.6f, 0.6f));
    Frame();
    // The keyboard composite normalises (its default mode); the stick (length 0.85) loses to it.
    Vector2 steer = Action("Steer").ReadValue<Vector2>();
    EXPECT_NEAR(steer.x, 0.70710678f, 1e-6);
    EXPECT_NEAR(steer.y, 0.70710678f, 1e-6);
    // Mode 1 turns each part into fully on or off and does not normalise: the stick's 0.6 up and
    // 0.6 right both count as 1, giving (1, 1). Mode 2 passes the amounts through unchanged.
    EXPECT_EQ(Action("Digital").ReadValue<Vector2>(), Vector2(1, 1));
    EXPECT_EQ(Action("Analog").ReadValue<Vector2>(), Vector2(0.6f, 0.6f));
    // Below the press point a digital part is off; an analog part still counts.
    Set("<Gamepad>/leftStick", Vector2(0.3f, 0));
    Frame();
    EXPECT_EQ(Action("Digital").ReadValue<Vector2>(), Vector2(0));
    EXPECT_EQ(Action("Analog").ReadValue<Vector2>(), Vector2(0.3f, 0));
}

// Pass-through actions have no started or canceled. Each change performs, even the return to zero,
// and two changes in one frame perform twice instead of merging into one.
TEST_F(InputActionTest, PassThroughPerformsOnEveryChangeOfEachControl) {
    Action("Aim").Enable();
    Set("<Gamepad>/rightStick", Vector2(0.5f, 0));
    Set("<Gamepad>/rightStick", Vector2(0));
    EXPECT_EQ(Frame(), (Events{"Aim performed", "Aim performed"}));
    EXPECT_EQ(Action("Aim").ReadValue<Vector2>(), Vector2(0));
}

// The description sets initialStateCheck to true for Steer and Hold and to false for Fire, and
// that flag alone decides which of them notice a control that was already held.
TEST_F(InputActionTest, InitialStateCheckTakesUpWhatIsHeldAtEnable) {
    Set("<Gamepad>/leftStick", Vector2(0, 1));
    Set("<Keyboard>/space", 1);
    Set("<Keyboard>/h", 1);
    // Brings the writes into the devices while no action is enabled yet, so that later phases can
    // come only from the initial check and not from a change.
    Frame();
    Action("Steer").Enable();  // checks
    Action("Hold").Enable();   // checks
    Action("Fire").Enable();   // waits for the next change
    EXPECT_EQ(Frame(), (Events{"Steer started", "Steer performed", "Hold started", "Hold performed"}));
    EXPECT_FALSE(Action("Fire").IsPressed());
    Set("<Keyboard>/space", 0);
    EXPECT_EQ(Frame(), Events{});  // never started, so nothing to cancel
}

// Enabling the map enables the actions in it; disabling it has to end whatever is in progress, so
// that a listener who saw started also sees canceled.
TEST_F(InputActionTest, DisablingCancelsAnActionInProgressAtOnce) {
    InputActionMap& map = *asset->FindActionMap("Avatar", true);
    map.Enable();
    EXPECT_TRUE(map.enabled());
    Set("<Keyboard>/space", 1);
    Frame();
    map.Disable();
    // Reads the spy directly, with no update in between, to show that the cancel is delivered
    // inside Disable itself.
    EXPECT_EQ(spy.Take(), Events{"Fire canceled"});
    EXPECT_FALSE(map.enabled());
    EXPECT_EQ(Action("Fire").phase(), InputActionPhase::Disabled);
    // A release and a new press after disabling must leave no trace, which the next, empty frame
    // confirms.
    Set("<Keyboard>/space", 0);
    Set("<Keyboard>/space", 1);
    EXPECT_EQ(Frame(), Events{});
}

// The gamepad here is the virtual one that the first write created. Removing it while its button
// is down must not leave Fire stuck as pressed.
TEST_F(InputActionTest, RemovedDeviceCancelsWhatItDrove) {
    Action("Fire").Enable();
    Set("<Gamepad>/buttonSouth", 1);
    Frame();
    input.RemoveDevice(input.FindDeviceOfLayout("Gamepad")->id());
    EXPECT_EQ(Frame(), Events{"Fire canceled"});
    EXPECT_EQ(input.FindDeviceOfLayout("Gamepad"), nullptr);
    // Fire is bound to space and to the pad's south button; with the pad gone, the count of
    // resolved controls falls from two to one.
    EXPECT_EQ(Action("Fire").BoundControlCount(), 1);  // the keyboard's space is left
}

// The context reports the composite's combined value, (-1, 0) for the left part, but names the key
// that caused it, not the composite.
TEST_F(InputActionTest, CallbackContextCarriesValueAndControl) {
    InputAction& steer = Action("Steer");
    steer.Enable();
    std::vector<std::string> seen;
    steer.performed.Add([&](const InputAction::CallbackContext& c) {
        Vector2 v = c.ReadValue<Vector2>();
        seen.push_back(fmt::format("{} {} {}", c.controlPath(), v.x, v.y));
        // These checks run inside the callback, so they would pass silently if it never ran. The
        // comparison of seen after the frame is what proves that it ran once.
        EXPECT_TRUE(c.performed());
        EXPECT_EQ(c.action, &steer);
    });
    Set("<Keyboard>/a", 1);
    Frame();
    EXPECT_EQ(seen, std::vector<std::string>{"<Keyboard>/a -1 0"});
}

// With the mask set to "Keys", the binding in group "Pad" is ignored even though its button is
// down.
TEST_F(InputActionTest, BindingMaskLimitsWhichBindingsTakeEffect) {
    asset->SetBindingMask(InputBinding::MaskByGroup("Keys"));
    Action("Fire").Enable();
    Set("<Gamepad>/buttonSouth", 1);
    EXPECT_EQ(Frame(), Events{});
    asset->SetBindingMask(std::nullopt);
    // The button was left at 1 while masked out. It is released first so that the following 1 is a
    // real change; the release itself raises no cancel, because Fire never started.
    Set("<Gamepad>/buttonSouth", 0);
    Set("<Gamepad>/buttonSouth", 1);
    EXPECT_EQ(Frame(), (Events{"Fire started", "Fire performed"}));
}

// Separate bindings are joined with " | ", while the parts of a composite form one entry joined
// with "/". The parts appear as up, left, down, right (W/A/S/D), although the description lists
// them as up, down, left, right.
TEST_F(InputActionTest, DisplayStringListsEveryBindingOrOneGroup) {
    EXPECT_EQ(Action("Fire").GetBindingDisplayString(), "Space | A");
    EXPECT_EQ(Action("Steer").GetBindingDisplayString(), "Left Stick | W/A/S/D");
    // The composite itself has no group in the description; only its parts belong to "Keys", and
    // that is enough for it to be shown.
    EXPECT_EQ(Action("Steer").GetBindingDisplayString(DisplayStringOptions::None, "Keys"), "W/A/S/D");
    EXPECT_EQ(Action("Fire").GetBindingDisplayString(DisplayStringOptions::None, "Pad"), "A");
}

// Covers the ways a write can fail: a malformed path, an unknown control, a layout no device can
// have, and a value of the wrong kind. Pointer is good enough for matching, but a write needs a
// concrete layout.
TEST(InputSystemWrites, SetControlValueRefusesWhatCannotBeWritten) {
    InputSystem input;
    struct Case {
        const char* path;
        bool vector;
        const char* fault;
    } cases[] = {
        {"Keyboard/w", false, "must start with"},
        {"<Keyboard>/ww", false, "no such control"},
        {"<Pointer>/position", true, "no device can be of layout"},
        {"<Wheel>/spin", false, "no device can be of layout"},
        {"<Gamepad>/leftStick", false, "another kind of value"},
        {"<Keyboard>/w", true, "another kind of value"},
        {"*/{Submit}", false, "must name one device layout"},
    };
    for (const auto& c : cases) {
        // The flag picks the overload, so the same table can send a vector to a key and a single
        // number to a stick.
        Status s = c.vector ? input.SetControlValue(c.path, Vector2(1, 0)) : input.SetControlValue(c.path, 1.0f);
        ASSERT_FALSE(s) << c.path;
        EXPECT_NE(s.ErrorMessage().find(c.fault), std::string::npos) << c.path << ": " << s.ErrorMessage();
    }
    EXPECT_TRUE(input.SetControlValue("<XRController>/deviceRotation", Quaternion(1, 0, 0, 0)));
}

// The first write to a layout adds one virtual device, and later writes to the same layout reuse
// it; hence two writes raise the count by exactly one.
TEST(InputSystemWrites, VirtualDeviceIsSeparateFromThePlatformOnesAndMadeOnce) {
    InputSystem input;
    size_t before = input.devices().size();
    ASSERT_TRUE(input.SetControlValue("<Gamepad>/leftStick", Vector2(0.3f, 0.8f)));
    ASSERT_TRUE(input.SetControlValue("<Gamepad>/buttonWest", 1.0f));
    input.Update();
    ASSERT_EQ(input.devices().size(), before + 1);
    // The new device is appended at the end of the list. The reference stays in use across the
    // next update, which adds no further device.
    InputDevice& pad = *input.devices().back();
    EXPECT_TRUE(pad.isVirtual());
    EXPECT_EQ(pad.ReadValue(pad.FindControl("leftStick")).As<Vector2>(), Vector2(0.3f, 0.8f));
    // The directions of a stick are derived from its vector: up is the positive part of y, here
    // 0.8.
    EXPECT_EQ(pad.ReadValue(pad.FindControl("leftStick/up")).As<float>(), 0.8f);
    EXPECT_EQ(pad.ReadValue(pad.FindControl("buttonWest")).As<float>(), 1.0f);
    // Writing a d-pad direction moves the d-pad's vector.
    ASSERT_TRUE(input.SetControlValue("<Gamepad>/dpad/left", 1.0f));
    input.Update();
    EXPECT_EQ(pad.ReadValue(pad.FindControl("dpad")).As<Vector2>(), Vector2(-1, 0));
}

}  // namespace
