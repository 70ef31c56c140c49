#pragma once
// An on-screen button: 1 to its control while a pointer holds it, 0 on release.
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class OnScreenButton final : public OnScreenControl, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(OnScreenButton)
public:
    /// Public so another widget may pass its pointer on (a finger sliding onto this button).
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    bool isPressed() const { return _pressed; }

    void Describe(FieldVisitor& v) override { DescribeControl(v); }

private:
    bool _pressed = false;
};

}  // namespace engine
