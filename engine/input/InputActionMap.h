#pragma once
// A named set of actions and their bindings ("Player", "UI").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

namespace engine {

class InputActionAsset;

class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name, std::string id);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionAsset& asset() const { return *_asset; }
    /// Actions in stored order.
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }
    /// Bindings in stored order.
    const std::vector<InputBinding>& bindings() const { return _bindings; }
    const BindingInfo& bindingInfo(int index) const { return _info[index]; }

    /// The action with this name (case-insensitive) or id, or null.
    InputAction* FindAction(std::string_view nameOrId) const;
    void Enable();
    void Disable();
    /// Whether any of its actions is enabled.
    bool enabled() const;

private:
    friend class InputActionAsset;
    friend class InputDescriptionReader;

    InputActionAsset* _asset;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;
    std::vector<BindingInfo> _info;
};

}  // namespace engine
