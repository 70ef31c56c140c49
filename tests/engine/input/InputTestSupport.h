/*
 * Supplies what the input tests share: builders for raw SDL events, and a recorder that turns
 * action callbacks into plain strings. The events go to the input system directly and not through
 * SDL's queue. Every builder starts from a zeroed event and fills in a few fields, so those left
 * out, such as window ids, stay zero. The recorder collects until it is emptied, which lets a test
 * compare the callbacks of one frame with an exact list.
 */
#pragma once
// SDL events built by hand (no window, no SDL_Init) and a spy that records action phases.
#include <SDL.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/input/InputAction.h"

namespace inputtest {

// A repeat is a key-down event that differs from a real press only in its repeat field.
inline SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    return e;
}

inline SDL_Event MouseButton(uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The position is absolute and dx, dy are the movement since the last event. As in SDL, y grows
// downwards.
inline SDL_Event MouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

inline SDL_Event PadButton(int32_t instance, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = instance;
    e.cbutton.button = static_cast<uint8_t>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// SDL axis values run from -32768 to 32767, and for a stick's y axis negative means up.
inline SDL_Event PadAxis(int32_t instance, SDL_GameControllerAxis axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = instance;
    e.caxis.axis = static_cast<uint8_t>(axis);
    e.caxis.value = value;
    return e;
}

// For a removal, SDL puts the instance id in this field, so it must be the same number the pad's
// other events carried.
inline SDL_Event PadRemoved(int32_t instance) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = instance;
    return e;
}

inline SDL_Event JoyAxis(int32_t instance, uint8_t axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = instance;
    e.jaxis.axis = axis;
    e.jaxis.value = value;
    return e;
}

// The type is SDL_FINGERDOWN, SDL_FINGERUP or another finger event. Positions are fractions of the
// surface from 0 to 1, measured from the top left, not pixels.
inline SDL_Event Finger(uint32_t type, int64_t finger, float x, float y, uint32_t milliseconds) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.timestamp = milliseconds;
    return e;
}

inline const char* PhaseName(engine::InputActionPhase phase) {
    switch (phase) {
        case engine::InputActionPhase::Started: return "started";
        case engine::InputActionPhase::Performed: return "performed";
        case engine::InputActionPhase::Canceled: return "canceled";
        default: return "other";
    }
}

/// Records "Action phase" for each callback of the actions it watches.
class PhaseSpy {
public:
    // The callbacks keep a pointer to this spy, so it must stay at the same address for as long as
    // the action may call them.
    void Watch(engine::InputAction& action) {
        auto record = [this](const engine::InputAction::CallbackContext& c) {
            events.push_back(c.action->name() + " " + PhaseName(c.phase));
            paths.push_back(c.controlPath());
        };
        action.started.Add(record);
        action.performed.Add(record);
        action.canceled.Add(record);
    }
    std::vector<std::string> Take() {
        // A moved-from vector may hold anything, so it is cleared explicitly before the next
        // recording.
        auto out = std::move(events);
        events.clear();
        paths.clear();
        return out;
    }
    std::vector<std::string> events;
    // Filled in step with events: the same index gives the control behind that phase.
    std::vector<std::string> paths;
};

}  // namespace inputtest
