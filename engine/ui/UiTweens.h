#pragma once
// Tweens of UI values, each linked to its widget so it ends when the widget goes. Defaults as Tween::To
// (every frame, game time); chain SetSpeedBased, SetEase, OnComplete as with any tween.
#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class Image;
class Slider;
class UiGraphic;
class CanvasGroup;

/// From the fill amount at the first update to `endAmount` (clamped by the image).
Tween DoFillAmount(Image& image, float endAmount, float durationSeconds);
/// From the slider's value at the first update to `endValue` (clamped by the slider).
Tween DoValue(Slider& slider, float endValue, float durationSeconds);
/// The graphic's colour, alpha included.
Tween DoColor(UiGraphic& graphic, Color endColor, float durationSeconds);
/// The graphic's alpha only.
Tween DoFade(UiGraphic& graphic, float endAlpha, float durationSeconds);
Tween DoFade(CanvasGroup& group, float endAlpha, float durationSeconds);

}  // namespace engine
