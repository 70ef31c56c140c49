// Pointer events: what is under a pointer, who receives press, drag and release, and the on-screen
// controls writing the input system's virtual devices.
#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/TouchSwitch.h"
#include "engine/ui/UiEventSystem.h"

using namespace engine;

namespace {

/// Records the events it receives.
class PointerSpy final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    // Lets AddComponent<PointerSpy> attach it to a widget, where the UI finds it through the three
    // handler interfaces.
    ENGINE_COMPONENT(PointerSpy)
public:
    void OnPointerDown(PointerEventData& e) override { log.push_back("down " + Hovered(e)); }
    // The x movement is cut to a whole number and y is left out, so a purely vertical drag would
    // log as "drag 0".
    void OnDrag(PointerEventData& e) override { log.push_back("drag " + std::to_string(int(e.delta.x)) + " " + Hovered(e)); }
    void OnPointerUp(PointerEventData& e) override { log.push_back("up " + Hovered(e)); }
    // Joins the names in the order the event lists them. A pointer on Icon inside Button gives
    // "[Icon,Button]", and one over nothing gives "[]".
    static std::string Hovered(const PointerEventData& e) {
        std::string names;
        for (GameObject* o : e.hovered) names += (names.empty() ? "" : ",") + o->name();
        return "[" + names + "]";
    }
    std::vector<std::string> log;
};

// Adds a UiSystem to the canvas fixture. Tests either feed pointers to its event system by hand or
// let Step carry them from the input devices.
class UiPointer : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Built after the base SetUp, because it takes the engine that the base has just set up.
        ui = std::make_unique<UiSystem>(Engine(), nullptr);
    }
    void TearDown() override {
        // Destroyed before the base TearDown, so the UI never outlives the engine it was built on.
        ui.reset();
        UiFixture::TearDown();
    }
    // Keeps the order RaycastAll gives, so comparing the result also checks which object is on
    // top.
    std::vector<std::string> Hits(Vector2 p) {
        std::vector<GameObject*> hits;
        ui->events().RaycastAll(p, hits);
        std::vector<std::string> names;
        for (auto* o : hits) names.push_back(o->name());
        return names;
    }
    using Names = std::vector<std::string>;
    std::unique_ptr<UiSystem> ui;
};

TEST_F(UiPointer, HitsAreTopMostFirst) {
    // Back spans x 0 to 200, Front x 100 to 200 and Hud Button x 130 to 170. All three contain
    // (150, 100), while x 60 lies on Back alone.
    ImageBox("Back", {100, 100}, {200, 200});
    Image* front = ImageBox("Front", {150, 100}, {100, 100});
    ImageBox("Child", {50, 50}, {20, 20}, &front->gameObject());  // the middle of Front
    // A later canvas with a higher order is above every object of the first.
    GameObject* hudObject = Create("Hud");
    hudObject->AddComponent<Canvas>()->SetSortingOrder(5);
    ImageBox("Hud Button", {150, 100}, {40, 40}, hudObject);

    EXPECT_EQ(Hits({150, 100}), (Names{"Hud Button", "Child", "Front", "Back"}));
    EXPECT_EQ(Hits({60, 100}), (Names{"Back"}));
    EXPECT_EQ(Hits({500, 500}), Names{});

    // Not a target, hidden, or in a group that lets pointers through: not hit.
    hudObject->GetComponent<Canvas>()->SetSortingOrder(-1);
    // An order of -1 drops the second canvas beneath the first, so its button goes from first hit
    // to last.
    EXPECT_EQ(Hits({150, 100}).front(), "Child");
    // This takes out Front alone. Child is still a target itself, so it is the group on the next
    // line that must remove it.
    front->SetRaycastTarget(false);
    front->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(Hits({150, 100}), (Names{"Back", "Hud Button"}));
    hudObject->SetActive(false);
    // With the second canvas object inactive, the button below it is no longer hit either.
    EXPECT_EQ(Hits({150, 100}), (Names{"Back"}));
}

TEST_F(UiPointer, PressDragReleaseGoToTheObjectPressed) {
    Image* button = ImageBox("Button", {100, 100}, {100, 100});
    // The spy sits on Button only, so anything it logs was delivered to Button, whatever lay under
    // the pointer.
    auto* spy = button->gameObject().AddComponent<PointerSpy>();
    // A press on a child without handlers goes to the parent that has them.
    ImageBox("Icon", {50, 50}, {20, 20}, &button->gameObject());
    // Spans x 250 to 350, clear of Button's 50 to 150, so the drag really leaves the pressed
    // widget.
    Image* other = ImageBox("Other", {300, 100}, {100, 100});

    UiEventSystem& events = ui->events();
    events.ProcessPointer(0, {100, 100}, true);
    // Icon spans x 90 to 110, so at 130 only Button is still hovered. The movement is 130 - 100 =
    // 30.
    events.ProcessPointer(0, {130, 100}, true);
    // The delta counts from the previous position, not from the press: 300 - 130 = 170.
    events.ProcessPointer(0, {300, 100}, true);  // dragged off onto another widget
    events.ProcessPointer(0, {300, 100}, true);  // no movement, no drag
    events.ProcessPointer(0, {300, 100}, false);
    // Hovered objects follow the pointer while the receiver stays the one pressed, hence "[Other]"
    // in Button's own log.
    EXPECT_EQ(spy->log, (Names{"down [Icon,Button]", "drag 30 [Button]", "drag 170 [Other]", "up [Other]"}));

    // A press that starts elsewhere never reaches the button.
    spy->log.clear();
    // A second pointer id, pressed on Other and then moved onto Button while held.
    events.ProcessPointer(1, {300, 100}, true);
    events.ProcessPointer(1, {100, 100}, true);
    events.ProcessPointer(1, {100, 100}, false);
    EXPECT_TRUE(spy->log.empty());
    (void)other;
}

class OnScreenControls : public UiPointer {
protected:
    // Reads the first virtual device with that layout name. The isVirtual test keeps a real device
    // of the same layout from answering, and a default value comes back when there is none.
    InputValue Virtual(const char* layout, const char* control) {
        for (auto& d : input.devices())
            if (d->isVirtual() && d->layout().name == layout) return d->ReadValue(d->FindControl(control));
        return {};
    }
    // A member of the fixture object, so it exists before SetUp builds the UI and is destroyed
    // only after TearDown has dropped it.
    InputSystem input;
};

TEST_F(OnScreenControls, StickWritesItsOffsetAndReleasesToZero) {
    Image* knob = ImageBox("Knob", {200, 200}, {80, 80});
    auto* stick = knob->gameObject().AddComponent<OnScreenStick>();
    stick->SetControlPathInternal("<Gamepad>/leftStick");
    stick->SetMovementRange(50.0f);
    // At this scale the knob's centre at canvas (200, 200) lies under pixel (100, 100), where the
    // press below lands.
    SetScreen(960, 540);  // half scale: 100 pixels are 200 canvas units
    Step();               // the stick starts and keeps its rest position

    UiEventSystem& events = ui->events();
    events.ProcessPointer(0, {100, 100}, true);
    events.ProcessPointer(0, {110, 100}, true);  // 20 units right: 0.4 of the range
    input.Update();
    EXPECT_NEAR(Virtual("Gamepad", "leftStick").As<Vector2>().x, 0.4f, 1e-5f);
    // 200 pixels up are 400 units, cut to the range of 50, which gives y = 1. The offset counts
    // from the press, so the earlier 10 pixels to the right leave nothing in x.
    events.ProcessPointer(0, {100, 300}, true);  // far up: clamped to the range
    input.Update();
    Vector2 held = Virtual("Gamepad", "leftStick").As<Vector2>();
    EXPECT_NEAR(held.x, 0.0f, 1e-5f);
    EXPECT_NEAR(held.y, 1.0f, 1e-5f);
    auto* layout = knob->gameObject().GetComponent<RectTransform>();
    // The knob moves in canvas units and is clamped like the value: 200 + 50 = 250.
    EXPECT_EQ(layout->anchoredPosition(), Vector2(200, 250));

    // Released at the far point, so both the value and the knob must return without the pointer
    // coming back.
    events.ProcessPointer(0, {100, 300}, false);
    input.Update();
    EXPECT_EQ(Virtual("Gamepad", "leftStick").As<Vector2>(), Vector2(0.0f));
    EXPECT_EQ(layout->anchoredPosition(), Vector2(200, 200));
}

TEST_F(OnScreenControls, ButtonHoldsItsControlWhilePressedAndBadPathsReportOnce) {
    Image* image = ImageBox("Jump", {100, 100}, {100, 100});
    auto* button = image->gameObject().AddComponent<OnScreenButton>();
    button->SetControlPathInternal("<Gamepad>/buttonSouth");
    UiEventSystem& events = ui->events();
    events.ProcessPointer(0, {100, 100}, true);
    input.Update();
    EXPECT_FLOAT_EQ(Virtual("Gamepad", "buttonSouth").As<float>(), 1.0f);
    EXPECT_TRUE(button->isPressed());
    // The button spans 50 to 150 on both axes. The release is delivered to the object pressed, so
    // the control cannot stay stuck down.
    events.ProcessPointer(0, {400, 400}, false);  // released off the button: still released
    input.Update();
    EXPECT_FLOAT_EQ(Virtual("Gamepad", "buttonSouth").As<float>(), 0.0f);

    // Held while its object is switched off: the control returns to rest.
    events.ProcessPointer(0, {100, 100}, true);
    input.Update();
    // No release is sent between the press and the check, so the return to zero has to come from
    // the deactivation.
    image->gameObject().SetActive(false);
    input.Update();
    EXPECT_FLOAT_EQ(Virtual("Gamepad", "buttonSouth").As<float>(), 0.0f);

    image->gameObject().SetActive(true);
    button->SetControlPathInternal("<Gamepad>/noSuchButton");
    // Capturing begins after the bad path is set, so the single error counted below is logged
    // while the pointer events run.
    LogCapture log;
    // Later passes press afresh after a release, so the bad path is met more than once and must
    // still be reported once.
    for (int i = 0; i < 3; ++i) {
        events.ProcessPointer(0, {100, 100}, true);
        events.ProcessPointer(0, {100, 100}, false);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains("<Gamepad>/noSuchButton")) << log.Text();
}

TEST_F(OnScreenControls, MouseAndTouchFromTheInputSystemReachTheUi) {
    Image* image = ImageBox("Jump", {100, 100}, {100, 100});
    auto* spy = image->gameObject().AddComponent<PointerSpy>();
    // The platform mouse of the input system, written as SDL would.
    InputDevice* mouse = input.FindDeviceOfLayout("Mouse");
    ASSERT_NE(mouse, nullptr);
    // Nothing here calls ProcessPointer. Update takes in the queued writes and Step must carry the
    // mouse state to the widget.
    input.QueueWrite(mouse->id(), mouse->FindControl("position"), {100, 100, 0, 0});
    input.QueueWrite(mouse->id(), mouse->FindControl("leftButton"), {1, 0, 0, 0});
    input.Update();
    Step();
    // The release gets its own Update and Step, so press and release fall into different frames
    // and both are seen.
    input.QueueWrite(mouse->id(), mouse->FindControl("leftButton"), {0, 0, 0, 0});
    input.Update();
    Step();
    EXPECT_EQ(spy->log, (Names{"down [Jump]", "up [Jump]"}));
}

TEST_F(OnScreenControls, APressOnAWidgetThatTakesPressesIsKeptFromTheActions) {
    Image* button = ImageBox("Jump", {100, 100}, {100, 100});
    button->gameObject().AddComponent<OnScreenButton>()->SetControlPathInternal("<Gamepad>/buttonWest");
    ImageBox("Panel", {400, 100}, {100, 100});  // a picture that takes no presses
    const UiEventSystem& events = ui->events();
    // Asks by position alone, before any pointer event has been sent.
    EXPECT_TRUE(events.IsPressTaken({100, 100}));
    EXPECT_FALSE(events.IsPressTaken({400, 100})) << "a press on a plain picture is the world's";
    EXPECT_FALSE(events.IsPressTaken({700, 700}));

    // Through the input system: the button goes down and the mouse's own press reaches no action.
    InputDevice* mouse = input.FindDeviceOfLayout("Mouse");
    input.QueueWrite(mouse->id(), mouse->FindControl("position"), {100, 100, 0, 0});
    input.QueueWrite(mouse->id(), mouse->FindControl("leftButton"), {1, 0, 0, 0});
    input.Update();
    Step();
    // The first Update brings in the mouse press, Step lets the button react, and this one applies
    // what the button wrote to the virtual gamepad.
    input.Update();
    EXPECT_FLOAT_EQ(Virtual("Gamepad", "buttonWest").As<float>(), 1.0f);
    EXPECT_TRUE(mouse->IsClaimed(mouse->FindControl("leftButton")));
    // The mouse button was written as 1, so reading 0 here shows that the claim hides the press
    // from actions.
    EXPECT_FLOAT_EQ(mouse->ReadActionValue(mouse->FindControl("leftButton")).As<float>(), 0.0f);
}

TEST_F(OnScreenControls, ATouchSwitchShowsTouchHintsOnATouchscreenAndKeyHintsOtherwise) {
    GameObject* keys = Create("Key Hints");
    GameObject* captions = Create("Captions");
    auto* hints = Create("HUD")->AddComponent<TouchSwitch>();
    hints->shownOnTouch().emplace_back(captions);
    hints->shownOtherwise().emplace_back(keys);
    // The switch acts during a step, so each change of the touch state needs one before the
    // objects are checked.
    Step();
    EXPECT_TRUE(keys->activeSelf());
    EXPECT_FALSE(captions->activeSelf());
    input.SetTouchInUse(true);
    Step();
    EXPECT_FALSE(keys->activeSelf());
    EXPECT_TRUE(captions->activeSelf());
    input.SetTouchInUse(false);
    Step();
    EXPECT_TRUE(keys->activeSelf());
}

}  // namespace
