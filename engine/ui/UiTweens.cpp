/*
 * Builds tweens from a getter, a setter and an end value, each linked to the widget whose
 * reference its lambdas capture. Scalars are tweened directly, while a whole colour is driven by a
 * progress number and blended in the setter.
 */
#include "engine/ui/UiTweens.h"

#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

Tween DoFillAmount(Image& image, float endAmount, float durationSeconds) {
    return Tween::To([&image] { return image.fillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, endAmount,
                     durationSeconds)
        .SetLink(image);
}

Tween DoValue(Slider& slider, float endValue, float durationSeconds) {
    return Tween::To([&slider] { return slider.value(); }, [&slider](float v) { slider.SetValue(v); }, endValue,
                     durationSeconds)
        .SetLink(slider);
}

Tween DoColor(UiGraphic& graphic, Color endColor, float durationSeconds) {
    // A colour runs as a progress from 0 to 1; the start is the colour at the tween's first update.
    struct Span {
        Color from;
        bool started = false;
        float progress = 0;
    };
    // Shared by both lambdas, which outlive this function: the getter stores the starting colour
    // and the setter blends from it.
    auto span = std::make_shared<Span>();
    return Tween::To(
               [&graphic, span] {
                   if (!span->started) {
                       span->from = graphic.color();
                       span->started = true;
                   }
                   // Returns the progress last written by the setter, so reading the value back
                   // agrees with what the tween set. At 0.25 the graphic is a quarter of the way
                   // from the start to `endColor`.
                   return span->progress;
               },
               [&graphic, span, endColor](float t) {
                   span->progress = t;
                   graphic.SetColor(Color::Lerp(span->from, endColor, t));
               },
               1.0f, durationSeconds)
        .SetLink(graphic);
}

Tween DoFade(UiGraphic& graphic, float endAlpha, float durationSeconds) {
    // Reads the current colour on each write and replaces only its alpha, so red, green and blue
    // changed elsewhere during the fade are kept.
    return Tween::To([&graphic] { return graphic.color().a; },
                     [&graphic](float a) { graphic.SetColor(graphic.color().WithAlpha(a)); }, endAlpha, durationSeconds)
        .SetLink(graphic);
}

Tween DoFade(CanvasGroup& group, float endAlpha, float durationSeconds) {
    return Tween::To([&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, endAlpha,
                     durationSeconds)
        .SetLink(group);
}

}  // namespace engine
