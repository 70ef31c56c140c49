/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle
 * rectangle. Value changes pass through SetValue, which clamps, stores, redraws and then notifies
 * listeners. Loaded fields skip that path and are shown when Awake runs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamped(float value) const {
    // The range may run backwards, and std::clamp needs its lower bound first.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    // A ratio with a zero divisor must not leave a NaN in the layout.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    SetValue(_value);
    // SetValue redraws only when the value changes, but a new range moves the fraction anyway: 5
    // is 0.5 of 0 to 10 and 0.25 of 0 to 20.
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    float clamped = Clamped(value);
    // Stopping here also ends the recursion when a listener sets the same value again.
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    if (_maxValue == _minValue) return 0.0f;
    // A backwards range works too: value 8 from 10 to 0 gives -2 / -10 = 0.2.
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(_minValue + (_maxValue - _minValue) * fraction); }

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect.Reset(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handleRect.Reset(handle);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = (_direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft) ? 0 : 1;
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // Only the sliding axis changes. At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        lo[axis] = reversed ? 1.0f - n : 0.0f;
        hi[axis] = reversed ? 1.0f : n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::Describe(FieldVisitor& v) {
    v.Field("_minValue", _minValue);
    v.Field("_maxValue", _maxValue);
    v.Field("_value", _value);
    v.Field("_wholeNumbers", _wholeNumbers);
    v.Field("_fillRect", _fillRect);
    v.Field("_handleRect", _handleRect);
    v.Field("_direction", _direction);
    v.EventField("onValueChanged", onValueChanged);
    // Assigned directly so that describing the fields raises no onValueChanged.
    _value = Clamped(_value);
}

void Slider::DescribeMethods(MethodBinder& binder) {
    binder.Method("SetValue", std::function<void(float)>([this](float value) { SetValue(value); }));
}

}  // namespace engine
