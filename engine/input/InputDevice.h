#pragma once
// One device instance (a keyboard, a gamepad, a virtual gamepad written by on-screen widgets): a layout and the
// current value of each of its controls.
#include <string>
#include <vector>

#include "engine/input/InputLayout.h"
#include "engine/input/InputValue.h"

namespace engine {

class InputDevice {
public:
    InputDevice(int id, const DeviceLayout& layout, std::string name, bool isVirtual);

    /// Unique within its input system, never reused.
    int id() const { return _id; }
    const DeviceLayout& layout() const { return *_layout; }
    const std::string& name() const { return _name; }
    /// Written by on-screen widgets and replay scripts rather than by a platform device.
    bool isVirtual() const { return _isVirtual; }

    InputValue ReadValue(int control) const;
    /// What actions read: the value, or the control's rest value while the UI has claimed it.
    InputValue ReadActionValue(int control) const;
    /// A control (and the controls derived from it) taken by the UI: actions read it at rest until released.
    void SetClaimed(int control, bool claimed);
    bool IsClaimed(int control) const { return _claimed[control]; }
    /// Index of the control with this path inside the device ("leftStick/up"), or -1.
    int FindControl(std::string_view path) const { return _layout->FindControl(path); }

    /// Sets a control; a derived control passes the write on to what it follows. Every control whose value
    /// changed (the written one and those derived from it) is appended to `changed`. An accumulating control
    /// adds `value` to what this frame has brought so far when `accumulate` is set.
    void Write(int control, glm::vec4 value, bool accumulate, std::vector<int>& changed);
    /// Marks accumulating controls so the next write of this frame starts from zero.
    void BeginFrame();
    /// Accumulating controls that no write touched this frame and are not at rest.
    void StaleAccumulators(std::vector<int>& out) const;
    /// Every control of its own (not derived) that is not at rest.
    void ActuatedPrimaries(std::vector<int>& out) const;

private:
    void SetPrimary(int control, glm::vec4 value, std::vector<int>& changed);
    void Recompute(int control, std::vector<int>& changed);
    glm::vec4 Derive(const ControlLayout& c) const;

    int _id;
    const DeviceLayout* _layout;
    std::string _name;
    bool _isVirtual;
    std::vector<glm::vec4> _values;
    std::vector<bool> _freshThisFrame;
    std::vector<bool> _claimed;
    std::vector<int> _accumulators;  // the accumulating controls, in layout order
};

}  // namespace engine
