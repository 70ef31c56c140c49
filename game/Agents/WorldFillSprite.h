#pragma once
// One layer of a fill bar drawn in the world, above a creature: the screen-space UI cannot follow a body
// around, so the layer keeps its fill amount in the (undrawn) Image beside it, where `DelayedFillBar` writes
// and tweens it, and stretches the SpriteRenderer beside it to match, anchored at the bar's left end.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

class WorldFillSprite : public engine::Component {
    ENGINE_COMPONENT(WorldFillSprite)
public:
    /// The fill amount last shown by the sprite, in [0, 1].
    float ShownFill() const { return _shownFill; }
    /// Brings the sprite to the image's fill amount now rather than at the end of the frame.
    void Refresh();

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::SpriteRenderer> _sprite;
    // The layer's place, scale and width (in its parent's units) when full, as the template lays it out.
    engine::Vector3 _fullPosition{0.0f};
    engine::Vector3 _fullScale{1.0f};
    float _fullWidthLocal = 0.0f;
    float _shownFill = -1.0f;
};
