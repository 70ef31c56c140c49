/*
 * Finds actions by name or id and passes enabling and disabling on to each of them, keeping no
 * state of its own: the map counts as enabled once a single action is.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/InputLayout.h"

namespace engine {

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name, std::string id)
    : _asset(&asset), _name(std::move(name)), _id(std::move(id)) {}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    for (auto& action : _actions) {
        // Ids are case-sensitive, and an empty one is never compared.
        if (EqualsIgnoreCase(action->name(), nameOrId) || (!action->id().empty() && action->id() == nameOrId))
            return action.get();
    }
    return nullptr;
}

void InputActionMap::Enable() {
    for (auto& action : _actions) action->Enable();
}

void InputActionMap::Disable() {
    for (auto& action : _actions) action->Disable();
}

bool InputActionMap::enabled() const {
    for (auto& action : _actions) {
        if (action->enabled()) return true;
    }
    return false;
}

}  // namespace engine
