// The game's input map: its description, the wrapper, and the inputs the spider's components rely on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "InputTestSupport.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "game/Controllers/Actions.h"

using namespace engine;
using namespace inputtest;
using Events = std::vector<std::string>;

namespace {

// The description is checked twice: first as raw JSON, then through the wrapper built from it. A
// count that differs between the two halves points at the reading, while a wrong count in both
// points at the text.
TEST(ActionsDescription, HoldsTwoMapsSixtyEightBindingsFiveSchemesAndUniqueIds) {
    auto doc = nlohmann::json::parse(Actions::Description);
    EXPECT_EQ(doc["version"], 1);
    ASSERT_EQ(doc["maps"].size(), 2u);
    std::set<std::string> ids;
    int idCount = 0;
    for (auto& map : doc["maps"]) {
        // The comma joins the insert and the count, so both happen for each id. The set drops
        // repeats and idCount does not, so the two agree only when no id occurs twice. The total
        // is 2 maps + 19 actions + 68 bindings = 89, and adding an action or a binding changes it.
        ids.insert(map["id"].get<std::string>()), ++idCount;
        for (auto& a : map["actions"]) ids.insert(a["id"].get<std::string>()), ++idCount;
        for (auto& b : map["bindings"]) ids.insert(b["id"].get<std::string>()), ++idCount;
    }
    EXPECT_EQ(idCount, 89);
    EXPECT_EQ(ids.size(), 89u);
    for (auto& id : ids) EXPECT_EQ(id.size(), 36u) << id;

    Actions actions;
    // The whole-asset list spans both maps: 30 Player bindings + 38 UI bindings = 68.
    EXPECT_EQ(actions.bindings().size(), 68u);
    EXPECT_EQ(actions.Player().Get().bindings().size(), 30u);
    EXPECT_EQ(actions.UI().Get().bindings().size(), 38u);
    ASSERT_EQ(actions.controlSchemes().size(), 5u);
    // Order matters here: the loop compares by position, and the Gamepad check below expects that
    // scheme at index 1.
    const char* schemes[] = {"Keyboard&Mouse", "Gamepad", "Touch", "Joystick", "XR"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(actions.controlSchemes()[i].name, schemes[i]);
        EXPECT_EQ(actions.controlSchemes()[i].bindingGroup, schemes[i]);
        for (auto& d : actions.controlSchemes()[i].devices) EXPECT_FALSE(d.isOptional || d.isOR);
    }
    ASSERT_EQ(actions.KeyboardMouseScheme().devices.size(), 2u);
    EXPECT_EQ(actions.KeyboardMouseScheme().devices[1].devicePath, "<Mouse>");
    EXPECT_EQ(actions.XRScheme().devices[0].devicePath, "<XRController>");
    // Comparing addresses shows that the accessor returns the entry in the scheme list itself and
    // not a copy of it.
    EXPECT_EQ(&actions.GamepadScheme(), &actions.controlSchemes()[1]);
    // Groups are kept as stored, leading empty entries included.
    EXPECT_EQ(actions.Player().Get().bindings()[0].groups, ";Gamepad");
    // Bindings are picked by their stored position, so inserting one earlier in the Player map
    // shifts this index and calls for a new number.
    EXPECT_EQ(actions.Player().Get().bindings()[18].groups, "Keyboard&Mouse");
    EXPECT_EQ(actions.UI().Get().bindings()[24].groups, "Keyboard&Mouse;Gamepad;Touch;Joystick;XR");
}

TEST(ActionsDescription, ActionsComeInMapOrderWithTheirTypesAndChecks) {
    Actions actions;
    // One expected action. The check lambda compares expected with expectedControlType() and check
    // with initialStateCheck().
    struct Row {
        const char* name;
        InputActionType type;
        const char* expected;
        bool check;
    };
    // Rows are matched to the map's actions by index, so they must stay in the order of the
    // description and not be sorted.
    const Row player[] = {{"Move", InputActionType::Value, "Vector2", true},
                          {"Look", InputActionType::Value, "Vector2", true},
                          {"Draw", InputActionType::Button, "", false},
                          {"Attack", InputActionType::Button, "", false},
                          {"Trap", InputActionType::Button, "", false},
                          {"Jump", InputActionType::Button, "", false},
                          {"Previous", InputActionType::Button, "", false},
                          {"Next", InputActionType::Button, "", false},
                          {"Pointer", InputActionType::Value, "Vector2", true}};
    const Row ui[] = {{"Navigate", InputActionType::PassThrough, "Vector2", false},
                      {"Submit", InputActionType::Button, "Button", false},
                      {"Cancel", InputActionType::Button, "Button", false},
                      {"Point", InputActionType::PassThrough, "Vector2", true},
                      {"Click", InputActionType::PassThrough, "Button", true},
                      {"RightClick", InputActionType::PassThrough, "Button", false},
                      {"MiddleClick", InputActionType::PassThrough, "Button", false},
                      {"ScrollWheel", InputActionType::PassThrough, "Vector2", false},
                      {"TrackedDevicePosition", InputActionType::PassThrough, "Vector3", false},
                      {"TrackedDeviceOrientation", InputActionType::PassThrough, "Quaternion", false}};
    // The span lets one lambda take tables of different lengths, 9 and 10 rows. The size assertion
    // comes first because the loop indexes the table by position. When it fails it leaves just
    // this lambda, so the other map is still checked.
    auto check = [](const InputActionMap& map, std::span<const Row> rows) {
        ASSERT_EQ(map.actions().size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const InputAction& a = *map.actions()[i];
            EXPECT_EQ(a.name(), rows[i].name);
            EXPECT_EQ(a.type(), rows[i].type) << a.name();
            EXPECT_EQ(a.expectedControlType(), rows[i].expected) << a.name();
            EXPECT_EQ(a.initialStateCheck(), rows[i].check) << a.name();
            EXPECT_FALSE(a.enabled()) << "nothing is enabled by construction: " << a.name();
        }
    };
    check(actions.Player().Get(), player);
    check(actions.UI().Get(), ui);
    // A bare action name is enough for the lookup across the asset, and it yields the same object
    // as the typed accessor.
    EXPECT_EQ(&actions.Player().Jump(), actions.FindAction("Jump"));
    EXPECT_TRUE(actions.Contains(&actions.UI().Click()));
    EXPECT_EQ(actions.GetEnumerator().size(), 19u);
    InputAction* found = nullptr;
    InputBinding mask;
    mask.path = "<Keyboard>/e";
    // The mask sets nothing but a path. The call gives its answer in two parts: the returned
    // index, 25, and the owning action, written to the second argument.
    EXPECT_EQ(actions.FindBinding(mask, found), 25);
    EXPECT_EQ(found, &actions.Player().Trap());
}

TEST(ActionsDescription, ConstructionFailsNamingTheMissingMapOrAction) {
    std::string text(Actions::Description);
    // Returns a changed copy, so each case starts from the full text. Just the first occurrence is
    // replaced, and the match is exact, spaces included. If the description's spelling changes,
    // find returns npos and replace throws std::out_of_range, so a case cannot pass by testing
    // unchanged text.
    auto without = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The map keeps its actions and bindings under the new name, so the text can still be read and
    // the failure comes from looking the map up by name.
    auto noUi = Actions::Create(without("\"name\": \"UI\"", "\"name\": \"Menus\""));
    ASSERT_FALSE(noUi);
    EXPECT_NE(noUi.ErrorMessage().find("action map 'UI'"), std::string::npos) << noUi.ErrorMessage();
    // Renaming an action leaves its bindings pointing at no action: that fault is the reading's.
    auto noTrap = Actions::Create(without("{\"name\": \"Trap\", \"type\"", "{\"name\": \"Snare\", \"type\""));
    ASSERT_FALSE(noTrap);
    EXPECT_NE(noTrap.ErrorMessage().find("no action \"Trap\""), std::string::npos) << noTrap.ErrorMessage();
    // There are no bindings here, so none can point at an action that does not exist. Move is
    // present, while Look, the other seven Player actions and the UI map are absent; the exact
    // message below shows that Look is the one reported.
    std::string minimal = R"({"version": 1, "maps": [{"name": "Player", "actions": [{"name": "Move", "type": "Value"}]}]})";
    auto noLook = Actions::Create(minimal);
    ASSERT_FALSE(noLook);
    EXPECT_EQ(noLook.ErrorMessage(), "Cannot find action 'Look' in map 'Player'");
    // The constructor has no result to return, so it throws on unreadable text, where Create
    // reports failure through its return value.
    EXPECT_THROW(Actions{"{"}, InputDescriptionError);
    EXPECT_TRUE(Actions::Create());
}

TEST(ActionsDescription, KeyHintsShowEveryBinding) {
    Actions actions;
    // Bindings are joined with " | ", while the parts of a composite, such as W/A/S/D in Move, are
    // joined with "/".
    EXPECT_EQ(actions.Player().Draw().GetBindingDisplayString(), "Shift | A | LMB");
    EXPECT_EQ(actions.Player().Move().GetBindingDisplayString(), "Left Stick | W/A/S/D | Up/Left/Down/Right | Stick");
    EXPECT_EQ(actions.Player().Jump().GetBindingDisplayString(), "Space | X");
    // With short names off, the mouse button reads "Left Button" instead of the "LMB" shown for
    // Draw.
    EXPECT_EQ(actions.Player().Attack().GetBindingDisplayString(DisplayStringOptions::DontUseShortDisplayNames),
              "X | Left Button | Primary Touch Tap | Trigger");
    EXPECT_EQ(actions.UI().Submit().GetBindingDisplayString(), "Submit");
    // Equal names are not merged: two bindings that both read "Position" are both listed.
    EXPECT_EQ(actions.UI().Point().GetBindingDisplayString(), "Position | Position | Touch Position");
}

// The game's input over one input system, as the engine loop drives it.
class ActionsPlay : public ::testing::Test {
protected:
    // All 19 actions are watched, not just those a test enables, so an exact event list also
    // proves that no other action fired. Watching starts before anything is enabled, so no early
    // phase is missed.
    void SetUp() override {
        input.SetScreenSize(800, 600);
        for (auto* a : actions.GetEnumerator()) spy.Watch(*a);
    }
    // Input passed to ProcessEvent since the last call is handled in one Update. Taking the events
    // empties the spy, so each call returns what happened since the previous one. Tests call it
    // without using the result to discard events they don't care about.
    Events Frame() {
        input.Update();
        return spy.Take();
    }
    // Reads the value as of the last Update, so a test must run a frame after feeding events and
    // before calling this.
    Vector2 Move() { return actions.Player().Move().ReadValue<Vector2>(); }

    // Members are destroyed in reverse order: the spy goes before the actions it watches, and the
    // actions go before the input system. Keep this order when adding members.
    InputSystem input;
    Actions actions;
    PhaseSpy spy;
};

TEST_F(ActionsPlay, LeftMouseButtonFeedsDrawAndAttack) {
    actions.Player().Enable();
    input.ProcessEvent(MouseButton(SDL_BUTTON_LEFT, true));
    EXPECT_EQ(Frame(), (Events{"Draw started", "Draw performed", "Attack started", "Attack performed"}));
    input.ProcessEvent(MouseButton(SDL_BUTTON_LEFT, false));
    EXPECT_EQ(Frame(), (Events{"Draw canceled", "Attack canceled"}));
}

TEST_F(ActionsPlay, AMousePressTheUiTakesReachesNoActionUntilItsRelease) {
    actions.Player().Enable();
    // An on-screen control covers the screen left of x = 100.
    input.SetPressClaimer([](Vector2 at) { return at.x < 100.0f; });
    const InputDevice& mouse = *input.FindDeviceOfLayout("Mouse");
    // The pointer has to be at x = 50, inside the claimed area, before the button goes down,
    // because the claim is decided by where the press lands. The bare Frame discards whatever the
    // move itself raised.
    input.ProcessEvent(MouseMotion(50, 300, 0, 0));
    Frame();
    input.ProcessEvent(MouseButton(SDL_BUTTON_LEFT, true));
    EXPECT_EQ(Frame(), Events{});
    // The claim holds the press back from the actions but not from the device, whose control still
    // reads 1.
    EXPECT_EQ(mouse.ReadValue(mouse.FindControl("leftButton")).As<float>(), 1.0f) << "the UI still sees it held";

    // Shift while the taken button is held draws as ever, and the held button does not keep Draw down.
    input.ProcessEvent(Key(SDL_SCANCODE_LSHIFT, true));
    EXPECT_EQ(Frame(), (Events{"Draw started", "Draw performed"}));
    input.ProcessEvent(Key(SDL_SCANCODE_LSHIFT, false));
    EXPECT_EQ(Frame(), (Events{"Draw canceled"}));

    // Dragged off the control and released there: still the UI's press.
    input.ProcessEvent(MouseMotion(400, 300, 0, 0));
    input.ProcessEvent(MouseButton(SDL_BUTTON_LEFT, false));
    EXPECT_EQ(Frame(), (Events{"Pointer performed"}));

    // A press in the world belongs to the actions again.
    input.ProcessEvent(MouseButton(SDL_BUTTON_LEFT, true));
    // The pointer is still at x = 400 from the drag, so the claimer returns false and the press
    // goes through.
    EXPECT_EQ(Frame(), (Events{"Draw started", "Draw performed", "Attack started", "Attack performed"}));
    input.ProcessEvent(MouseButton(SDL_BUTTON_LEFT, false));
    EXPECT_EQ(Frame(), (Events{"Draw canceled", "Attack canceled"}));
}

TEST_F(ActionsPlay, TheLastRealPressSaysWhetherThePlayerIsOnATouchscreen) {
    EXPECT_FALSE(input.touchInUse());
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 0));
    // The flag changes inside ProcessEvent; no Update is needed before reading it.
    EXPECT_TRUE(input.touchInUse());
    input.ProcessEvent(Key(SDL_SCANCODE_W, true));
    EXPECT_FALSE(input.touchInUse());
    // The flag is forced back on because the key press has just cleared it; otherwise the mouse
    // check would pass without the click doing anything.
    input.SetTouchInUse(true);
    input.ProcessEvent(MouseButton(SDL_BUTTON_LEFT, true));
    EXPECT_FALSE(input.touchInUse()) << "a mouse click";
    input.SetTouchInUse(true);
    SDL_Event fromTouch = MouseButton(SDL_BUTTON_LEFT, true);
    // This field is the one difference from the click that cleared the flag above, so it alone
    // must decide the outcome.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    input.ProcessEvent(fromTouch);
    EXPECT_TRUE(input.touchInUse()) << "SDL's mouse copy of a touch is still the touch";
}

TEST_F(ActionsPlay, GamepadWestButtonFeedsJumpAndAttack) {
    actions.Player().Jump().Enable();
    actions.Player().Attack().Enable();
    input.ProcessEvent(PadButton(1, SDL_CONTROLLER_BUTTON_X, true));
    // Jump's events come first although Attack stands before Jump in the map; Jump was enabled
    // first.
    EXPECT_EQ(Frame(), (Events{"Jump started", "Jump performed", "Attack started", "Attack performed"}));
    EXPECT_TRUE(actions.Player().Jump().WasPressedThisFrame());
    // The same through an on-screen button writing the virtual gamepad.
    input.ProcessEvent(PadButton(1, SDL_CONTROLLER_BUTTON_X, false));
    // Runs the release through and drops its events, so that the write below is a new press and
    // its list starts empty.
    Frame();
    ASSERT_TRUE(input.SetControlValue("<Gamepad>/buttonWest", 1.0f));
    EXPECT_EQ(Frame(), (Events{"Jump started", "Jump performed", "Attack started", "Attack performed"}));
}

TEST_F(ActionsPlay, MoveComesFromKeysArrowsSticksAndNormalisesKeyDiagonals) {
    actions.Player().Move().Enable();
    EXPECT_EQ(Move(), Vector2(0));
    // Each case feeds its presses in one frame, checks the value, then feeds the releases. W with
    // D sums to (1, 1), which normalises to 1/√2 ≈ 0.7071 on each axis. The joystick row expects y
    // = 1 from -32767, because pushing up gives a negative raw axis.
    struct Case {
        std::vector<SDL_Event> press, release;
        Vector2 expected;
    } cases[] = {
        {{Key(SDL_SCANCODE_W, true)}, {Key(SDL_SCANCODE_W, false)}, {0, 1}},
        {{Key(SDL_SCANCODE_A, true)}, {Key(SDL_SCANCODE_A, false)}, {-1, 0}},
        {{Key(SDL_SCANCODE_DOWN, true)}, {Key(SDL_SCANCODE_DOWN, false)}, {0, -1}},
        {{Key(SDL_SCANCODE_W, true), Key(SDL_SCANCODE_D, true)},
         {Key(SDL_SCANCODE_W, false), Key(SDL_SCANCODE_D, false)},
         {0.70710678f, 0.70710678f}},
        {{Key(SDL_SCANCODE_W, true), Key(SDL_SCANCODE_S, true)},  // opposite keys cancel out
         {Key(SDL_SCANCODE_W, false), Key(SDL_SCANCODE_S, false)},
         {0, 0}},
        {{PadAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 32767)}, {PadAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 0)}, {1, 0}},
        {{JoyAxis(5, 1, -32767)}, {JoyAxis(5, 1, 0)}, {0, 1}},
    };
    for (auto& c : cases) {
        for (auto& e : c.press) input.ProcessEvent(e);
        Frame();
        EXPECT_NEAR(Move().x, c.expected.x, 1e-6);
        EXPECT_NEAR(Move().y, c.expected.y, 1e-6);
        for (auto& e : c.release) input.ProcessEvent(e);
        Frame();
        // Returning to zero matters for the next case too: a key left down would add to its
        // result.
        EXPECT_EQ(Move(), Vector2(0)) << "back at rest";
    }
    // Half a stick is half speed: a stick is not normalised.
    ASSERT_TRUE(input.SetControlValue("<Gamepad>/leftStick", Vector2(0.3f, 0.4f)));
    Frame();
    // (0.3, 0.4) has length 0.5, and normalising would have made it (0.6, 0.8). The exact
    // comparison also shows that the written value comes back unscaled.
    EXPECT_EQ(Move(), Vector2(0.3f, 0.4f));
}

TEST_F(ActionsPlay, SameKeysFeedNavigateInTheUiMap) {
    actions.UI().Enable();
    actions.Player().Move().Enable();
    input.ProcessEvent(Key(SDL_SCANCODE_D, true));
    Events events = Frame();
    // Navigate is a PassThrough action and reports just performed, while Move is a Value action
    // and reports started first.
    EXPECT_EQ(events, (Events{"Navigate performed", "Move started", "Move performed"}));
    EXPECT_EQ(actions.UI().Navigate().ReadValue<Vector2>(), Vector2(1, 0));
}

TEST_F(ActionsPlay, ScriptReplaysTheSameMovement) {
    auto script = InputScript::Parse(
        "0 down <Keyboard>/w\n"
        "1 down <Keyboard>/d\n"
        "2 up <Keyboard>/w\n"
        "2 up <Keyboard>/d\n"
        "3 move <Gamepad>/leftStick 0.5 0\n",
        "walk.input");
    ASSERT_TRUE(script) << script.ErrorMessage();
    actions.Player().Move().Enable();
    std::vector<Vector2> seen;
    // Apply must run before Update, so that a line's input counts in the frame it names. That
    // makes seen[n] the movement after the script's frame n.
    for (int frame = 0; frame <= 3; ++frame) {
        script->Apply(frame, input);
        input.Update();
        seen.push_back(Move());
    }
    EXPECT_EQ(seen[0], Vector2(0, 1));
    // W is still held from frame 0 when D goes down, since a key stays down until its up line.
    EXPECT_NEAR(seen[1].x, 0.70710678f, 1e-6);
    EXPECT_EQ(seen[2], Vector2(0));
    EXPECT_EQ(seen[3], Vector2(0.5f, 0));
}

TEST_F(ActionsPlay, TouchTapAttacksAndALongPressDoesNot) {
    actions.Player().Attack().Enable();
    // Press and release are both fed before a single Update, so the length of the touch must come
    // from the event times and not from frames: 1080 - 1000 = 80 counts as a tap, and 2600 - 2000
    // = 600 does not. A tap then yields all three phases in one frame.
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 1000));
    input.ProcessEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f, 1080));
    EXPECT_EQ(Frame(), (Events{"Attack started", "Attack performed", "Attack canceled"}));
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f, 2000));
    input.ProcessEvent(Finger(SDL_FINGERUP, 2, 0.5f, 0.5f, 2600));
    EXPECT_EQ(Frame(), Events{});
    // No touch binding drives Draw, Move, Jump or Trap.
    for (auto* a : {&actions.Player().Draw(), &actions.Player().Move(), &actions.Player().Jump(), &actions.Player().Trap()}) {
        for (auto* b : a->bindings()) {
            // Group and path are checked separately, because a binding could name a touchscreen
            // control without being in the Touch group.
            EXPECT_FALSE(b->InGroup("Touch")) << a->name();
            EXPECT_EQ(b->path.find("Touchscreen"), std::string::npos) << a->name();
        }
    }
}

TEST_F(ActionsPlay, DisablingThePlayerMapStopsItsInputAndCancelsDraw) {
    actions.Player().Enable();
    input.ProcessEvent(Key(SDL_SCANCODE_LSHIFT, true));
    Frame();
    actions.Player().Disable();
    // No Update runs between Disable and this check, so the cancel is raised by Disable itself.
    EXPECT_EQ(spy.Take(), Events{"Draw canceled"});
    EXPECT_FALSE(actions.Player().enabled());
    // Space is a Jump key, so this press would show up if the map were still listening.
    input.ProcessEvent(Key(SDL_SCANCODE_SPACE, true));
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(ActionsPlay, XrBindingsParseAndStaySilent) {
    actions.UI().Enable();
    // With no tracked device present the bindings match no control, which is an accepted state and
    // not an error.
    EXPECT_EQ(actions.UI().TrackedDevicePosition().BoundControlCount(), 0);
    EXPECT_EQ(Frame(), (Events{}));
}

// Records which listener method ran, with its phase.
class Listener : public Actions::IPlayerActions {
public:
    std::vector<std::string> calls;
    // Entries read like "OnTrap performed", so a test can compare method and phase in one string.
    void Note(const char* m, const Actions::CallbackContext& c) { calls.push_back(std::string(m) + " " + PhaseName(c.phase)); }
    void OnMove(const Actions::CallbackContext& c) override { Note("OnMove", c); }
    void OnLook(const Actions::CallbackContext& c) override { Note("OnLook", c); }
    void OnDraw(const Actions::CallbackContext& c) override { Note("OnDraw", c); }
    void OnAttack(const Actions::CallbackContext& c) override { Note("OnAttack", c); }
    void OnTrap(const Actions::CallbackContext& c) override { Note("OnTrap", c); }
    void OnJump(const Actions::CallbackContext& c) override { Note("OnJump", c); }
    void OnPrevious(const Actions::CallbackContext& c) override { Note("OnPrevious", c); }
    void OnNext(const Actions::CallbackContext& c) override { Note("OnNext", c); }
    void OnPointer(const Actions::CallbackContext& c) override { Note("OnPointer", c); }
};

TEST_F(ActionsPlay, CallbackRegistrationIgnoresRepeatsAndStrangersAndNullClearsAll) {
    Listener first, second, stranger;
    // This is a copy of what Player() returns, yet it works on the same actions: the spy, which
    // watches those in the fixture, sees what is enabled through it.
    auto player = actions.Player();
    player.Trap().Enable();
    // Press and release fall in one update, so each call gives a subscribed listener exactly three
    // calls and leaves the key up. It calls Update directly instead of Frame, which lets the spy's
    // events pile up for the total at the end.
    auto pressTrap = [&] {
        input.ProcessEvent(Key(SDL_SCANCODE_E, true));
        input.ProcessEvent(Key(SDL_SCANCODE_E, false));
        input.Update();
    };
    player.AddCallbacks(&first);
    player.AddCallbacks(&first);  // subscribed once
    // Adding null is ignored, unlike SetCallbacks(nullptr) further down, which removes the
    // listeners.
    player.AddCallbacks(nullptr);
    pressTrap();
    EXPECT_EQ(first.calls, (Events{"OnTrap started", "OnTrap performed", "OnTrap canceled"}));
    first.calls.clear();

    player.RemoveCallbacks(&stranger);  // changes nothing
    player.AddCallbacks(&second);
    pressTrap();
    EXPECT_EQ(first.calls.size(), 3u);
    EXPECT_EQ(second.calls.size(), 3u);

    player.RemoveCallbacks(&first);
    first.calls.clear();
    second.calls.clear();
    pressTrap();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls.size(), 3u);

    player.SetCallbacks(&first);  // replaces
    second.calls.clear();
    pressTrap();
    EXPECT_EQ(first.calls.size(), 3u);
    EXPECT_TRUE(second.calls.empty());

    player.SetCallbacks(nullptr);  // none left
    first.calls.clear();
    pressTrap();
    EXPECT_TRUE(first.calls.empty());
    // pressTrap ran 5 times with 3 phases each, which makes 15, whoever was subscribed at the
    // time.
    EXPECT_EQ(spy.events.size(), 15u) << "the actions themselves still ran each time";
}

TEST_F(ActionsPlay, DisposeDestroysTheMapSetWithoutCallbacks) {
    Listener listener;
    actions.Player().AddCallbacks(&listener);
    actions.Player().Draw().Enable();
    // Draw is left in progress on purpose. Disabling a map in this state raises a cancel, and the
    // test shows that Dispose does not pass one to the listener.
    input.ProcessEvent(Key(SDL_SCANCODE_RSHIFT, true));
    input.Update();
    // Clears the calls from the press, so that anything found at the end came from Dispose or from
    // the later release.
    listener.calls.clear();
    spy.Take();
    actions.Dispose();
    // The second call checks that disposing again does no harm.
    actions.Dispose();
    input.ProcessEvent(Key(SDL_SCANCODE_RSHIFT, false));
    input.Update();  // the destroyed actions have left the input system
    EXPECT_TRUE(listener.calls.empty());
}

}  // namespace
