// SDL events, built by hand, reach the right controls (no window and no SDL_Init needed).
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/input/InputSystem.h"

using namespace engine;
using namespace inputtest;

namespace {

// Both readers look the control up by name and return the device's current value, so an Update has
// to come between an event and the read.
Vector2 Read2(const InputDevice& d, const char* control) { return d.ReadValue(d.FindControl(control)).As<Vector2>(); }
float Read1(const InputDevice& d, const char* control) { return d.ReadValue(d.FindControl(control)).As<float>(); }

TEST(SdlInput, KeysPressAndReleaseTheirControlsAndRepeatsAreIgnored) {
    InputSystem input;
    const InputDevice& keyboard = *input.FindDeviceOfLayout("Keyboard");
    input.ProcessEvent(Key(SDL_SCANCODE_W, true));
    // Only the left key is pressed, yet the combined "shift" control has to report it.
    input.ProcessEvent(Key(SDL_SCANCODE_LSHIFT, true));
    input.ProcessEvent(Key(SDL_SCANCODE_2, true));
    input.Update();
    EXPECT_EQ(Read1(keyboard, "w"), 1.0f);
    EXPECT_EQ(Read1(keyboard, "shift"), 1.0f);  // either shift key
    EXPECT_EQ(Read1(keyboard, "2"), 1.0f);
    input.ProcessEvent(Key(SDL_SCANCODE_W, false));
    // The repeat is sent after the release on purpose. While W was still down, a repeat handled by
    // mistake would change nothing and go unnoticed.
    input.ProcessEvent(Key(SDL_SCANCODE_W, true, /*repeat=*/true));
    input.Update();
    EXPECT_EQ(Read1(keyboard, "w"), 0.0f);
}

TEST(SdlInput, MouseReportsButtonsPositionFromTheBottomAndDeltaForOneFrame) {
    InputSystem input;
    // The height is needed to turn SDL's y, measured from the top, into one measured from the
    // bottom: 600 - 50 = 550.
    input.SetScreenSize(800, 600);
    const InputDevice& mouse = *input.FindDeviceOfLayout("Mouse");
    input.ProcessEvent(MouseMotion(100, 50, 3, 4));
    // Two motions in one frame: the position takes the last one, while the deltas add up to 3 + 2
    // = 5 across and 4 + 0 = 4 down, which reads as -4.
    input.ProcessEvent(MouseMotion(102, 50, 2, 0));
    input.ProcessEvent(MouseButton(SDL_BUTTON_LEFT, true));
    input.Update();
    EXPECT_EQ(Read2(mouse, "position"), Vector2(102, 550));
    EXPECT_EQ(Read2(mouse, "delta"), Vector2(5, -4));  // the frame's motions add up; y points up
    EXPECT_EQ(Read1(mouse, "leftButton"), 1.0f);
    EXPECT_EQ(Read1(mouse, "press"), 1.0f);
    input.Update();
    EXPECT_EQ(Read2(mouse, "delta"), Vector2(0));  // a still frame
    input.ProcessEvent(MouseMotion(103, 50, 1, 0));
    input.Update();
    EXPECT_EQ(Read2(mouse, "delta"), Vector2(1, 0));  // a new frame starts from zero
}

TEST(SdlInput, ControllerEventsMakeAGamepadWithADeadZoneAndItsRemovalEndsIt) {
    InputSystem input;
    // No "device added" event is sent. The first event with an unknown instance id is enough to
    // create the gamepad.
    input.ProcessEvent(PadButton(7, SDL_CONTROLLER_BUTTON_X, true));
    // 2000 of 32767 is about 0.06 of full travel, which falls inside the dead zone and must read
    // as exactly zero.
    input.ProcessEvent(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 2000));  // resting noise
    input.Update();
    const InputDevice* pad = input.FindDeviceOfLayout("Gamepad");
    ASSERT_NE(pad, nullptr);
    EXPECT_FALSE(pad->isVirtual());
    EXPECT_EQ(Read1(*pad, "buttonWest"), 1.0f);
    EXPECT_EQ(Read2(*pad, "leftStick"), Vector2(0));
    input.ProcessEvent(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    input.ProcessEvent(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTY, 0));
    input.Update();
    EXPECT_EQ(Read2(*pad, "leftStick"), Vector2(1, 0));
    // The two axes arrive as separate events, so x has to be brought back to zero before y is
    // pushed, or the stick would read as a diagonal.
    input.ProcessEvent(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0));
    input.ProcessEvent(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTY, -32767));  // SDL's up is negative
    input.Update();
    EXPECT_EQ(Read2(*pad, "leftStick"), Vector2(0, 1));
    EXPECT_EQ(Read1(*pad, "leftStick/up"), 1.0f);
    input.ProcessEvent(PadRemoved(7));
    input.Update();
    // The device is looked up again rather than read through the old pointer, since the removal
    // has taken it out of the system.
    EXPECT_EQ(input.FindDeviceOfLayout("Gamepad"), nullptr);
}

TEST(SdlInput, JoystickEventsOfAGameControllerDoNotMakeASecondDevice) {
    InputSystem input;
    // The controller event comes first, so id 3 is already known as a gamepad when its joystick
    // event arrives; that event must then be ignored. Id 9 has no such history and becomes a
    // joystick.
    input.ProcessEvent(PadButton(3, SDL_CONTROLLER_BUTTON_A, true));
    input.ProcessEvent(JoyAxis(3, 0, 32767));  // the same pad, seen as a joystick
    input.ProcessEvent(JoyAxis(9, 0, 32767));  // a plain joystick
    input.Update();
    const InputDevice* joystick = input.FindDeviceOfLayout("Joystick");
    ASSERT_NE(joystick, nullptr);
    EXPECT_EQ(Read2(*joystick, "stick"), Vector2(1, 0));
    int joysticks = 0;
    // Adds 1 for each device whose layout is Joystick. Finding one is not enough here, as a
    // duplicate made for id 3 would also be found.
    for (auto& d : input.devices()) joysticks += d->layout().name == "Joystick";
    EXPECT_EQ(joysticks, 1);
}

TEST(SdlInput, FingersFillTouchSlotsAndTheFirstIsPrimary) {
    InputSystem input;
    input.SetScreenSize(1000, 500);
    // On a 1000 by 500 screen, (0.25, 0.5) becomes x = 0.25 * 1000 = 250 and y = (1 - 0.5) * 500 =
    // 250, measured from the bottom.
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f, 1000));
    input.Update();
    const InputDevice& touch = *input.FindDeviceOfLayout("Touchscreen");
    EXPECT_EQ(Read1(touch, "primaryTouch/press"), 1.0f);
    EXPECT_EQ(Read1(touch, "touch0/press"), 1.0f);
    EXPECT_EQ(Read2(touch, "position"), Vector2(250, 250));
    input.ProcessEvent(Finger(SDL_FINGERUP, 11, 0.25f, 0.5f, 1100));
    input.Update();
    EXPECT_EQ(Read1(touch, "primaryTouch/press"), 0.0f);
    EXPECT_EQ(Read1(touch, "primaryTouch/tap"), 0.0f);  // pressed and released within the update
    // A second finger while the first is down takes the next slot and is not primary.
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, 2000));
    // Slots are given out by order of arrival, not by finger id: finger 1 landed first and is
    // primary, so finger 2 gets touch1. The primary position is therefore finger 1's, 0.1 * 1000 =
    // 100 and (1 - 0.1) * 500 = 450.
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f, 2000));
    input.Update();
    EXPECT_EQ(Read1(touch, "touch1/press"), 1.0f);
    EXPECT_EQ(Read2(touch, "primaryTouch/position"), Vector2(100, 450));
}

}  // namespace
