// The platform side of the input system: SDL events become control writes.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Scancodes name a key's physical place, so a control stays on the same key whatever keyboard
// language is set. Null means the key has no control, and OnKey then drops the event.
const char* KeyControl(SDL_Scancode code) {
    static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    static const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    static const char* fkeys[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    static const char* pad[] = {"numpad1", "numpad2", "numpad3", "numpad4", "numpad5",
                                "numpad6", "numpad7", "numpad8", "numpad9", "numpad0"};
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return letters[code - SDL_SCANCODE_A];
    // SDL numbers the digit row 1 to 9 and then 0, so the range runs from 1 up to 0 and the table
    // ends in "0": SDL_SCANCODE_0 - SDL_SCANCODE_1 is 9. The keypad range below has the same
    // order.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return digits[code - SDL_SCANCODE_1];
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return fkeys[code - SDL_SCANCODE_F1];
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0) return pad[code - SDL_SCANCODE_KP_1];
    switch (code) {
        case SDL_SCANCODE_SPACE: return "space";
        case SDL_SCANCODE_RETURN: return "enter";
        case SDL_SCANCODE_KP_ENTER: return "numpadEnter";
        case SDL_SCANCODE_ESCAPE: return "escape";
        case SDL_SCANCODE_TAB: return "tab";
        case SDL_SCANCODE_BACKSPACE: return "backspace";
        case SDL_SCANCODE_CAPSLOCK: return "capsLock";
        case SDL_SCANCODE_LSHIFT: return "leftShift";
        case SDL_SCANCODE_RSHIFT: return "rightShift";
        case SDL_SCANCODE_LCTRL: return "leftCtrl";
        case SDL_SCANCODE_RCTRL: return "rightCtrl";
        case SDL_SCANCODE_LALT: return "leftAlt";
        case SDL_SCANCODE_RALT: return "rightAlt";
        case SDL_SCANCODE_LGUI: return "leftMeta";
        case SDL_SCANCODE_RGUI: return "rightMeta";
        case SDL_SCANCODE_UP: return "upArrow";
        case SDL_SCANCODE_DOWN: return "downArrow";
        case SDL_SCANCODE_LEFT: return "leftArrow";
        case SDL_SCANCODE_RIGHT: return "rightArrow";
        case SDL_SCANCODE_INSERT: return "insert";
        case SDL_SCANCODE_DELETE: return "delete";
        case SDL_SCANCODE_HOME: return "home";
        case SDL_SCANCODE_END: return "end";
        case SDL_SCANCODE_PAGEUP: return "pageUp";
        case SDL_SCANCODE_PAGEDOWN: return "pageDown";
        case SDL_SCANCODE_MINUS: return "minus";
        case SDL_SCANCODE_EQUALS: return "equals";
        case SDL_SCANCODE_LEFTBRACKET: return "leftBracket";
        case SDL_SCANCODE_RIGHTBRACKET: return "rightBracket";
        case SDL_SCANCODE_BACKSLASH: return "backslash";
        case SDL_SCANCODE_SEMICOLON: return "semicolon";
        case SDL_SCANCODE_APOSTROPHE: return "quote";
        case SDL_SCANCODE_GRAVE: return "backquote";
        case SDL_SCANCODE_COMMA: return "comma";
        case SDL_SCANCODE_PERIOD: return "period";
        case SDL_SCANCODE_SLASH: return "slash";
        default: return nullptr;
    }
}

const char* MouseButtonControl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return "leftButton";
        case SDL_BUTTON_RIGHT: return "rightButton";
        case SDL_BUTTON_MIDDLE: return "middleButton";
        case SDL_BUTTON_X1: return "backButton";
        case SDL_BUTTON_X2: return "forwardButton";
        default: return nullptr;
    }
}

// Pixels per point of a window. The mouse and window sizes count points, the renderer and the touch controls
// pixels; they differ on a high-density screen (a phone's browser, a Retina display). 1 without a renderer.
Vector2 PixelsPerPoint(uint32_t windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    int points[2] = {0, 0}, pixels[2] = {0, 0};
    // A window that is gone gives a null renderer, so this one test covers both cases.
    if (!renderer || SDL_GetRendererOutputSize(renderer, &pixels[0], &pixels[1]) != 0) return Vector2(1.0f);
    SDL_GetWindowSize(window, &points[0], &points[1]);
    // A zero size in points would divide by zero, and one in pixels would scale positions to
    // nothing.
    if (points[0] <= 0 || points[1] <= 0 || pixels[0] <= 0 || pixels[1] <= 0) return Vector2(1.0f);
    // A window of 800 by 600 points drawn at 1600 by 1200 pixels gives (2, 2).
    return Vector2(float(pixels[0]) / float(points[0]), float(pixels[1]) / float(points[1]));
}

constexpr uint32_t kTapMilliseconds = 200;
// A share of the width sideways and of the height up and down: on a screen of 1000 by 2000 pixels,
// 20 pixels across but 40 along the height.
constexpr float kTapSlopNormalised = 0.02f;  // of the screen's size
// Slots 0 to 9 become the control prefixes "touch0/" to "touch9/".
constexpr int kTouchSlots = 10;

}  // namespace

bool InputSystem::PlatformIsTouchFirst() {
    // A browser build reports a platform name of its own, so this is false there even on a phone.
    std::string_view platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS";
}

// The first switch updates the touch flag at once, while the second passes the event to a handler.
// Control values do not change here: the handlers queue writes, and the next Update applies them
// in order.
void InputSystem::ProcessEvent(const SDL_Event& event) {
    // The hands the player uses now: hints follow the last real press.
    switch (event.type) {
        case SDL_KEYDOWN: _touchInUse = false; break;
        // SDL also makes mouse presses out of touches. Such a press leaves the flag as it was; one
        // from a real mouse clears it.
        case SDL_MOUSEBUTTONDOWN: _touchInUse &= event.button.which == SDL_TOUCH_MOUSEID; break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_JOYBUTTONDOWN: _touchInUse = false; break;
        // The reverse case: a finger press that SDL made from the mouse must not turn the flag on.
        case SDL_FINGERDOWN: _touchInUse |= event.tfinger.touchId != SDL_MOUSE_TOUCHID; break;
        default: break;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: OnKey(event.key); break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: OnMouse(event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: OnFinger(event.tfinger, event.type); break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: OnController(event); break;
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYHATMOTION: OnJoystick(event); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Vector2 scale = PixelsPerPoint(event.window.windowID);
                // Rounded, because points times a float ratio can land just under the whole pixel
                // count, and truncation would then lose a pixel.
                SetScreenSize(static_cast<int>(std::lround(float(event.window.data1) * scale.x)),
                              static_cast<int>(std::lround(float(event.window.data2) * scale.y)));
            }
            break;
        default: break;
    }
}

// An unknown device or control is dropped silently, so callers need not check. The name is
// resolved to an index now, but the device is looked up again by id when Update applies the write.
void InputSystem::WriteNamed(int device, std::string_view control, glm::vec4 value, bool accumulate) {
    InputDevice* d = FindDevice(device);
    if (!d) return;
    int index = d->FindControl(control);
    if (index >= 0) QueueWrite(device, index, value, accumulate);
}

// Expects pixels, so callers scale points first. With a height of 600, SDL's y of 590 near the
// bottom becomes 10. While the height is unknown y stays top-down.
Vector2 InputSystem::ToPixels(float x, float y) const {
    return _screenHeight > 0 ? Vector2(x, static_cast<float>(_screenHeight) - y) : Vector2(x, y);
}

void InputSystem::OnKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;  // held keys repeat; the control is already pressed
    const char* control = KeyControl(key.keysym.scancode);
    if (control) WriteNamed(_keyboard, control, glm::vec4(key.state == SDL_PRESSED ? 1.0f : 0.0f, 0, 0, 0));
}

void InputSystem::OnMouse(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // the touchscreen reports these itself
            Vector2 scale = PixelsPerPoint(event.motion.windowID);
            Vector2 p = ToPixels(float(event.motion.x) * scale.x, float(event.motion.y) * scale.y);
            // Uses the same condition as ToPixels, so the delta and the position agree on which
            // way is up.
            float flip = _screenHeight > 0 ? -1.0f : 1.0f;
            // Queued ahead of any later press, so when Update applies that press and asks the
            // press claimer, the device already holds this position.
            WriteNamed(_mouse, "position", glm::vec4(p, 0, 0));
            // Accumulates: at scale 1, motions of 3 and 4 in one frame read as a delta of 7.
            WriteNamed(_mouse, "delta",
                       glm::vec4(float(event.motion.xrel) * scale.x, flip * float(event.motion.yrel) * scale.y, 0, 0),
                       true);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The same touch also arrives as finger events, so writing it here would press the
            // mouse button as well.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const char* control = MouseButtonControl(event.button.button);
            if (control) WriteNamed(_mouse, control, glm::vec4(event.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0, 0, 0, 0));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With the flipped direction SDL reports the amounts negated; the sign turns them back
            // so that scrolling reads the same either way.
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            WriteNamed(_mouse, "scroll", glm::vec4(sign * event.wheel.preciseX, sign * event.wheel.preciseY, 0, 0),
                       true);
            break;
        }
        default: break;
    }
}

void InputSystem::OnFinger(const SDL_TouchFingerEvent& finger, uint32_t type) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // touches made up from the mouse
    // Looked up by id, since a virtual touchscreen of the same layout may exist and must stay
    // separate. The id starts at 0, which no device has because ids begin at 1, so the first touch
    // creates the device.
    if (!FindDevice(_touchscreen)) _touchscreen = AddDevice(*FindLayout("Touchscreen"), "Touchscreen").id();
    // With the size unknown, a factor of 1 leaves the coordinates normalised.
    float w = _screenWidth > 0 ? float(_screenWidth) : 1.0f;
    float h = _screenHeight > 0 ? float(_screenHeight) : 1.0f;
    // Normalised touch coordinates run top-down; pixels run bottom-up like the mouse's.
    Vector2 pixels(finger.x * w, _screenHeight > 0 ? (1.0f - finger.y) * h : finger.y);
    // A movement has no origin, so its y is negated, not taken from 1: a dy of 0.1 on a height of
    // 1000 gives -100.
    Vector2 delta(finger.dx * w, _screenHeight > 0 ? -finger.dy * h : finger.dy);
    auto it = _fingers.find(finger.fingerId);
    if (type == SDL_FINGERDOWN) {
        // A repeated press of a tracked finger is ignored, so its slot and its starting time and
        // place stand.
        if (it != _fingers.end()) return;
        // Takes the lowest free slot. With fingers in slots 0 and 1, lifting the first frees 0 for
        // the next finger while the other stays in 1, so a held finger never changes controls.
        int slot = 0;
        while (slot < kTouchSlots) {
            bool taken = false;
            for (auto& [id, f] : _fingers) taken |= f.slot == slot;
            if (!taken) break;
            ++slot;
        }
        // The finger is not recorded either, so its later motion and release end at the lookup
        // check below.
        if (slot == kTouchSlots) return;  // more fingers than touch controls
        it = _fingers.emplace(finger.fingerId, Finger{slot, finger.timestamp, {finger.x, finger.y}, pixels}).first;
        // The primary is the finger that lands while there is none. When it lifts, one already
        // down is not promoted: if A is primary, B lands and A lifts, B keeps driving just
        // "touch1/", and the next finger to land becomes primary.
        if (!_hasPrimary) {
            _hasPrimary = true;
            _primaryFinger = finger.fingerId;
        }
    }
    if (it == _fingers.end()) return;
    // Taken before the release clears _hasPrimary, so the primary's last writes still reach
    // "primaryTouch/".
    bool primary = _hasPrimary && _primaryFinger == finger.fingerId;
    std::string prefix = "touch" + std::to_string(it->second.slot) + "/";
    // Writes the finger's own slot and, for the primary, its copy under "primaryTouch/", so the
    // two stay in step.
    auto writeBoth = [&](const std::string& control, glm::vec4 value, bool accumulate) {
        WriteNamed(_touchscreen, prefix + control, value, accumulate);
        if (primary) WriteNamed(_touchscreen, "primaryTouch/" + control, value, accumulate);
    };
    // Comes before the press so that an action hearing of the press finds the position already up
    // to date. A release updates it too.
    writeBoth("position", glm::vec4(pixels, 0, 0), false);
    if (type == SDL_FINGERMOTION) writeBoth("delta", glm::vec4(delta, 0, 0), true);
    if (type == SDL_FINGERDOWN) writeBoth("press", glm::vec4(1, 0, 0, 0), false);
    if (type == SDL_FINGERUP) {
        writeBoth("press", glm::vec4(0), false);
        // A short touch that stayed put is a tap: pressed and released at once, so Button actions see both.
        Vector2 moved = Vector2(finger.x, finger.y) - it->second.downNormalised;
        // Down at 1000 and up at 1180 is 180 ms and can be a tap; up at 1250 cannot. The unsigned
        // difference stays right when the millisecond counter wraps. Distance is measured between
        // the two end points, so a finger that strayed and came back still counts.
        if (finger.timestamp - it->second.downMilliseconds <= kTapMilliseconds &&
            std::sqrt(moved.x * moved.x + moved.y * moved.y) <= kTapSlopNormalised) {
            // Both writes stay in the queue and Update applies them one by one, so the release
            // does not hide the press.
            writeBoth("tap", glm::vec4(1, 0, 0, 0), false);
            writeBoth("tap", glm::vec4(0), false);
        }
        // Last, because the tap test reads the record through this iterator. Erasing it also frees
        // the slot.
        _fingers.erase(it);
        if (primary) _hasPrimary = false;
    }
}

}  // namespace engine
