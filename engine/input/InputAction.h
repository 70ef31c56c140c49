#pragma once
// One action of an action map: its bindings, its phase, its value and the callbacks of its phases.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputValue.h"

namespace engine {

class InputActionMap;
class InputDevice;
class InputSystem;

/// Value: one value, from the most actuated bound control; started when first actuated, performed on every
/// change, canceled when back at rest. Button: started and performed on press, canceled on release.
/// PassThrough: performed on every change of any bound control, without choosing between them.
enum class InputActionType { Value, Button, PassThrough };

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

/// Options of InputAction::GetBindingDisplayString.
enum class DisplayStringOptions { None = 0, DontUseShortDisplayNames = 1 };

class InputAction {
public:
    /// What a phase callback receives. Valid during the callback only.
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        InputValue value;
        const InputDevice* device = nullptr;  ///< the device of the control that caused it; null on disable
        int control = -1;

        template <typename T>
        T ReadValue() const { return value.As<T>(); }
        bool ReadValueAsButton() const { return value.As<bool>(); }
        bool started() const { return phase == InputActionPhase::Started; }
        bool performed() const { return phase == InputActionPhase::Performed; }
        bool canceled() const { return phase == InputActionPhase::Canceled; }
        /// The control in binding form, "<Gamepad>/buttonWest"; empty when no control caused it.
        std::string controlPath() const;
    };
    using PhaseEvent = Event<const CallbackContext&>;

    /// Press point of buttons and of IsPressed; a pressed button releases below 75 % of it.
    static constexpr float PressPoint = 0.5f;
    static constexpr float ReleasePoint = PressPoint * 0.75f;

    InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                std::string expectedControlType, bool initialStateCheck);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    PhaseEvent started;
    PhaseEvent performed;
    PhaseEvent canceled;

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionType type() const { return _type; }
    const std::string& expectedControlType() const { return _expectedControlType; }
    bool initialStateCheck() const { return _initialStateCheck; }
    InputActionMap& actionMap() const { return *_map; }
    /// This action's bindings in map order, composites followed by their parts.
    std::vector<const InputBinding*> bindings() const;

    /// Enables the action in the current input system (InputSystem::Current()). With the initial-state check,
    /// controls already actuated are taken up by the next update.
    void Enable();
    /// Disables it; an action in progress is canceled at once.
    void Disable();
    bool enabled() const { return _enabled; }
    InputActionPhase phase() const { return _enabled ? _phase : InputActionPhase::Disabled; }

    /// The current value: (0, 0) for a Vector2 action that nothing actuates.
    template <typename T>
    T ReadValue() const { return _value.As<T>(); }
    /// The value is at or beyond the press point (for a Button: pressed and not yet released).
    bool IsPressed() const;
    /// Pressed, released or performed during the latest update of the input system.
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;
    /// Controls the action reads now, after resolving its bindings against the devices.
    int BoundControlCount() const { return static_cast<int>(_resolved.size()); }

    /// Every binding of the action (restricted to `group` when given), "W/A/S/D | Up/Down/Left/Right | Stick".
    std::string GetBindingDisplayString(DisplayStringOptions options = DisplayStringOptions::None,
                                        std::string_view group = {}) const;

private:
    friend class InputSystem;
    friend class InputActionMap;
    friend class InputActionAsset;
    friend class InputDescriptionReader;

    struct Resolved {
        int binding;    // map index of the binding naming the control
        int composite;  // map index of its composite, or -1
        CompositePart part;
        InputDevice* device;
        int control;
    };
    // One binding's (or one composite's) contribution.
    struct Source {
        int composite = -1;
        int entry = -1;  // a resolved entry: the control itself, or a part of the composite
        InputValue value;
        float magnitude = 0;
    };

    void AddBindingIndex(int index) { _bindingIndices.push_back(index); }
    void Resolve();  // against the devices of _system
    void DetachFromSystem();
    bool Reads(const InputDevice& device, int control) const;
    void OnControlChanged(const InputDevice& device, int control);
    void RunInitialStateCheck();
    void CollectSources(std::vector<Source>& out) const;
    Source EvaluateComposite(int composite) const;
    int PickDriving(const std::vector<Source>& sources) const;
    void UpdateButton(const std::vector<Source>& sources, int trigger);
    void UpdateValue(const std::vector<Source>& sources, int trigger);
    void UpdatePassThrough(const Source& source);
    void Raise(InputActionPhase phase, const Source& source);
    void TrackPress(float magnitude);
    uint64_t CurrentUpdate() const;

    InputActionMap* _map;
    std::string _name;
    std::string _id;
    InputActionType _type;
    std::string _expectedControlType;
    bool _initialStateCheck;
    std::vector<int> _bindingIndices;

    bool _enabled = false;
    InputSystem* _system = nullptr;
    bool _pendingInitialCheck = false;
    InputActionPhase _phase = InputActionPhase::Waiting;
    std::vector<Resolved> _resolved;
    InputValue _value;
    int _drivingComposite = -1;
    int _drivingEntry = -1;
    bool _pressed = false;
    uint64_t _pressedUpdate = 0, _releasedUpdate = 0, _performedUpdate = 0;
    std::vector<Source> _sources;  // room for CollectSources, kept from one change to the next
};

}  // namespace engine
