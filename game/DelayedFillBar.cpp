#include "game/DelayedFillBar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

void DelayedFillBar::SetFill(float value) {
    // NaN (a zero maximum upstream) shows as empty, as the widgets themselves would clamp it.
    value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // Killed, not completed: the delayed layer stays where it stands and the new motion starts from there.
    if (delayTween.IsActive()) delayTween.Kill();

    if (engine::Image* front = fillImage.Get()) front->SetFillAmount(value);

    if (engine::Image* back = delayedImage.Get()) {
        delayTween = engine::DoFillAmount(*back, value, fillSpeed).SetSpeedBased();
    } else if (engine::Slider* back = _delaySlider.Get()) {
        delayTween = engine::DoValue(*back, value, fillSpeed).SetSpeedBased();
    }

    if (!fillImage) {
        if (engine::Slider* front = _fillSlider.Get()) front->SetValue(value);
    }
}

void DelayedFillBar::Describe(engine::FieldVisitor& v) {
    v.Field("delayedImage", delayedImage);
    v.Field("fillImage", fillImage);
    v.Field("_delaySlider", _delaySlider);
    v.Field("_fillSlider", _fillSlider);
    v.Field("fillSpeed", fillSpeed);
}
