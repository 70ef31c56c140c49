/*
 * Draws a UI picture: the sprite is resolved, the rectangle and fill become triangles, and the
 * renderer gets them in one call. The sprite is either handed in or loaded from a path when first
 * asked for. The path of the last load is kept beside it, so a new path causes a new load.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::shared_ptr<Sprite> Image::sprite() const {
    if (!_spritePath.empty() && (_loadedPath != _spritePath || !_sprite)) {
        _sprite = Sprite::Load(_spritePath);
        _loadedPath = _spritePath;
    }
    return _sprite;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    _sprite = std::move(sprite);
    // A path left here would make sprite() load it over the sprite just given.
    _spritePath.clear();
    _loadedPath.clear();
}

void Image::SetSpritePath(std::string path) {
    _spritePath = std::move(path);
    _loadedPath.clear();
    if (_spritePath.empty()) _sprite.reset();
}

void Image::SetFillAmount(float amount) { _fill.amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::DrawUi(UiDrawContext& ctx) {
    RectTransform* layout = rectTransform();
    Color tint = _color;
    tint.a *= ctx.alpha;
    if (!layout || tint.a <= 0.0f) return;
    Rect screen = layout->ScreenRect();
    if (screen.width <= 0.0f || screen.height <= 0.0f) return;

    const TextureHandle* texture = nullptr;
    Vector2 uv0(0.0f, 1.0f), uv1(1.0f, 0.0f);  // bottom-left and top-right; v runs down
    if (auto s = sprite()) {
        if (s->texture() && !s->texture()->isWhite())
            texture = ctx.renderer.TextureFor(*s->texture(), screen.width, screen.height);
        uv0 = s->UvOf({0.0f, 0.0f});
        uv1 = s->UvOf(s->rect().size());
    }
    // The buffers belong to the context and BuildImageGeometry appends, so triangles already there
    // must go first.
    ctx.vertices.clear();
    ctx.indices.clear();
    BuildImageGeometry(screen, uv0, uv1, Color32::From(tint), _fill, ctx.vertices, ctx.indices);
    // A Filled image with amount 0 yields no triangles.
    if (ctx.indices.empty()) return;
    ctx.renderer.DrawGeometry(texture, ctx.vertices.data(), static_cast<int>(ctx.vertices.size()), ctx.indices.data(),
                              static_cast<int>(ctx.indices.size()));
}

void Image::Describe(FieldVisitor& v) {
    DescribeGraphic(v);
    v.Field("_sprite", _spritePath);
    v.Field("_type", _fill.type);
    v.Field("_fillMethod", _fill.method);
    v.Field("_fillOrigin", _fill.origin);
    v.Field("_fillAmount", _fill.amount);
    v.Field("_fillClockwise", _fill.clockwise);
    // The visitor may have changed the amount directly, so it is clamped again: 1.5 becomes 1.
    SetFillAmount(_fill.amount);
}

}  // namespace engine
