#pragma once
// An on-screen stick: the knob follows the pointer from where it was pressed, at most the movement range
// away, and the control gets the offset over the range (a Vector2 of length up to 1). Releasing recentres
// the knob and writes (0, 0).
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class OnScreenStick final : public OnScreenControl,
                            public IPointerDownHandler,
                            public IDragHandler,
                            public IPointerUpHandler {
    ENGINE_COMPONENT(OnScreenStick)
public:
    /// Canvas units the knob may travel from its start.
    float movementRange() const { return _movementRange; }
    void SetMovementRange(float range) { _movementRange = range; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Start() override;
    void Describe(FieldVisitor& v) override;

private:
    /// Screen pixels per canvas unit for this stick.
    float Scale() const;

    float _movementRange = 50.0f;
    Vector2 _startPosition{0.0f};
    Vector2 _pointerDownPixels{0.0f};
    bool _startCaptured = false;
};

}  // namespace engine
