/*
 * Polls the current input system and switches two object lists on and off in opposition, calling
 * SetActive only at the start and when the answer changes.
 */
#include "engine/ui/TouchSwitch.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
bool TouchInUse() {
    InputSystem* input = InputSystem::Current();
    return input && input->touchInUse();
}
}  // namespace

void TouchSwitch::Start() { Show(TouchInUse()); }

void TouchSwitch::Update() {
    bool touch = TouchInUse();
    if (static_cast<int>(touch) != _shown) Show(touch);
}

void TouchSwitch::Show(bool touch) {
    _shown = touch ? 1 : 0;
    for (auto& object : _shownOnTouch)
        if (object) object->SetActive(touch);
    // Runs second, so an object in both lists ends up inactive on touch and active otherwise.
    for (auto& object : _shownOtherwise)
        if (object) object->SetActive(!touch);
}

void TouchSwitch::Describe(FieldVisitor& v) {
    v.Field("_shownOnTouch", _shownOnTouch);
    v.Field("_shownOtherwise", _shownOtherwise);
}

}  // namespace engine
