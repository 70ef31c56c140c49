// The on-screen controls of the real Meadow's HUD: the stick, the buttons and the web button that lets one
// thumb slide onto jump. Fingers go through the UI's pointer events; the actions are the game's own.
#include <gtest/gtest.h>

#include <string>

#include "HudScenario.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Controllers/Actions.h"
#include "game/UI/WebAndJumpButton.h"
#include "game/WireComponent.h"

namespace hud_tests {
namespace {

// Plays the touch controls from finger to action: a test hands a pointer position to the UI event
// system, steps a frame, then reads the virtual gamepad the controls write to and the actions it
// drives. SetUp has to step once before using the actions, since they are enabled when the
// spider's components start. In these tests the web button shows up as buttonSouth and Draw, jump
// as buttonWest and Jump, and the trap button as buttonNorth.
class Touch : public HudScenario {
protected:
    void SetUp() override {
        Open("Meadow");
        Step();
        _actions = Resolve<Actions>();
        ASSERT_NE(_actions, nullptr);
        // The spider's own components enabled Draw and Jump when they started.
        ASSERT_TRUE(_actions->Player().Jump().enabled());
        // Counts presses rather than reading a level, so a repeated or very short press shows up
        // too.
        _jumpPresses = _actions->Player().Jump().performed.Add([this](auto&) { ++_jumps; });
    }
    void TearDown() override {
        // The listener captures this test object, so it is removed before the object goes and
        // while _actions can still be used.
        _actions->Player().Jump().performed.Remove(_jumpPresses);
        HudScenario::TearDown();
    }

    // Works in screen coordinates, the ones ProcessPointer is given: a part starting at x = 100
    // and 80 wide has its centre at 140.
    engine::Vector2 Centre(const char* part) {
        engine::Rect r = PartComponent<engine::RectTransform>(std::string("Touch Controls/") + part).ScreenRect();
        return {r.xMin + r.width * 0.5f, r.yMin + r.height * 0.5f};
    }
    /// One finger's state this frame, then the frame that reads it.
    void Finger(engine::Vector2 at, bool down) {
        // The id is fixed at 0, so successive calls are one finger moving; a call with down still
        // true is a drag, not a new press.
        engine::UiEventSystem::Current()->ProcessPointer(0, at, down);
        Step();
    }
    float Pad(const char* control) {
        for (auto& device : engine::InputSystem::Current()->devices())
            if (device->isVirtual() && device->layout().name == "Gamepad")
                return device->ReadValue(device->FindControl(control)).As<float>();
        // No expected value is -1, so a missing virtual gamepad fails the check instead of passing
        // for a released button.
        return -1.0f;
    }
    float JumpAlpha() { return PartComponent<engine::CanvasGroup>("Touch Controls/Jump Button").alpha(); }
    bool Held() { return Part("Touch Controls/Web Button/Held").activeSelf(); }
    bool Drawing() { return _actions->Player().Draw().IsPressed(); }

    Actions* _actions = nullptr;
    engine::ListenerId _jumpPresses = 0;
    int _jumps = 0;
};

TEST_F(Touch, TheControlsCanvasIsSwitchedOnAtStart) {
    EXPECT_TRUE(PartComponent<engine::Canvas>("Touch Controls").isActiveAndEnabled());
    EXPECT_FALSE(Held());
}

TEST_F(Touch, PressAndReleaseInPlaceDrawsAndNeverJumps) {
    engine::Vector2 web = Centre("Web Button");
    Finger(web, true);
    EXPECT_FLOAT_EQ(Pad("buttonSouth"), 1.0f);
    EXPECT_TRUE(Drawing());
    // Jump turns fully transparent as soon as the web is held, yet a finger sliding onto it still
    // presses it.
    EXPECT_FLOAT_EQ(JumpAlpha(), 0.0f);
    EXPECT_TRUE(Held());

    Finger(web, false);
    EXPECT_FLOAT_EQ(Pad("buttonSouth"), 0.0f);
    EXPECT_FALSE(Drawing());
    EXPECT_FLOAT_EQ(JumpAlpha(), 1.0f);
    EXPECT_FALSE(Held());
    EXPECT_EQ(_jumps, 0);
    EXPECT_FLOAT_EQ(Pad("buttonWest"), 0.0f);
}

// The finger never lifts between the two buttons, so the web stays held while jump goes down.
// Letting go over jump must release the web as well, although the finger is no longer on it.
TEST_F(Touch, SlidingOntoJumpAndLettingGoThereReleasesBoth) {
    Finger(Centre("Web Button"), true);
    Finger(Centre("Jump Button"), true);
    EXPECT_FLOAT_EQ(Pad("buttonWest"), 1.0f);
    EXPECT_EQ(_jumps, 1);
    EXPECT_FLOAT_EQ(Pad("buttonSouth"), 1.0f);

    Finger(Centre("Jump Button"), false);
    EXPECT_FLOAT_EQ(Pad("buttonWest"), 0.0f);
    EXPECT_FLOAT_EQ(Pad("buttonSouth"), 0.0f);
    // A flag left set here would carry over into the next touch.
    EXPECT_FALSE(PartComponent<DefaultNamespace::Environment::WebAndJumpButton>("Touch Controls/Web Button").OverJump());
}

// Jump is pressed on entering its area, not on each move inside it, so the count equals the number
// of entries. Sliding back releases jump alone; the web lets go only when the finger lifts.
TEST_F(Touch, EachEntryOntoJumpPressesItOnceWhileTheWebStaysHeld) {
    engine::Vector2 web = Centre("Web Button");
    engine::Vector2 jump = Centre("Jump Button");
    Finger(web, true);
    for (int entry = 1; entry <= 3; ++entry) {
        SCOPED_TRACE(entry);
        Finger(jump, true);
        Finger(jump + engine::Vector2(3.0f, 2.0f), true);  // wandering about on the button presses nothing new
        EXPECT_FLOAT_EQ(Pad("buttonWest"), 1.0f);
        EXPECT_EQ(_jumps, entry);
        Finger(web, true);
        EXPECT_FLOAT_EQ(Pad("buttonWest"), 0.0f);
        EXPECT_FLOAT_EQ(Pad("buttonSouth"), 1.0f);
        EXPECT_TRUE(Drawing());
    }
    Finger(web, false);
    EXPECT_FLOAT_EQ(Pad("buttonSouth"), 0.0f);
}

TEST_F(Touch, StickAndTrapButtonDriveMoveAndTrap) {
    engine::Vector2 knob = Centre("Stick/Knob");
    Finger(knob, true);
    // The stick's output is limited to 1, so the exact distance does not matter as long as it is
    // beyond the range.
    Finger(knob + engine::Vector2(400.0f, 0.0f), true);  // far past the stick's range: full right
    engine::Vector2 move = _actions->Player().Move().ReadValue<engine::Vector2>();
    EXPECT_NEAR(move.x, 1.0f, 1e-4f);
    EXPECT_NEAR(move.y, 0.0f, 1e-4f);
    // Lifting the finger returns the stick to its centre; otherwise the spider would keep moving.
    Finger(knob, false);
    EXPECT_NEAR(_actions->Player().Move().ReadValue<engine::Vector2>().x, 0.0f, 1e-6f);

    // Sent directly because Finger only speaks for pointer 0, and this is a second finger. The
    // Step after each call is still needed before the gamepad shows the change.
    engine::UiEventSystem::Current()->ProcessPointer(1, Centre("Trap Button"), true);
    Step();
    EXPECT_FLOAT_EQ(Pad("buttonNorth"), 1.0f);
    engine::UiEventSystem::Current()->ProcessPointer(1, Centre("Trap Button"), false);
    Step();
    EXPECT_FLOAT_EQ(Pad("buttonNorth"), 0.0f);
}

// The left mouse button lays silk, and the on-screen controls answer the mouse too: a press that starts on
// a control is the control's alone.
TEST_F(Touch, AMouseDragOnTheStickMovesTheSpiderAndLaysNoSilk) {
    auto* wire = Spider().GetComponent<WireComponent>();
    ASSERT_NE(wire, nullptr);
    engine::Vector2 knob = Centre("Stick/Knob");
    float startX = Spider().transform().position().x;
    Game().Move("<Mouse>/position", knob);
    Game().Press("<Mouse>/leftButton");
    Step();
    Game().Move("<Mouse>/position", knob + engine::Vector2(400.0f, 0.0f));  // full right
    Simulate(1.0f);
    EXPECT_GT(Spider().transform().position().x, startX + 1.0f) << "the stick walks the spider";
    EXPECT_FALSE(Drawing());
    EXPECT_FALSE(wire->IsDrawing());
    EXPECT_FALSE(_actions->Player().Attack().IsPressed());
    EXPECT_LT(wire->Points().size(), 2u) << "no silk laid";
    Game().Release("<Mouse>/leftButton");
    Step(2);  // the UI hears of the release after the input's update, and the stick's rest lands the frame after
    EXPECT_NEAR(_actions->Player().Move().ReadValue<engine::Vector2>().x, 0.0f, 1e-6f);

    // The same button pressed in the open lays silk as ever.
    Game().Move("<Mouse>/position", {640.0f, 400.0f});
    Game().Press("<Mouse>/leftButton");
    Step();
    EXPECT_TRUE(Drawing());
    EXPECT_TRUE(wire->IsDrawing());
    Game().Release("<Mouse>/leftButton");
    Step();
    EXPECT_FALSE(wire->IsDrawing());
}

}  // namespace
}  // namespace hud_tests
