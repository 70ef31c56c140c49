/*
 * Turns a press and drag into a knob offset and a control value. The press stores the pointer's
 * position, each drag measures from it in canvas units, and the release undoes both the knob's
 * move and the value.
 */
#include "engine/ui/OnScreenStick.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float OnScreenStick::Scale() const {
    auto* layout = gameObject().GetComponent<RectTransform>();
    Canvas* canvas = layout ? layout->canvas() : gameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

void OnScreenStick::Start() {
    if (auto* layout = gameObject().GetComponent<RectTransform>()) _startPosition = layout->anchoredPosition();
    _startCaptured = true;
}

void OnScreenStick::OnPointerDown(PointerEventData& eventData) {
    // A press may arrive before Start has run, and a drag places the knob relative to the captured
    // position.
    if (!_startCaptured) Start();
    _pointerDownPixels = eventData.position;
}

void OnScreenStick::OnDrag(PointerEventData& eventData) {
    // At scale 2, a drag of 60 pixels is 30 units; with range 50 the control gets 0.6.
    Vector2 offset = (eventData.position - _pointerDownPixels) / Scale();
    offset = ClampMagnitude(offset, _movementRange);
    if (auto* layout = gameObject().GetComponent<RectTransform>()) layout->SetAnchoredPosition(_startPosition + offset);
    SendValueToControl(_movementRange > 0.0f ? offset / _movementRange : Vector2(0.0f));
}

void OnScreenStick::OnPointerUp(PointerEventData&) {
    if (auto* layout = gameObject().GetComponent<RectTransform>()) layout->SetAnchoredPosition(_startPosition);
    SendValueToControl(Vector2(0.0f));
}

void OnScreenStick::Describe(FieldVisitor& v) {
    DescribeControl(v);
    v.Field("_movementRange", _movementRange, FieldRange::AtLeast(0));
}

}  // namespace engine
