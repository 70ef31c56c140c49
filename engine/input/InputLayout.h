#pragma once
// Static descriptions of the device kinds the input system knows: their controls, display names, usages, and
// how derived controls (stick directions, the d-pad vector, "shift") follow the controls they come from.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a control reads as. Buttons and axes are one float; the rest are vectors or a rotation.
enum class ControlKind { Button, Axis, Vector2, Vector3, Quaternion };

/// How a derived control takes its value from its sources.
enum class DeriveRule {
    None,   ///< a control of its own
    Max,    ///< the largest of its button sources ("shift" from both shift keys)
    Copy,   ///< the same value as its one source (a touchscreen's "position" is its primary touch's)
    Dpad,   ///< a vector from four buttons, sources in the order up, down, left, right
    Up,     ///< the positive y of its vector source, as a button
    Down,   ///< the negative y, as a positive button value
    Left,   ///< the negative x, as a positive button value
    Right,  ///< the positive x
    X,      ///< x of its vector source, as an axis
    Y,      ///< y of its vector source, as an axis
};

struct ControlLayout {
    std::string path;  ///< inside its device, segments joined by "/": "leftStick/up"
    ControlKind kind = ControlKind::Button;
    std::string displayName;       ///< "Left Button"
    std::string shortDisplayName;  ///< "LMB"; empty means the display name
    std::vector<std::string> usages;  ///< "Submit", "Cancel"
    DeriveRule rule = DeriveRule::None;
    std::vector<int> sources;  ///< indices of the controls a derived control follows
    /// Deltas and scroll: the events of one frame add up, and the value drops to zero in a frame with none.
    bool accumulates = false;
    /// What each component can read: buttons 0 to 1, sticks and axes -1 to 1. Pointer positions and deltas,
    /// wheel ticks and tracked poses have no bound. Replayed input is clamped to it.
    float minValue = -std::numeric_limits<float>::max();
    float maxValue = std::numeric_limits<float>::max();
};

struct DeviceLayout {
    std::string name;      ///< "Keyboard"
    std::string baseName;  ///< "Pointer" for mice, pens and touchscreens; empty otherwise
    bool isAbstract = false;  ///< "Pointer": bindings may name it, devices are never of it
    std::vector<ControlLayout> controls;
    std::vector<std::vector<int>> dependents;  ///< per control, the derived controls that follow it

    /// Index of the control with this path (case-insensitive), or -1.
    int FindControl(std::string_view path) const;
    /// Whether a binding naming `layoutName` reaches devices of this layout.
    bool IsA(std::string_view layoutName) const;
};

/// The layout of that name (case-insensitive), or null.
const DeviceLayout* FindLayout(std::string_view name);
/// Every known layout, abstract ones included.
const std::vector<const DeviceLayout*>& AllLayouts();

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
