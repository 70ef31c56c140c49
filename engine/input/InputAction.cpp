/*
 * Turns an action on and off and works out which device controls its bindings read. Enabling
 * registers the action with the current input system and resolves its bindings into entries, each
 * pairing a device with a control index; disabling cancels what is in progress before clearing
 * that state. The per-frame queries hold no flags: they compare the update index stamped at the
 * event with the system's latest one.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"

namespace engine {

std::string InputAction::CallbackContext::controlPath() const {
    if (!device || control < 0) return {};
    return "<" + device->layout().name + ">/" + device->layout().controls[control].path;
}

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                         std::string expectedControlType, bool initialStateCheck)
    : _map(&map),
      _name(std::move(name)),
      _id(std::move(id)),
      _type(type),
      _expectedControlType(std::move(expectedControlType)),
      _initialStateCheck(initialStateCheck) {}

InputAction::~InputAction() {
    // Destroyed with its map set: no callbacks, only leave the system that still points here.
    if (_system) _system->Unregister(this);
}

std::vector<const InputBinding*> InputAction::bindings() const {
    std::vector<const InputBinding*> out;
    for (int i : _bindingIndices) out.push_back(&_map->bindings()[i]);
    return out;
}

void InputAction::Enable() {
    if (_enabled) return;
    // Set even when no system exists, so a later Enable returns at the top; to pick up a system
    // created afterwards, call Disable first.
    _enabled = true;
    _phase = InputActionPhase::Waiting;
    _pendingInitialCheck = _initialStateCheck;
    _system = InputSystem::Current();
    if (!_system) {
        Log::Warning("input: action \"{}/{}\" enabled with no input system; it reads nothing", _map->name(), _name);
        return;
    }
    _system->Register(this);
    Resolve();
}

void InputAction::Disable() {
    if (!_enabled) return;
    bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    if (inProgress) {
        // Only the numbers are zeroed; the kind stays, so canceled callbacks read a zero of the
        // type they had been getting.
        _value.raw = glm::vec4(0);
        // Raised while the action is still enabled: a callback calling Enable changes nothing, and
        // one calling Disable finds the phase already Canceled and raises no second cancel.
        Raise(InputActionPhase::Canceled, Source{});
    }
    _enabled = false;
    _phase = InputActionPhase::Waiting;
    _pendingInitialCheck = false;
    _pressed = false;
    _value = {};
    _drivingComposite = _drivingEntry = -1;
    _resolved.clear();
    if (_system) _system->Unregister(this);
    _system = nullptr;
}

// Unlike Disable, raises no canceled, does not unregister and leaves the action enabled. The
// entries go because they hold raw device pointers.
void InputAction::DetachFromSystem() {
    _system = nullptr;
    _resolved.clear();
}

namespace {

bool Compatible(ControlKind kind, const std::string& expected) {
    if (expected.empty()) return true;
    if (expected == "Vector2" || expected == "Stick" || expected == "Dpad") return kind == ControlKind::Vector2;
    if (expected == "Vector3") return kind == ControlKind::Vector3;
    if (expected == "Quaternion") return kind == ControlKind::Quaternion;
    if (expected == "Button" || expected == "Axis" || expected == "Analog") {
        return kind == ControlKind::Button || kind == ControlKind::Axis;
    }
    // A type name not listed above restricts nothing, the same as an empty one.
    return true;
}

}  // namespace

void InputAction::Resolve() {
    _resolved.clear();
    // An index into the list just cleared, so it cannot be kept; _drivingComposite is a map index
    // and stays meaningful.
    _drivingEntry = -1;
    if (!_system) return;
    const InputActionAsset& asset = _map->asset();
    for (int bi : _bindingIndices) {
        const InputBinding& binding = _map->bindings()[bi];
        const BindingInfo& info = _map->bindingInfo(bi);
        // A composite has no control path of its own; its parts bring it in through
        // compositeIndex.
        if (binding.isComposite) continue;
        // Each part is tested on its own fields, so its groups decide, not those of its composite.
        if (asset.bindingMask() && !binding.Matches(*asset.bindingMask())) continue;
        for (auto& device : _system->devices()) {
            if (asset.devices() &&
                std::find(asset.devices()->begin(), asset.devices()->end(), device.get()) == asset.devices()->end())
                continue;
            const DeviceLayout& layout = device->layout();
            if (!info.path.MatchesLayout(layout)) continue;
            for (size_t c = 0; c < layout.controls.size(); ++c) {
                const ControlLayout& control = layout.controls[c];
                if (!info.path.MatchesControl(control)) continue;
                // A composite's part reads its control as an amount; only whole bindings obey the expected type.
                if (!binding.isPartOfComposite && !Compatible(control.kind, _expectedControlType)) continue;
                // A wildcard path adds one entry for each control it matches, on each matching
                // device.
                _resolved.push_back({bi, info.compositeIndex, info.part, device.get(), static_cast<int>(c)});
            }
        }
    }
}

bool InputAction::Reads(const InputDevice& device, int control) const {
    for (auto& r : _resolved) {
        if (r.device == &device && r.control == control) return true;
    }
    return false;
}

bool InputAction::IsPressed() const { return _enabled && _pressed; }

bool InputAction::WasPressedThisFrame() const {
    // Index 0 stands for "has not happened"; without that test, a system whose index is still 0
    // would match.
    return _system && _pressedUpdate != 0 && _pressedUpdate == _system->updateIndex();
}
bool InputAction::WasReleasedThisFrame() const {
    return _system && _releasedUpdate != 0 && _releasedUpdate == _system->updateIndex();
}
bool InputAction::WasPerformedThisFrame() const {
    return _system && _performedUpdate != 0 && _performedUpdate == _system->updateIndex();
}

uint64_t InputAction::CurrentUpdate() const { return _system ? _system->updateIndex() : 0; }

}  // namespace engine
