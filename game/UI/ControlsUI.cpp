#include "game/UI/ControlsUI.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Controllers/Actions.h"

namespace DefaultNamespace::Environment {

namespace {

/// The input map's description, read once: a key hint names an action of the map as designed, not of the
/// live instance, so it needs neither the game scope nor enabled actions. Never freed: an asset's destructor
/// talks to the input system, which may be gone by the time statics die.
const engine::InputActionAsset* DescribedActions() {
    static const engine::InputActionAsset* asset = []() -> const engine::InputActionAsset* {
        auto read = engine::InputActionAsset::FromJson(Actions::Description, "Actions");
        if (!read) {
            engine::Log::Error("ControlsUI: {}", read.ErrorMessage());
            return nullptr;
        }
        return read.Value().release();
    }();
    return asset;
}

}  // namespace

void ControlsUI::Start() {
    _text = GetComponent<engine::Text>();
    const engine::InputActionAsset* actions = DescribedActions();
    const engine::InputAction* action = actions ? actions->FindAction(_action) : nullptr;
    if (!action || !_text) {
        engine::Log::Error("ControlsUI on '{}': {}", gameObject().name(),
                           !_text ? std::string("no Text on the object") : "no action '" + _action + "' in the input map");
        return;
    }
    _text->SetText(action->GetBindingDisplayString());
}

void ControlsUI::Describe(engine::FieldVisitor& v) { v.Field("_action", _action); }

}  // namespace DefaultNamespace::Environment
