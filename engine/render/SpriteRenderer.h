#pragma once
// Draws a sprite on its object: an image file by path (data) or a sprite made in code (its own geometry
// included), tinted, mirrored, sized in world units.
#include <memory>
#include <string>

#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public RendererComponent {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    /// The sprite drawn (loads `_sprite`'s path on first use); null when none is set.
    std::shared_ptr<Sprite> sprite() const;
    /// A sprite made in code; replaces the path.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// An image file by asset path ("assets/sprites/leaf.svg"); empty clears.
    void SetSpritePath(std::string path);
    const std::string& spritePath() const { return _spritePath; }

    /// Tint multiplied with the picture, alpha included.
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip) {
        _flipX = flip;
        BoundsChanged();
    }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip) {
        _flipY = flip;
        BoundsChanged();
    }
    /// World size at scale 1; (0, 0) uses the sprite's own (its pixels divided by pixels per unit).
    Vector2 size() const { return _size; }
    void SetSize(Vector2 sizeWorld) {
        _size = sizeWorld;
        BoundsChanged();
    }
    /// Pixels per world unit for sprites loaded by path.
    float pixelsPerUnit() const { return _pixelsPerUnit; }

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;
    void Describe(FieldVisitor& v) override;

private:
    /// Sprite-local to object-local scale (the explicit size over the sprite's own).
    Vector2 SizeScale(const Sprite& sprite) const;

    std::string _spritePath;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    Vector2 _size{0.0f};
    float _pixelsPerUnit = 100.0f;
    mutable std::shared_ptr<Sprite> _sprite;
    mutable std::string _loadedPath;  // the path _sprite came from; empty for a sprite made in code
};

}  // namespace engine
