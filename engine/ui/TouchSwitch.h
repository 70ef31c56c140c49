#pragma once
// Shows one set of objects while the player is on a touchscreen and another while on keys, mouse or a
// gamepad (InputSystem::touchInUse), switching as the player's hands change: key hints on a desktop,
// captions beside the on-screen buttons on a phone.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

class TouchSwitch final : public Component {
    ENGINE_COMPONENT(TouchSwitch)
public:
    void Start() override;
    void Update() override;
    void Describe(FieldVisitor& v) override;

    std::vector<Ref<GameObject>>& shownOnTouch() { return _shownOnTouch; }
    std::vector<Ref<GameObject>>& shownOtherwise() { return _shownOtherwise; }

private:
    void Show(bool touch);

    std::vector<Ref<GameObject>> _shownOnTouch;
    std::vector<Ref<GameObject>> _shownOtherwise;
    int _shown = -1;  // -1 before the first switch, then 0 keys or 1 touch
};

}  // namespace engine
