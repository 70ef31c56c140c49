#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/ControlPath.h"
#include "engine/input/InputAction.h"

namespace engine {

namespace {
InputSystem* gCurrent = nullptr;
}

InputSystem::InputSystem() {
    // The newest system becomes the current one and remembers the one before it, which the
    // destructor puts back.
    _previous = gCurrent;
    gCurrent = this;
    _keyboard = AddDevice(*FindLayout("Keyboard"), "Keyboard").id();
    _mouse = AddDevice(*FindLayout("Mouse"), "Mouse").id();
}

InputSystem::~InputSystem() {
    for (auto* action : _actions) {
        if (action) action->DetachFromSystem();
    }
    for (auto& [instance, pad] : _gamepads) {
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    }
    for (auto& [instance, pad] : _joysticks) {
        if (pad.joystick) SDL_JoystickClose(pad.joystick);
    }
    if (gCurrent == this) gCurrent = _previous;
}

InputSystem* InputSystem::Current() { return gCurrent; }

// Ids start at 1 and are not reused, so 0 or the id of a removed device gives null.
InputDevice* InputSystem::FindDevice(int id) const {
    for (auto& d : _devices) {
        if (d->id() == id) return d.get();
    }
    return nullptr;
}

InputDevice* InputSystem::FindDeviceOfLayout(std::string_view layout) const {
    for (auto& d : _devices) {
        if (d->layout().IsA(layout)) return d.get();
    }
    return nullptr;
}

InputDevice& InputSystem::AddDevice(const DeviceLayout& layout, std::string name, bool isVirtual) {
    // Each device has its own allocation, so the returned reference survives growth of the list
    // and ends only with the device's removal.
    _devices.push_back(std::make_unique<InputDevice>(_nextDeviceId++, layout, std::move(name), isVirtual));
    InputDevice& device = *_devices.back();
    ResolveAll();
    return device;
}

// Control -1 marks a removal. Writes queued before it still reach the device; later ones find no
// device and are dropped.
void InputSystem::RemoveDevice(int id) { _queue.push_back({id, -1, {}, false}); }

void InputSystem::QueueWrite(int deviceId, int control, glm::vec4 value, bool accumulate) {
    _queue.push_back({deviceId, control, value, accumulate});
}

void InputSystem::SetScreenSize(int widthPixels, int heightPixels) {
    _screenWidth = widthPixels;
    _screenHeight = heightPixels;
}

void InputSystem::Register(InputAction* action) {
    // Registering twice keeps the first place in the list, so an action is not called twice for
    // one change.
    if (std::find(_actions.begin(), _actions.end(), action) == _actions.end()) _actions.push_back(action);
}

void InputSystem::Unregister(InputAction* action) {
    auto it = std::find(_actions.begin(), _actions.end(), action);
    if (it == _actions.end()) return;
    // While changes are being dispatched the list is walked by index; leave a hole and compact afterwards.
    if (_dispatching > 0) {
        *it = nullptr;
    } else {
        _actions.erase(it);
    }
}

void InputSystem::ResolveAll() {
    for (auto* action : _actions) {
        if (action) action->Resolve();
    }
}

void InputSystem::Update() {
    ++_updateIndex;
    ++_dispatching;
    // Accumulators (deltas, scroll) start the frame afresh.
    for (auto& d : _devices) d->BeginFrame();
    // Actions enabled since the last update with the initial-state check take up what is already held.
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i] && _actions[i]->_pendingInitialCheck) _actions[i]->RunInitialStateCheck();
    }
    // Changes in arrival order; callbacks may queue more, which this same update applies.
    for (size_t i = 0; i < _queue.size(); ++i) {
        Write write = _queue[i];
        Apply(write);
    }
    _queue.clear();
    // A delta or scroll that this frame did not move returns to rest.
    for (size_t i = 0; i < _devices.size(); ++i) {
        _stale.clear();
        _devices[i]->StaleAccumulators(_stale);
        for (size_t k = 0; k < _stale.size(); ++k) Apply({_devices[i]->id(), _stale[k], glm::vec4(0), false});
    }
    --_dispatching;
    if (_dispatching == 0) std::erase(_actions, nullptr);
}

void InputSystem::Apply(const Write& write) {
    InputDevice* device = FindDevice(write.device);
    if (!device) return;  // removed earlier in the queue
    // The kept room, taken for this write (a callback's own writes are queued, not applied in here).
    std::vector<int> changed = std::move(_changed);
    changed.clear();
    if (write.control >= 0) {
        bool claimed = ClaimsWrite(*device, write);
        device->Write(write.control, write.value, write.accumulate, changed);
        if (!claimed) Dispatch(*device, changed);
        _changed = std::move(changed);
        return;
    }
    // Removal: every control back to rest first, so actions it drove are canceled, then the device goes.
    std::vector<int> actuated;
    device->ActuatedPrimaries(actuated);
    for (int control : actuated) {
        changed.clear();
        device->Write(control, DefaultValue(device->layout().controls[control].kind), false, changed);
        Dispatch(*device, changed);
    }
    _changed = std::move(changed);
    std::erase_if(_devices, [&](auto& d) { return d->id() == write.device; });
    ResolveAll();
}

bool InputSystem::ClaimsWrite(InputDevice& device, const Write& write) {
    if (!device.layout().IsA("Mouse")) return false;
    int button = device.FindControl("leftButton");
    if (write.control != button) return false;
    bool pressed = write.value.x >= InputAction::PressPoint;
    if (device.IsClaimed(button)) {
        // The release of a claimed press is the UI's too; afterwards the button is the actions' again.
        if (!pressed) device.SetClaimed(button, false);
        return true;
    }
    bool alreadyDown = device.ReadValue(button).As<float>() >= InputAction::PressPoint;
    if (!pressed || alreadyDown || !_pressClaimer) return false;
    // SDL reports a motion to where the button goes down before the press, so the position is the press's.
    Vector2 at = device.ReadValue(device.FindControl("position")).As<Vector2>();
    if (!_pressClaimer(at)) return false;
    device.SetClaimed(button, true);
    return true;
}

void InputSystem::Dispatch(const InputDevice& device, const std::vector<int>& changed) {
    // One write can change several controls (a stick and its directions); each action hears of it once.
    size_t count = _actions.size();  // actions enabled by a callback wait for the next change
    for (size_t i = 0; i < count && i < _actions.size(); ++i) {
        InputAction* action = _actions[i];
        if (!action) continue;
        for (int control : changed) {
            if (action->Reads(device, control)) {
                // The action is given the first changed control it reads; the others are skipped
                // for it.
                action->OnControlChanged(device, control);
                break;
            }
        }
    }
}

InputDevice& InputSystem::VirtualDevice(const DeviceLayout& layout) {
    for (auto& d : _devices) {
        // Layouts are compared by address, so a layout must be one shared object, as FindLayout's
        // result is used here.
        if (d->isVirtual() && &d->layout() == &layout) return *d;
    }
    return AddDevice(layout, "Virtual" + layout.name, true);
}

Status InputSystem::WriteVirtual(std::string_view text, glm::vec4 value, ValueKind kind) {
    // On-screen sticks and replays write the same few paths every frame: each is parsed once.
    for (const VirtualTarget& target : _virtualTargets) {
        if (target.kind != kind || target.path != text) continue;
        InputDevice& device = VirtualDevice(*target.layout);
        for (int i : target.controls) QueueWrite(device.id(), i, value, false);
        return {};
    }
    auto path = ControlPath::Parse(text);
    if (!path) return Error{path.ErrorMessage()};
    if (path->layout().empty() || !path->HasControl()) {
        return Error{"control path \"" + std::string(text) + "\": must name one device layout and a control"};
    }
    const DeviceLayout* layout = FindLayout(path->layout());
    if (!layout || layout->isAbstract) {
        return Error{"control path \"" + std::string(text) + "\": no device can be of layout \"" +
                     path->layout() + "\""};
    }
    std::vector<int> matches;
    for (size_t i = 0; i < layout->controls.size(); ++i) {
        if (path->MatchesControl(layout->controls[i])) matches.push_back(static_cast<int>(i));
    }
    if (matches.empty()) return Error{"control path \"" + std::string(text) + "\": no such control"};
    for (int i : matches) {
        if (KindOf(layout->controls[i].kind) != kind) {
            return Error{"control path \"" + std::string(text) + "\": \"" + layout->controls[i].path +
                         "\" takes another kind of value"};
        }
    }
    InputDevice& device = VirtualDevice(*layout);
    for (int i : matches) QueueWrite(device.id(), i, value, false);
    _virtualTargets.push_back({std::string(text), kind, layout, std::move(matches)});
    return {};
}

Status InputSystem::SetControlValue(std::string_view path, float value) {
    return WriteVirtual(path, glm::vec4(value, 0, 0, 0), ValueKind::Float);
}
Status InputSystem::SetControlValue(std::string_view path, Vector2 value) {
    return WriteVirtual(path, glm::vec4(value, 0, 0), ValueKind::Vector2);
}
Status InputSystem::SetControlValue(std::string_view path, Vector3 value) {
    return WriteVirtual(path, glm::vec4(value, 0), ValueKind::Vector3);
}
Status InputSystem::SetControlValue(std::string_view path, Quaternion value) {
    // Components go by name, so they are stored as x, y, z, w whatever order the quaternion type
    // uses inside.
    return WriteVirtual(path, glm::vec4(value.x, value.y, value.z, value.w), ValueKind::Quaternion);
}

}  // namespace engine
