/*
 * Builds the table of known device layouts once, on first use, and looks them up by name without
 * regard to case. Each device function feeds a LayoutBuilder, which appends controls in order and
 * turns the source paths of derived controls into indices; Build then inverts those links so that
 * a change can travel from a source to what follows it. The registry owns the finished layouts and
 * hands out pointers to them. Devices address controls by their position in these lists, so the
 * order of the builder calls decides the indices.
 */
#include "engine/input/InputLayout.h"

#include <cctype>
#include <memory>

namespace engine {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values, which a plain char can
        // hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A linear search that returns the first match, or -1. The builder also uses it on a half-built
// layout, where it sees only the controls added so far.
int DeviceLayout::FindControl(std::string_view path) const {
    for (size_t i = 0; i < controls.size(); ++i) {
        if (EqualsIgnoreCase(controls[i].path, path)) return static_cast<int>(i);
    }
    return -1;
}

// Looks one level up only: "Mouse" is a "Mouse" and a "Pointer". The empty check stops an empty
// query from matching a layout that has no base.
bool DeviceLayout::IsA(std::string_view layoutName) const {
    return EqualsIgnoreCase(name, layoutName) || (!baseName.empty() && EqualsIgnoreCase(baseName, layoutName));
}

namespace {

// Builds one layout; derived controls name their sources by path, so tables read like the device.
class LayoutBuilder {
public:
    LayoutBuilder(std::string name, std::string baseName = {}) {
        _layout.name = std::move(name);
        _layout.baseName = std::move(baseName);
    }

    // Appends the control, making it the last one. Range and the Accumulating without a path act
    // on the last control, so they must directly follow the call they belong to.
    LayoutBuilder& Control(std::string path, ControlKind kind, std::string display, std::string shortName = {},
                           std::vector<std::string> usages = {}) {
        ControlLayout c;
        c.path = std::move(path);
        c.kind = kind;
        c.displayName = std::move(display);
        c.shortDisplayName = std::move(shortName);
        c.usages = std::move(usages);
        _layout.controls.push_back(std::move(c));
        return *this;
    }
    LayoutBuilder& Button(std::string path, std::string display, std::string shortName = {},
                          std::vector<std::string> usages = {}) {
        return Control(std::move(path), ControlKind::Button, std::move(display), std::move(shortName),
                       std::move(usages))
            .Range(0.0f, 1.0f);
    }
    // Sources must already have been added, since their paths are looked up at once and an unknown
    // one gives -1, which Build would use as an index. Their order matters too: the Dpad rule
    // reads them by position.
    LayoutBuilder& Derived(std::string path, ControlKind kind, std::string display, DeriveRule rule,
                           std::vector<std::string> sources) {
        Control(std::move(path), kind, std::move(display));
        if (kind == ControlKind::Button) Range(0.0f, 1.0f);
        // Taken after Control has appended, because growing the vector would invalidate an earlier
        // reference.
        auto& c = _layout.controls.back();
        c.rule = rule;
        for (auto& s : sources) c.sources.push_back(_layout.FindControl(s));
        return *this;
    }
    LayoutBuilder& Range(float min, float max) {
        _layout.controls.back().minValue = min;
        _layout.controls.back().maxValue = max;
        return *this;
    }
    // Goes by path because the control to change need not be the last. The path must exist, as the
    // index is not checked.
    LayoutBuilder& Unbounded(std::string_view path) {
        auto& c = _layout.controls[_layout.FindControl(path)];
        // The lower limit is the negated max: numeric_limits<float>::min() is the smallest
        // positive normal float, not the most negative value.
        c.minValue = -std::numeric_limits<float>::max();
        c.maxValue = std::numeric_limits<float>::max();
        return *this;
    }
    LayoutBuilder& Accumulating() {
        _layout.controls.back().accumulates = true;
        return *this;
    }
    LayoutBuilder& Accumulating(std::string_view path) {
        _layout.controls[_layout.FindControl(path)].accumulates = true;
        return *this;
    }
    // A stick: the vector itself and its four directions and two axes.
    LayoutBuilder& Stick(const std::string& path, const std::string& display) {
        // The vector comes first so the derived controls can find it. "leftStick" gives seven
        // controls: itself, then /up, /down, /left and /right from 0 to 1, then /x and /y from -1
        // to 1.
        Control(path, ControlKind::Vector2, display).Range(-1.0f, 1.0f);
        Derived(path + "/up", ControlKind::Button, display + " Up", DeriveRule::Up, {path});
        Derived(path + "/down", ControlKind::Button, display + " Down", DeriveRule::Down, {path});
        Derived(path + "/left", ControlKind::Button, display + " Left", DeriveRule::Left, {path});
        Derived(path + "/right", ControlKind::Button, display + " Right", DeriveRule::Right, {path});
        Derived(path + "/x", ControlKind::Axis, display + " X", DeriveRule::X, {path}).Range(-1.0f, 1.0f);
        Derived(path + "/y", ControlKind::Axis, display + " Y", DeriveRule::Y, {path}).Range(-1.0f, 1.0f);
        return *this;
    }
    // A d-pad: four buttons of their own and the vector they make.
    LayoutBuilder& Dpad(const std::string& path, const std::string& display) {
        // The reverse of a stick: here the buttons hold the state and the vector is derived, so
        // the buttons must be added first.
        Button(path + "/up", display + " Up");
        Button(path + "/down", display + " Down");
        Button(path + "/left", display + " Left");
        Button(path + "/right", display + " Right");
        // The source order up, down, left, right is what DeviceLayout users index as 0 to 3 when
        // deriving or writing the vector.
        return Derived(path, ControlKind::Vector2, display, DeriveRule::Dpad,
                       {path + "/up", path + "/down", path + "/left", path + "/right"})
            .Range(-1.0f, 1.0f);
    }
    LayoutBuilder& Pointer() {
        Control("position", ControlKind::Vector2, "Position");
        // Accumulating, so several moves within one frame add up instead of the last one replacing
        // the others.
        Control("delta", ControlKind::Vector2, "Delta").Accumulating();
        return *this;
    }
    LayoutBuilder& Abstract() {
        _layout.isAbstract = true;
        return *this;
    }

    // Moves the layout out, so a builder can be built only once.
    std::unique_ptr<DeviceLayout> Build() {
        auto layout = std::make_unique<DeviceLayout>(std::move(_layout));
        // Each control gets a list, empty if nothing follows it, so devices can index dependents
        // without a check.
        layout->dependents.assign(layout->controls.size(), {});
        for (size_t i = 0; i < layout->controls.size(); ++i) {
            // Inverts the source links: "shift" lists leftShift and rightShift as sources, so both
            // of them get "shift" as a dependent.
            for (int s : layout->controls[i].sources) layout->dependents[s].push_back(static_cast<int>(i));
        }
        return layout;
    }

private:
    DeviceLayout _layout;
};

// The either-side modifiers come last because they look up their left and right keys. With the Max
// rule, "ctrl" stays pressed until both Control keys are up.
std::unique_ptr<DeviceLayout> KeyboardLayout() {
    LayoutBuilder b("Keyboard");
    // Paths are the lower-case letters and labels the upper-case ones: path "a" is shown as "A".
    for (char c = 'a'; c <= 'z'; ++c) b.Button(std::string(1, c), std::string(1, char(std::toupper(c))));
    for (char c = '0'; c <= '9'; ++c) b.Button(std::string(1, c), std::string(1, c));
    for (int i = 1; i <= 12; ++i) b.Button("f" + std::to_string(i), "F" + std::to_string(i));
    for (int i = 0; i <= 9; ++i) b.Button("numpad" + std::to_string(i), "Numpad " + std::to_string(i));
    b.Button("space", "Space")
        .Button("enter", "Enter", {}, {"Submit"})
        .Button("numpadEnter", "Numpad Enter", {}, {"Submit"})
        .Button("escape", "Escape", "Esc", {"Cancel"})
        .Button("tab", "Tab")
        .Button("backspace", "Backspace")
        .Button("capsLock", "Caps Lock")
        .Button("leftShift", "Left Shift")
        .Button("rightShift", "Right Shift")
        .Button("leftCtrl", "Left Control", "Left Ctrl")
        .Button("rightCtrl", "Right Control", "Right Ctrl")
        .Button("leftAlt", "Left Alt")
        .Button("rightAlt", "Right Alt")
        .Button("leftMeta", "Left System")
        .Button("rightMeta", "Right System")
        .Button("upArrow", "Up Arrow", "Up")
        .Button("downArrow", "Down Arrow", "Down")
        .Button("leftArrow", "Left Arrow", "Left")
        .Button("rightArrow", "Right Arrow", "Right")
        .Button("insert", "Insert")
        .Button("delete", "Delete", "Del")
        .Button("home", "Home")
        .Button("end", "End")
        .Button("pageUp", "Page Up", "PgUp")
        .Button("pageDown", "Page Down", "PgDn")
        .Button("minus", "-")
        .Button("equals", "=")
        .Button("leftBracket", "[")
        .Button("rightBracket", "]")
        .Button("backslash", "\\")
        .Button("semicolon", ";")
        .Button("quote", "'")
        .Button("backquote", "`")
        .Button("comma", ",")
        .Button("period", ".")
        .Button("slash", "/")
        .Derived("shift", ControlKind::Button, "Shift", DeriveRule::Max, {"leftShift", "rightShift"})
        .Derived("ctrl", ControlKind::Button, "Control", DeriveRule::Max, {"leftCtrl", "rightCtrl"})
        .Derived("alt", ControlKind::Button, "Alt", DeriveRule::Max, {"leftAlt", "rightAlt"});
    return b.Build();
}

// The "press" control copies the left button, so a binding written for a general pointer's press
// also works with a mouse.
std::unique_ptr<DeviceLayout> MouseLayout() {
    LayoutBuilder b("Mouse", "Pointer");
    // After Stick the last control is "scroll/y", so the two calls that follow name "scroll" by
    // path. Unbounded must come after Stick, which sets the range to -1 to 1.
    b.Pointer()
        .Button("leftButton", "Left Button", "LMB")
        .Button("rightButton", "Right Button", "RMB")
        .Button("middleButton", "Middle Button", "MMB")
        .Button("forwardButton", "Forward")
        .Button("backButton", "Back")
        .Derived("press", ControlKind::Button, "Press", DeriveRule::Copy, {"leftButton"})
        .Stick("scroll", "Scroll Wheel")
        .Accumulating("scroll")
        .Unbounded("scroll");  // wheel ticks, several a frame on a fast spin
    return b.Build();
}

// Here "press" follows the tip alone; the eraser and barrel button do not trigger it.
std::unique_ptr<DeviceLayout> PenLayout() {
    LayoutBuilder b("Pen", "Pointer");
    b.Pointer()
        .Button("tip", "Tip")
        .Button("eraser", "Eraser")
        .Button("barrelButton", "Barrel Button")
        .Control("pressure", ControlKind::Axis, "Pressure")
        .Range(0.0f, 1.0f)
        .Derived("press", ControlKind::Button, "Press", DeriveRule::Copy, {"tip"});
    return b.Build();
}

// Gives the paths touch0 to touch9, in addition to primaryTouch.
constexpr int kTouchCount = 10;

// Adds four controls under the prefix. Accumulating has no path and so applies to the delta just
// added; a control inserted between them would take the flag instead.
void AddTouch(LayoutBuilder& b, const std::string& prefix, const std::string& display) {
    b.Control(prefix + "/position", ControlKind::Vector2, display + " Position")
        .Control(prefix + "/delta", ControlKind::Vector2, display + " Delta")
        .Accumulating()
        .Button(prefix + "/press", display + " Press")
        .Button(prefix + "/tap", display + " Tap");
}

// The primary touch goes first so that the pointer-level controls can copy it. Writing "position"
// therefore lands on "primaryTouch/position". No link ties primaryTouch to touch0 or any other
// numbered touch, so each has to be written separately.
std::unique_ptr<DeviceLayout> TouchscreenLayout() {
    LayoutBuilder b("Touchscreen", "Pointer");
    AddTouch(b, "primaryTouch", "Primary Touch");
    b.Derived("position", ControlKind::Vector2, "Position", DeriveRule::Copy, {"primaryTouch/position"})
        .Derived("delta", ControlKind::Vector2, "Delta", DeriveRule::Copy, {"primaryTouch/delta"})
        .Derived("press", ControlKind::Button, "Press", DeriveRule::Copy, {"primaryTouch/press"});
    for (int i = 0; i < kTouchCount; ++i) AddTouch(b, "touch" + std::to_string(i), "Touch #" + std::to_string(i));
    return b.Build();
}

// The triggers are buttons ranging from 0 to 1, so they can hold a partial pull. Pressing a stick
// in is a control of its own, such as "leftStickPress", and is not derived from the stick's
// vector.
std::unique_ptr<DeviceLayout> GamepadLayout() {
    LayoutBuilder b("Gamepad");
    // Positional names; the labels are the common ones printed on the south/east/west/north buttons.
    b.Button("buttonSouth", "A", {}, {"Submit"})
        .Button("buttonEast", "B", {}, {"Cancel"})
        .Button("buttonWest", "X")
        .Button("buttonNorth", "Y")
        .Button("leftShoulder", "Left Shoulder", "LB")
        .Button("rightShoulder", "Right Shoulder", "RB")
        .Button("leftTrigger", "Left Trigger", "LT")
        .Button("rightTrigger", "Right Trigger", "RT")
        .Button("leftStickPress", "Left Stick Press", "LS")
        .Button("rightStickPress", "Right Stick Press", "RS")
        .Button("start", "Start")
        .Button("select", "Select")
        .Dpad("dpad", "D-Pad")
        .Stick("leftStick", "Left Stick")
        .Stick("rightStick", "Right Stick");
    return b.Build();
}

std::unique_ptr<DeviceLayout> JoystickLayout() {
    LayoutBuilder b("Joystick");
    b.Button("trigger", "Trigger", {}, {"Submit"});
    // Numbering starts at 2 because the trigger takes the first place. Only button2 carries the
    // Cancel usage.
    for (int i = 2; i <= 16; ++i) {
        b.Button("button" + std::to_string(i), "Button " + std::to_string(i), {},
                 i == 2 ? std::vector<std::string>{"Cancel"} : std::vector<std::string>{});
    }
    // The range here belongs to "twist"; Stick and Dpad set their own.
    b.Stick("stick", "Stick").Control("twist", ControlKind::Axis, "Twist").Range(-1.0f, 1.0f).Dpad("hat", "Hat");
    return b.Build();
}

std::unique_ptr<DeviceLayout> XRControllerLayout() {
    // No platform source feeds it; it exists so bindings to it read cleanly and a virtual one can be driven.
    LayoutBuilder b("XRController");
    // Neither the position nor the rotation is given a range, unlike the buttons after them.
    b.Control("devicePosition", ControlKind::Vector3, "Device Position")
        .Control("deviceRotation", ControlKind::Quaternion, "Device Rotation")
        .Button("trigger", "Trigger")
        .Button("grip", "Grip")
        .Button("primaryButton", "Primary Button", {}, {"Submit"})
        .Button("secondaryButton", "Secondary Button", {}, {"Cancel"});
    return b.Build();
}

// Gives the name the pointer layouts refer to as their base. Nothing is inherited from it: mouse,
// pen and touchscreen each add their own position, delta and press. In this one "press" is a plain
// button, not a copy.
std::unique_ptr<DeviceLayout> PointerLayout() {
    LayoutBuilder b("Pointer");
    b.Pointer().Button("press", "Press").Abstract();
    return b.Build();
}

// Layouts are held by unique_ptr so their addresses stay fixed while the vector grows; `all` lists
// the same objects, in the same order, as plain pointers for callers.
struct Registry {
    std::vector<std::unique_ptr<DeviceLayout>> owned;
    std::vector<const DeviceLayout*> all;
    Registry() {
        owned.push_back(PointerLayout());
        owned.push_back(KeyboardLayout());
        owned.push_back(MouseLayout());
        owned.push_back(PenLayout());
        owned.push_back(TouchscreenLayout());
        owned.push_back(GamepadLayout());
        owned.push_back(JoystickLayout());
        owned.push_back(XRControllerLayout());
        for (auto& l : owned) all.push_back(l.get());
    }
};

// Built on the first call, which C++ makes thread-safe for a local static, and constant
// afterwards. Devices can therefore keep layout pointers while the program runs.
const Registry& TheRegistry() {
    static const Registry registry;
    return registry;
}

}  // namespace

// Returns null for an unknown name. Abstract layouts such as "Pointer" are found too, so a caller
// that needs a concrete device has to check isAbstract.
const DeviceLayout* FindLayout(std::string_view name) {
    for (auto* layout : TheRegistry().all) {
        if (EqualsIgnoreCase(layout->name, name)) return layout;
    }
    return nullptr;
}

const std::vector<const DeviceLayout*>& AllLayouts() { return TheRegistry().all; }

}  // namespace engine
