// Game controllers and plain joysticks from SDL, with hot-plug.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Face buttons are named by their place on the pad rather than their label. A button without a
// control here, such as the guide button, gives null and the caller writes nothing.
const char* GamepadButtonControl(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "buttonSouth";
        case SDL_CONTROLLER_BUTTON_B: return "buttonEast";
        case SDL_CONTROLLER_BUTTON_X: return "buttonWest";
        case SDL_CONTROLLER_BUTTON_Y: return "buttonNorth";
        case SDL_CONTROLLER_BUTTON_BACK: return "select";
        case SDL_CONTROLLER_BUTTON_START: return "start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightStickPress";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpad/right";
        default: return nullptr;
    }
}

// The raw range is lopsided: 32767 gives exactly 1, but -32768 would land just below -1 without
// the clamp.
float AxisValue(int16_t raw) { return std::max(-1.0f, raw / 32767.0f); }

// Sticks rest a little off centre and rarely reach the rim: a radial dead zone from 0.125 to 0.925, rescaled
// to 0..1, keeps a resting stick at exactly zero (and a Value action quiet).
Vector2 DeadZone(Vector2 v) {
    constexpr float inner = 0.125f, outer = 0.925f;
    float m = std::sqrt(v.x * v.x + v.y * v.y);
    // This return also keeps `m` above zero for the division below.
    if (m < inner) return Vector2(0);
    // A length of 0.525 becomes (0.525 - 0.125) / 0.8 = 0.5, and anything from 0.925 up becomes 1.
    // Only the length is changed, so the direction stays; a corner reading of (1, 1) comes out at
    // about (0.707, 0.707).
    float scaled = (std::min(m, outer) - inner) / (outer - inner);
    return v * (scaled / m);
}

constexpr float kPress = 1.0f;

}  // namespace

// Finds the state for an SDL instance id, or makes it together with its device. The reference
// points into a map, so it stays good while other pads are added and ends when ClosePad erases the
// entry.
InputSystem::PadState& InputSystem::Pad(int32_t instance, bool isGamepad) {
    auto& pads = isGamepad ? _gamepads : _joysticks;
    auto it = pads.find(instance);
    if (it != pads.end()) return it->second;
    // Events from a pad we never saw arrive (no added event yet, or a test feeding events): adopt it.
    const char* layout = isGamepad ? "Gamepad" : "Joystick";
    int count = 0;
    // Virtual devices are left out, so an on-screen pad does not shift the numbering: the first
    // real one is "Gamepad", a second beside it "Gamepad2".
    for (auto& d : _devices) count += !d->isVirtual() && d->layout().name == layout;
    std::string name = count == 0 ? std::string(layout) : std::string(layout) + std::to_string(count + 1);
    PadState pad;
    pad.device = AddDevice(*FindLayout(layout), name).id();
    return pads.emplace(instance, pad).first->second;
}

// The SDL handle is closed at once, but the device stays until the next Update, which returns its
// controls to rest before dropping it. Pads adopted from events have a null handle and skip the
// close. An unknown id does nothing.
void InputSystem::ClosePad(int32_t instance) {
    if (auto it = _gamepads.find(instance); it != _gamepads.end()) {
        if (it->second.controller) SDL_GameControllerClose(it->second.controller);
        RemoveDevice(it->second.device);
        _gamepads.erase(it);
    }
    if (auto it = _joysticks.find(instance); it != _joysticks.end()) {
        if (it->second.joystick) SDL_JoystickClose(it->second.joystick);
        RemoveDevice(it->second.device);
        _joysticks.erase(it);
    }
}

void InputSystem::WriteStick(PadState& pad, int xAxis, int yAxis, std::string_view control) {
    // SDL's y grows downwards; a stick pushed up reads +y here.
    Vector2 v = DeadZone(Vector2(pad.axes[xAxis], -pad.axes[yAxis]));
    WriteNamed(pad.device, control, glm::vec4(v, 0, 0));
}

void InputSystem::OnController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here; everything else names the joystick instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                Log::Warning("input: game controller {} could not be opened: {}", event.cdevice.which,
                             SDL_GetError());
                return;
            }
            // Later events carry this instance id, not the device index, so the pad must be filed
            // under it.
            int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            PadState& pad = Pad(instance, true);
            // SDL counts each open of the same controller, so the earlier one is given back here
            // and the single close in ClosePad or the destructor balances the rest.
            if (pad.controller) SDL_GameControllerClose(pad.controller);  // opened twice: keep one handle
            pad.controller = controller;
            const char* name = SDL_GameControllerName(controller);
            Log::Info("input: game controller \"{}\" connected", name ? name : "?");
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* control = GamepadButtonControl(event.cbutton.button);
            // Looked up before the name is tested, so even a button without a control makes an
            // unknown pad appear.
            PadState& pad = Pad(event.cbutton.which, true);
            float v = event.type == SDL_CONTROLLERBUTTONDOWN ? kPress : 0.0f;
            if (control) WriteNamed(pad.device, control, glm::vec4(v, 0, 0, 0));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            PadState& pad = Pad(event.caxis.which, true);
            int axis = event.caxis.axis;
            // Keeps the index inside the pad's array of axes.
            if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
            pad.axes[axis] = AxisValue(event.caxis.value);
            if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
                WriteStick(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, "leftStick");
            } else if (axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY) {
                WriteStick(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, "rightStick");
            } else {
                const char* trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "leftTrigger" : "rightTrigger";
                // SDL triggers run from 0 to 32767 instead of both ways, so they get no dead zone,
                // just a floor at 0. A half-pulled trigger at 16384 reads about 0.5.
                WriteNamed(pad.device, trigger, glm::vec4(std::max(0.0f, pad.axes[axis]), 0, 0, 0));
            }
            break;
        }
        default: break;
    }
}

void InputSystem::OnJoystick(const SDL_Event& event) {
    // A game controller also reports as a joystick; only the controller's events count for it.
    auto isGamepad = [&](int32_t instance) {
        // The map knows controllers adopted from bare events, which SDL may not have open; the SDL
        // call knows those it has open, whether or not they are in the map.
        return _gamepads.count(instance) > 0 || SDL_GameControllerFromInstanceID(instance) != nullptr;
    };
    switch (event.type) {
        case SDL_JOYDEVICEADDED: {
            // In the added event `which` is a device index, as SDL_IsGameController and
            // SDL_JoystickOpen expect; the instance id is known only after opening.
            if (SDL_IsGameController(event.jdevice.which)) return;
            SDL_Joystick* joystick = SDL_JoystickOpen(event.jdevice.which);
            if (!joystick) {
                Log::Warning("input: joystick {} could not be opened: {}", event.jdevice.which, SDL_GetError());
                return;
            }
            PadState& pad = Pad(SDL_JoystickInstanceID(joystick), false);
            if (pad.joystick) SDL_JoystickClose(pad.joystick);
            pad.joystick = joystick;
            break;
        }
        case SDL_JOYDEVICEREMOVED:
            // A controller's removal is also reported as a joystick's. ClosePad looks in both
            // maps, so the check leaves controllers to their own event.
            if (_joysticks.count(event.jdevice.which)) ClosePad(event.jdevice.which);
            break;
        case SDL_JOYAXISMOTION: {
            if (isGamepad(event.jaxis.which)) return;
            PadState& pad = Pad(event.jaxis.which, false);
            int axis = event.jaxis.axis;
            // The pad keeps eight axis values; higher axis numbers are dropped before they can
            // index past the end.
            if (axis >= 8) return;
            pad.axes[axis] = AxisValue(event.jaxis.value);
            // Either of the first two axes rewrites the whole stick, while the twist axis goes out
            // without a dead zone.
            if (axis <= 1) WriteStick(pad, 0, 1, "stick");
            if (axis == 2) WriteNamed(pad.device, "twist", glm::vec4(pad.axes[2], 0, 0, 0));
            break;
        }
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            if (isGamepad(event.jbutton.which)) return;
            PadState& pad = Pad(event.jbutton.which, false);
            int button = event.jbutton.button;
            // SDL counts buttons from 0 and the control names from 1, with the first called the
            // trigger: button 0 is "trigger", button 1 is "button2". A number the layout has no
            // control for is dropped in WriteNamed.
            std::string control = button == 0 ? "trigger" : "button" + std::to_string(button + 1);
            WriteNamed(pad.device, control, glm::vec4(event.type == SDL_JOYBUTTONDOWN ? kPress : 0.0f, 0, 0, 0));
            break;
        }
        case SDL_JOYHATMOTION: {
            if (isGamepad(event.jhat.which) || event.jhat.hat != 0) return;
            PadState& pad = Pad(event.jhat.which, false);
            uint8_t h = event.jhat.value;
            // A diagonal sets two bits, so right and up together give (1, 1), and a centred hat
            // gives (0, 0). Up is already +1 here, so unlike the sticks it needs no flip.
            Vector2 v(((h & SDL_HAT_RIGHT) ? 1.0f : 0.0f) - ((h & SDL_HAT_LEFT) ? 1.0f : 0.0f),
                      ((h & SDL_HAT_UP) ? 1.0f : 0.0f) - ((h & SDL_HAT_DOWN) ? 1.0f : 0.0f));
            WriteNamed(pad.device, "hat", glm::vec4(v, 0, 0));
            break;
        }
        default: break;
    }
}

}  // namespace engine
