#include "game/Agents/WorldFillSprite.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

void WorldFillSprite::Awake() {
    _image = GetComponent<engine::Image>();
    _sprite = GetComponent<engine::SpriteRenderer>();
    if (!_image || !_sprite) {
        engine::Log::Error("WorldFillSprite on '{}' in scene '{}': needs an Image and a SpriteRenderer beside it",
                           gameObject().name(), gameObject().scene().name());
        return;
    }
    _fullPosition = transform().localPosition();
    _fullScale = transform().localScale();
    float spriteWidth = _sprite->size().x;
    if (spriteWidth <= 0.0f)
        if (auto sprite = _sprite->sprite()) spriteWidth = sprite->worldSize().x;
    _fullWidthLocal = spriteWidth * _fullScale.x;
}

// Late: after the delayed layer's tween has moved and before the frame is drawn.
void WorldFillSprite::LateUpdate() { Refresh(); }

void WorldFillSprite::Refresh() {
    engine::Image* image = _image.Get();
    if (!image || !_sprite) return;
    float fill = image->fillAmount();
    if (fill == _shownFill) return;
    _shownFill = fill;
    engine::Vector3 scale = _fullScale;
    scale.x *= fill;
    engine::Vector3 position = _fullPosition;
    // Shrinks toward its left end: the centre moves left by half of what the layer lost.
    position.x -= 0.5f * _fullWidthLocal * (1.0f - fill);
    transform().SetLocalScale(scale);
    transform().SetLocalPosition(position);
}
