#pragma once
// The game's two-layer bar: the front layer jumps to a new value, the layer behind follows at `fillSpeed`,
// so a loss (or a gain) stays visible for a moment. Used by the player's HUD, creatures' health bars and the
// rope-puzzle HUD.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

class DelayedFillBar : public engine::Component {
    ENGINE_COMPONENT(DelayedFillBar)
public:
    /// Shows `value`, clamped to [0, 1]: the front layer at once, the delayed layer by a speed-based tween
    /// that replaces (and stops where it stands) the one started by the previous call. Each widget is
    /// optional; a layer's image is preferred to its slider.
    void SetFill(float value);

    /// The motion of the delayed layer started by the last call; inactive once done.
    const engine::Tween& DelayTween() const { return delayTween; }
    /// Fill units per second of the delayed layer.
    float FillSpeed() const { return fillSpeed; }

    void Describe(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Image> delayedImage;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Slider> _delaySlider;
    engine::Ref<engine::Slider> _fillSlider;
    float fillSpeed = 0.3f;
    engine::Tween delayTween;
};
