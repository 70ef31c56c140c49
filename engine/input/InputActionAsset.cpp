/*
 * Looks up maps, actions and bindings across the map set and applies the binding mask and device
 * list. Searches walk the maps in stored order and stop at the first hit. A new mask or device
 * list re-resolves the enabled actions at once; disabled ones read it when next enabled.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/input/InputLayout.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputActionAsset::~InputActionAsset() = default;

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (auto& map : _maps) {
        // Names ignore case, ids do not. An empty id is never compared, so looking up "" cannot
        // hit a map merely for lacking one.
        if (EqualsIgnoreCase(map->name(), nameOrId) || (!map->id().empty() && map->id() == nameOrId))
            return map.get();
    }
    if (throwIfNotFound) {
        throw InputNotFoundError("Cannot find action map '" + std::string(nameOrId) + "' in '" + _name + "'");
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    // "Player/Move" splits at the first slash into map "Player" and action "Move"; the map half
    // may also be an id. A missing map does not throw here, so the error below names the full
    // text.
    size_t slash = actionNameOrId.find('/');
    if (slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(actionNameOrId.substr(0, slash)))
            found = map->FindAction(actionNameOrId.substr(slash + 1));
    } else {
        // A bare name found in two maps gives the action of the earlier map.
        for (auto& map : _maps) {
            if ((found = map->FindAction(actionNameOrId))) break;
        }
    }
    if (!found && throwIfNotFound) {
        throw InputNotFoundError("Cannot find action '" + std::string(actionNameOrId) + "' in '" + _name + "'");
    }
    return found;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (size_t i = 0; i < _schemes.size(); ++i) {
        if (EqualsIgnoreCase(_schemes[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    for (auto& map : _maps) {
        const auto& bindings = map->bindings();
        for (size_t i = 0; i < bindings.size(); ++i) {
            if (!bindings[i].Matches(mask)) continue;
            // actionIndex is used unchecked, so each stored binding, composites included, needs a
            // valid one.
            action = map->actions()[map->bindingInfo(static_cast<int>(i)).actionIndex].get();
            return static_cast<int>(i);
        }
    }
    action = nullptr;
    return -1;
}

bool InputActionAsset::Contains(const InputAction* action) const {
    // Follows the action's back-references instead of searching, so the pointer must be null or to
    // a live action.
    return action && &action->actionMap().asset() == this;
}

std::vector<InputAction*> InputActionAsset::Actions() const {
    std::vector<InputAction*> out;
    for (auto& map : _maps) {
        for (auto& action : map->actions()) out.push_back(action.get());
    }
    return out;
}

std::vector<const InputBinding*> InputActionAsset::Bindings() const {
    std::vector<const InputBinding*> out;
    for (auto& map : _maps) {
        for (auto& binding : map->bindings()) out.push_back(&binding);
    }
    return out;
}

void InputActionAsset::Enable() {
    for (auto& map : _maps) map->Enable();
}

void InputActionAsset::Disable() {
    for (auto& map : _maps) map->Disable();
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
    _bindingMask = std::move(mask);
    ResolveEnabledActions();
}

void InputActionAsset::SetDevices(std::optional<std::vector<InputDevice*>> devices) {
    _devices = std::move(devices);
    ResolveEnabledActions();
}

void InputActionAsset::ResolveEnabledActions() {
    for (InputAction* action : Actions()) {
        // Resolve raises no callbacks and leaves phase and value as they are.
        if (action->enabled()) action->Resolve();
    }
}

}  // namespace engine
