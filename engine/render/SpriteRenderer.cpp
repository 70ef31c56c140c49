/*
 * Turns a sprite and its object's transform into screen-space triangles and hands them to the
 * renderer. The picture comes either from a path, loaded lazily when sprite() is called, or from
 * code; Draw and bounds both go through sprite(), so a changed path takes effect there. Both also
 * share SizeScale, which keeps the box in step with what is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::shared_ptr<Sprite> SpriteRenderer::sprite() const {
    // Data may have changed the path since the last load (a loader writes the field directly).
    if (!_spritePath.empty() && (_loadedPath != _spritePath || !_sprite)) {
        _sprite = Sprite::Load(_spritePath, _pixelsPerUnit);
        _loadedPath = _spritePath;
    } else if (_spritePath.empty() && !_loadedPath.empty()) {
        _sprite.reset();
        _loadedPath.clear();
    }
    return _sprite;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    _sprite = std::move(sprite);
    // With both paths empty, sprite() leaves the given sprite alone; a leftover loaded path would
    // make it drop the sprite on the next call.
    _spritePath.clear();
    _loadedPath.clear();
    BoundsChanged();
}

void SpriteRenderer::SetSpritePath(std::string path) {
    _spritePath = std::move(path);
    // A sprite made in code has no loaded path, so sprite() would not notice that it has to go.
    if (_spritePath.empty()) _sprite.reset();
    BoundsChanged();
}

// Each axis stands alone: a 100 x 50 pixel sprite at 100 pixels per unit is 1 x 0.5 units, so a
// size of (2, 0) gives the scale (2, 1). Flips negate the result, mirroring about the pivot.
Vector2 SpriteRenderer::SizeScale(const Sprite& sprite) const {
    Vector2 own = sprite.worldSize();
    Vector2 scale(1.0f);
    if (_size.x > 0.0f && own.x > 0.0f) scale.x = _size.x / own.x;
    if (_size.y > 0.0f && own.y > 0.0f) scale.y = _size.y / own.y;
    if (_flipX) scale.x = -scale.x;
    if (_flipY) scale.y = -scale.y;
    return scale;
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    auto s = sprite();
    if (!s) return {t.position(), Vector3(0.0f)};
    Bounds local = s->bounds();
    Vector2 scale = SizeScale(*s);
    Vector3 lo = local.min(), hi = local.max();
    Vector3 corners[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
    Vector3 first = t.TransformPoint(corners[0] * Vector3(scale, 1.0f));
    Bounds world{first, Vector3(0.0f)};
    for (Vector3 c : corners) world.Encapsulate(t.TransformPoint(c * Vector3(scale, 1.0f)));
    world.center.z = t.position().z;
    world.extents.z = 0.0f;
    return world;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    auto s = sprite();
    if (!s || _color.a <= 0.0f) return;
    const Transform& t = transform();
    // One pose for all vertices: position, rotation and world scale read once.
    Vector3 origin = t.position();
    Quaternion rotation = t.rotation();
    Vector3 worldScale = t.lossyScale();
    Vector2 scale = SizeScale(*s) * Vector2(worldScale.x, worldScale.y);

    Color32 tint = Color32::From(_color);
    // The sprite's indices count from 0 and are copied unchanged, so the vertex list must start
    // empty.
    ctx.vertices.clear();
    ctx.indices.clear();
    for (Vector2 v : s->vertices()) {
        Vector2 local = s->LocalPoint(v) * scale;
        Vector3 world = origin + rotation * Vector3(local, 0.0f);
        ctx.vertices.push_back({ctx.view.WorldToScreen(world), tint, s->UvOf(v)});
    }
    for (uint16_t i : s->triangles()) ctx.indices.push_back(i);

    // The texture is wanted at the size the whole image shows on screen.
    const Texture2D& texture = *s->texture();
    // Mirroring makes the scale negative, hence abs. With scale 2, 100 sprite pixels per unit and
    // a view of 50 pixels per unit, one texture pixel covers 2 / 100 * 50 = 1 screen pixel.
    float screenPerTexturePixel = std::abs(scale.x) / s->pixelsPerUnit() * ctx.view.pixelsPerUnit;
    float screenPerTexturePixelY = std::abs(scale.y) / s->pixelsPerUnit() * ctx.view.pixelsPerUnit;
    const TextureHandle* handle =
        ctx.renderer.TextureFor(texture, static_cast<float>(texture.width()) * screenPerTexturePixel,
                                static_cast<float>(texture.height()) * screenPerTexturePixelY);
    ctx.renderer.DrawGeometry(handle, ctx.vertices.data(), static_cast<int>(ctx.vertices.size()),
                              ctx.indices.data(), static_cast<int>(ctx.indices.size()));
}

void SpriteRenderer::Describe(FieldVisitor& v) {
    v.Field("_sprite", _spritePath);
    v.Field("_color", _color);
    v.Field("_flipX", _flipX);
    v.Field("_flipY", _flipY);
    v.Field("_size", _size, FieldRange::AtLeast(0));  // 0: the sprite's own size
    v.Field("_pixelsPerUnit", _pixelsPerUnit, FieldRange::Above(0));
    DescribeRenderer(v);
}

}  // namespace engine
