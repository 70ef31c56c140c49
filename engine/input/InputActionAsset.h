#pragma once
// The map set read from a JSON description: action maps, their actions and bindings, and control schemes.
//
// Description format: {"version": 1, "name": ..., "maps": [{"name", "id", "actions": [{"name", "type",
// "id", "expectedControlType", "processors", "interactions", "initialStateCheck"}], "bindings": [{"name",
// "id", "path", "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite"}]}],
// "controlSchemes": [{"name", "bindingGroup", "devices": [{"devicePath", "isOptional", "isOR"}]}]}.
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputActionMap.h"

namespace engine {

class InputDevice;

/// Thrown where a description that cannot be read must stop construction; the message names the fault.
class InputDescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Thrown by look-ups asked to fail when nothing is found; the message names what was looked for.
class InputNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputActionAsset {
public:
    /// Reads a description. Fails with "<sourceName>: <where>: <fault>" on malformed JSON, a missing member,
    /// an unknown action type, composite or control, a binding naming no action, or a repeated id.
    static Result<std::unique_ptr<InputActionAsset>> FromJson(std::string_view json,
                                                              std::string_view sourceName = "input actions");
    InputActionAsset() = default;
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return _name; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return _maps; }
    std::span<const InputControlScheme> controlSchemes() const { return _schemes; }

    /// A map by name (case-insensitive) or id; null, or InputNotFoundError when `throwIfNotFound`.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    /// An action by name, "Map/Action", or id; null, or InputNotFoundError when `throwIfNotFound`.
    InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const;
    /// Index of the scheme of that name in controlSchemes(), or -1.
    int FindControlSchemeIndex(std::string_view name) const;
    /// Map index of the first binding matching `mask`, its action in `action`; -1 and null when none.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;
    bool Contains(const InputAction* action) const;
    /// Every action, map by map.
    std::vector<InputAction*> Actions() const;
    /// Every binding, map by map.
    std::vector<const InputBinding*> Bindings() const;

    void Enable();
    void Disable();

    /// Only bindings matching the mask take effect; none set means all do.
    const std::optional<InputBinding>& bindingMask() const { return _bindingMask; }
    void SetBindingMask(std::optional<InputBinding> mask);
    /// Only controls of these devices take effect; none set means every device's do.
    const std::optional<std::vector<InputDevice*>>& devices() const { return _devices; }
    void SetDevices(std::optional<std::vector<InputDevice*>> devices);

private:
    friend class InputDescriptionReader;
    void ResolveEnabledActions();

    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _schemes;
    std::optional<InputBinding> _bindingMask;
    std::optional<std::vector<InputDevice*>> _devices;
};

}  // namespace engine
