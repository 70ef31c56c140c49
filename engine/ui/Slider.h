#pragma once
// A value in a range shown as a fill rectangle (and optionally a handle) across the slider.
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider final : public Component {
    ENGINE_COMPONENT(Slider)
public:
    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    /// Changing the range re-clamps the value.
    void SetRange(float minValue, float maxValue);
    float value() const { return _value; }
    /// Clamped to the range (rounded when wholeNumbers); NaN counts as the minimum. Raises onValueChanged
    /// when the stored value changes.
    void SetValue(float value);
    /// The value as a fraction of the range; 0 for an empty range.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);
    SliderDirection direction() const { return _direction; }
    void SetDirection(SliderDirection direction);

    EventList<float> onValueChanged;

    void Awake() override { UpdateVisuals(); }
    void Describe(FieldVisitor& v) override;
    void DescribeMethods(MethodBinder& binder) override;

private:
    float Clamped(float value) const;
    /// Puts the fill's far anchor (and the handle's anchors) at the normalised value.
    void UpdateVisuals();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    SliderDirection _direction = SliderDirection::LeftToRight;
};

}  // namespace engine
