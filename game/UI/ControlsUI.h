#pragma once
// A key hint: the text on the same object shows every binding of one action ("Shift | A Button | LMB"),
// written once when it starts.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace DefaultNamespace::Environment {

class ControlsUI : public engine::Component {
    ENGINE_COMPONENT(ControlsUI)
public:
    void Start() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    /// An action of the game's input map, "Map/Action" ("Player/Draw") or a name alone.
    std::string _action;
    engine::Text* _text = nullptr;
};

}  // namespace DefaultNamespace::Environment
