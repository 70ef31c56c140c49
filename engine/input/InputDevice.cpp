/*
 * Holds one value per control and keeps derived controls in step with the primary ones they
 * follow. A write to a derived control is turned into a write to its sources; the primary value is
 * stored there, and the change then spreads back through the layout's dependents, each changed
 * index being reported. Claims sit beside the values and affect only what actions read. For
 * accumulating controls the order matters: BeginFrame, then the frame's writes, then
 * StaleAccumulators.
 */
#include "engine/input/InputDevice.h"

#include <algorithm>

namespace engine {

// Keeps a pointer to the layout, which must outlive the device. A control's index in the layout is
// also its index in the value, fresh and claimed lists.
InputDevice::InputDevice(int id, const DeviceLayout& layout, std::string name, bool isVirtual)
    : _id(id), _layout(&layout), _name(std::move(name)), _isVirtual(isVirtual) {
    for (auto& c : layout.controls) _values.push_back(DefaultValue(c.kind));
    _freshThisFrame.assign(layout.controls.size(), false);
    _claimed.assign(layout.controls.size(), false);
    for (size_t i = 0; i < layout.controls.size(); ++i)
        if (layout.controls[i].accumulates) _accumulators.push_back(static_cast<int>(i));
}

InputValue InputDevice::ReadValue(int control) const {
    return {_values[control], KindOf(_layout->controls[control].kind)};
}

InputValue InputDevice::ReadActionValue(int control) const {
    ControlKind kind = _layout->controls[control].kind;
    return {_claimed[control] ? DefaultValue(kind) : _values[control], KindOf(kind)};
}

// Walks down to dependents but not up to sources: claiming a stick claims its directions, while
// claiming one direction leaves the stick readable. Stored values are untouched, so ReadValue
// still sees them.
void InputDevice::SetClaimed(int control, bool claimed) {
    _claimed[control] = claimed;
    for (int d : _layout->dependents[control]) SetClaimed(d, claimed);
}

void InputDevice::Write(int control, glm::vec4 value, bool accumulate, std::vector<int>& changed) {
    const ControlLayout& c = _layout->controls[control];
    auto source = [&](int i) { return c.sources[i]; };
    switch (c.rule) {
        case DeriveRule::None: {
            glm::vec4 v = value;
            if (c.accumulates) {
                // The first write after BeginFrame replaces last frame's total and later ones add
                // to it: with 5 left over, writes of 3 and then 2 give 3 and then 5.
                if (accumulate && !_freshThisFrame[control]) v += _values[control];
                _freshThisFrame[control] = false;
            }
            SetPrimary(control, v, changed);
            return;
        }
        case DeriveRule::Max:
        // Only the first source receives the write, so writing "shift" on a keyboard sets
        // "leftShift".
        case DeriveRule::Copy: Write(source(0), value, accumulate, changed); return;
        case DeriveRule::Dpad:
            // Splits the vector over four buttons: (-1, 0) sets left to 1 and the rest to 0. The
            // vector is recomputed after each button that changes, so `changed` can list it more
            // than once.
            Write(source(0), glm::vec4(std::max(value.y, 0.0f), 0, 0, 0), false, changed);
            Write(source(1), glm::vec4(std::max(-value.y, 0.0f), 0, 0, 0), false, changed);
            Write(source(2), glm::vec4(std::max(-value.x, 0.0f), 0, 0, 0), false, changed);
            Write(source(3), glm::vec4(std::max(value.x, 0.0f), 0, 0, 0), false, changed);
            return;
        default: break;
    }
    // A direction or axis of a stick: change that component of the stick.
    glm::vec4 stick = _values[source(0)];
    // Only one component is replaced: writing 0.8 to "down" with the stick at (0.5, 0) gives (0.5,
    // -0.8).
    switch (c.rule) {
        case DeriveRule::Up: stick.y = value.x; break;
        case DeriveRule::Down: stick.y = -value.x; break;
        case DeriveRule::Left: stick.x = -value.x; break;
        case DeriveRule::Right: stick.x = value.x; break;
        case DeriveRule::X: stick.x = value.x; break;
        case DeriveRule::Y: stick.y = value.x; break;
        default: break;
    }
    // The vector already contains the stick's current components, so accumulating would count them
    // twice.
    Write(source(0), stick, false, changed);
}

void InputDevice::SetPrimary(int control, glm::vec4 value, std::vector<int>& changed) {
    if (_values[control] == value) return;
    _values[control] = value;
    changed.push_back(control);
    for (int d : _layout->dependents[control]) Recompute(d, changed);
}

// Stops where the result is unchanged: pressing the right Shift while the left is held keeps
// "shift" at 1, so it is not reported again.
void InputDevice::Recompute(int control, std::vector<int>& changed) {
    glm::vec4 v = Derive(_layout->controls[control]);
    if (_values[control] == v) return;
    _values[control] = v;
    changed.push_back(control);
    for (int d : _layout->dependents[control]) Recompute(d, changed);
}

glm::vec4 InputDevice::Derive(const ControlLayout& c) const {
    auto s = [&](int i) { return _values[c.sources[i]]; };
    switch (c.rule) {
        case DeriveRule::Max: {
            float m = 0;
            for (int src : c.sources) m = std::max(m, _values[src].x);
            return glm::vec4(m, 0, 0, 0);
        }
        case DeriveRule::Copy: return s(0);
        // Sources come in the order up, down, left, right. Opposite buttons held together cancel
        // to 0.
        case DeriveRule::Dpad: return glm::vec4(s(3).x - s(2).x, s(0).x - s(1).x, 0, 0);
        case DeriveRule::Up: return glm::vec4(std::max(s(0).y, 0.0f), 0, 0, 0);
        case DeriveRule::Down: return glm::vec4(std::max(-s(0).y, 0.0f), 0, 0, 0);
        case DeriveRule::Left: return glm::vec4(std::max(-s(0).x, 0.0f), 0, 0, 0);
        case DeriveRule::Right: return glm::vec4(std::max(s(0).x, 0.0f), 0, 0, 0);
        case DeriveRule::X: return glm::vec4(s(0).x, 0, 0, 0);
        case DeriveRule::Y: return glm::vec4(s(0).y, 0, 0, 0);
        case DeriveRule::None: break;
    }
    return glm::vec4(0);
}

// Only accumulating controls are ever marked, so both walk those alone (a keyboard has a hundred keys and a
// pointer delta or two).
void InputDevice::BeginFrame() {
    for (int i : _accumulators) _freshThisFrame[static_cast<size_t>(i)] = true;
}

void InputDevice::StaleAccumulators(std::vector<int>& out) const {
    for (int i : _accumulators) {
        if (_freshThisFrame[static_cast<size_t>(i)] && _values[static_cast<size_t>(i)] != glm::vec4(0)) out.push_back(i);
    }
}

void InputDevice::ActuatedPrimaries(std::vector<int>& out) const {
    for (size_t i = 0; i < _values.size(); ++i) {
        const auto& c = _layout->controls[i];
        // Derived controls are left out because writing their sources back to rest brings them
        // along.
        if (c.rule == DeriveRule::None && _values[i] != DefaultValue(c.kind)) out.push_back(static_cast<int>(i));
    }
}

}  // namespace engine
