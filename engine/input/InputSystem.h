#pragma once
// Devices, the queue of control changes, and the update that turns those changes into action phases.
//
// The loop, once per frame before anything else runs:
//     for each SDL event: input.ProcessEvent(event);
//     script.Apply(frameIndex, input);   // when replaying
//     input.Update();                    // applies the changes in order and raises the action callbacks
// Changes are applied one by one in the order they arrived, so a press and a release within one frame still
// deliver started, performed and canceled.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/input/InputDevice.h"

namespace engine {

class InputAction;

class InputSystem {
public:
    /// Starts with a keyboard and a mouse; gamepads, joysticks and touchscreens arrive with their events.
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The input system of this run: the last one constructed and still alive.
    static InputSystem* Current();

    /// Feeds one platform event. Keys, mouse, wheel, touch fingers, game controllers (hot-plugged; opened
    /// here when SDL's game-controller subsystem is up), plain joysticks and window size changes.
    void ProcessEvent(const SDL_Event& event);
    /// Applies queued changes and raises phase callbacks. The engine calls it once at the start of a frame.
    void Update();
    /// Number of updates run so far; "this frame" for WasPressedThisFrame means the latest one.
    uint64_t updateIndex() const { return _updateIndex; }

    /// Writes a control of the virtual device of the path's layout (one per layout, made on first use, apart
    /// from platform devices so a real gamepad and an on-screen stick do not overwrite each other). The path
    /// names one layout ("<Gamepad>/leftStick"); wildcards write every control they match. Takes effect at
    /// the next Update. Fails on a bad path, an abstract or unknown layout, no such control, or a value of
    /// the wrong kind (a float for buttons and axes).
    Status SetControlValue(std::string_view path, float value);
    Status SetControlValue(std::string_view path, Vector2 value);
    Status SetControlValue(std::string_view path, Vector3 value);
    Status SetControlValue(std::string_view path, Quaternion value);

    const std::vector<std::unique_ptr<InputDevice>>& devices() const { return _devices; }
    InputDevice* FindDevice(int id) const;
    /// The first device of that layout (or of a layout derived from it), or null.
    InputDevice* FindDeviceOfLayout(std::string_view layout) const;
    /// Adds a device; `isVirtual` devices are the ones SetControlValue writes.
    InputDevice& AddDevice(const DeviceLayout& layout, std::string name, bool isVirtual = false);
    /// Removes a device at the next Update, after returning its controls to rest (so actions cancel).
    void RemoveDevice(int id);
    /// Queues a write of one control of a device, applied at the next Update.
    void QueueWrite(int deviceId, int control, glm::vec4 value, bool accumulate = false);

    /// Whether the player is on a touchscreen now, so hints point at the on-screen controls instead of naming
    /// keys. Starts as the platform layer sets it; a finger's press turns it on, a key, a mouse button or a
    /// gamepad button turns it off.
    bool touchInUse() const { return _touchInUse; }
    void SetTouchInUse(bool touch) { _touchInUse = touch; }
    /// Phones and tablets (SDL's Android and iOS builds), whose player holds no keyboard.
    static bool PlatformIsTouchFirst();

    /// Decides whether a press of a mouse's left button at a position (pixels, origin bottom-left) belongs to
    /// the UI; the UI installs one so that a press on an on-screen control is that control's alone. A claimed
    /// press and its release reach no action, and while it is held actions read the button as released; the
    /// device itself shows it held, so the UI follows the drag. Null (the default) claims nothing.
    using PressClaimer = std::function<bool(Vector2 positionPixels)>;
    void SetPressClaimer(PressClaimer claimer) { _pressClaimer = std::move(claimer); }

    /// Window size in pixels; positions are reported with the origin at the bottom-left of the window
    /// (y flipped from SDL's) once the height is known. Window resize events update it.
    void SetScreenSize(int widthPixels, int heightPixels);

private:
    friend class InputAction;
    struct Write {
        int device;
        int control;  // -1: remove the device
        glm::vec4 value;
        bool accumulate;
    };
    struct Finger {
        int slot;
        uint32_t downMilliseconds;
        Vector2 downNormalised;
        Vector2 lastPixels;
    };
    struct PadState {
        int device;
        SDL_GameController* controller = nullptr;
        SDL_Joystick* joystick = nullptr;
        float axes[8] = {};
    };

    void Register(InputAction* action);
    void Unregister(InputAction* action);
    void ResolveAll();
    void Apply(const Write& write);
    bool ClaimsWrite(InputDevice& device, const Write& write);
    void Dispatch(const InputDevice& device, const std::vector<int>& changed);
    Status WriteVirtual(std::string_view path, glm::vec4 value, ValueKind kind);
    InputDevice& VirtualDevice(const DeviceLayout& layout);

    void OnKey(const SDL_KeyboardEvent& key);
    void OnMouse(const SDL_Event& event);
    void OnFinger(const SDL_TouchFingerEvent& finger, uint32_t type);
    void OnController(const SDL_Event& event);
    void OnJoystick(const SDL_Event& event);
    PadState& Pad(int32_t instance, bool isGamepad);
    void WriteNamed(int device, std::string_view control, glm::vec4 value, bool accumulate = false);
    void WriteStick(PadState& pad, int xAxis, int yAxis, std::string_view control);
    Vector2 ToPixels(float x, float y) const;
    void ClosePad(int32_t instance);

    /// A path written through SetControlValue, parsed and matched once.
    struct VirtualTarget {
        std::string path;
        ValueKind kind;
        const DeviceLayout* layout;
        std::vector<int> controls;
    };

    std::vector<std::unique_ptr<InputDevice>> _devices;
    std::vector<Write> _queue;
    std::vector<VirtualTarget> _virtualTargets;
    std::vector<int> _changed;  // room for the controls one write changes
    std::vector<int> _stale;
    std::vector<InputAction*> _actions;  // enabled, in the order they were enabled; null while removed
    int _dispatching = 0;
    uint64_t _updateIndex = 0;
    int _nextDeviceId = 1;
    int _keyboard = 0, _mouse = 0, _touchscreen = 0;
    int _screenWidth = 0, _screenHeight = 0;
    std::map<int64_t, Finger> _fingers;
    int64_t _primaryFinger = 0;
    bool _hasPrimary = false;
    std::map<int32_t, PadState> _gamepads;
    std::map<int32_t, PadState> _joysticks;
    bool _touchInUse = false;
    PressClaimer _pressClaimer;
    InputSystem* _previous = nullptr;
};

}  // namespace engine
