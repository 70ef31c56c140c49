#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale, optionally with its own
// geometry (a triangulated shape inside the rectangle, e.g. a filled ring).
#include <cstdint>
#include <memory>
#include <string_view>
#include <span>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite {
public:
    /// `rect` in texture pixels (origin at the texture's bottom-left, y up); `pivot` normalised within the
    /// rectangle ((0, 0) its lower-left corner); `pixelsPerUnit` > 0 (anything else is taken as 100).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture2D> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    /// The whole image at `path`, pivot at its centre. Never null: a failed file gives a placeholder sprite.
    static std::shared_ptr<Sprite> Load(std::string_view path, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<const Texture2D>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    Vector2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    /// The rectangle's size in world units at scale 1.
    Vector2 worldSize() const { return _rect.size() / _pixelsPerUnit; }

    /// Vertices in the rectangle's pixel space ((0, 0) to its size, y up) and triangles, three indices each.
    /// A quad over the whole rectangle unless overridden.
    const std::vector<Vector2>& vertices() const { return _vertices; }
    const std::vector<uint16_t>& triangles() const { return _triangles; }
    bool hasCustomGeometry() const { return _customGeometry; }
    /// Replaces the geometry. Vertices outside the rectangle, a triangle count not a multiple of three or
    /// an index past the vertices is refused: logs an error and keeps the old geometry.
    bool OverrideGeometry(std::vector<Vector2> vertices, std::vector<uint16_t> triangles);
    /// The same, copied into the sprite's own lists, which keep their room: for a sprite given new geometry
    /// again and again.
    bool OverrideGeometry(std::span<const Vector2> vertices, std::span<const uint16_t> triangles);

    /// Box around the geometry in local world units, relative to the pivot.
    Bounds bounds() const;
    /// A vertex's position in local world units (relative to the pivot).
    Vector2 LocalPoint(Vector2 pixelVertex) const { return (pixelVertex - _pivot * _rect.size()) / _pixelsPerUnit; }
    /// A vertex's texture coordinate (v down, as the backend wants it).
    Vector2 UvOf(Vector2 pixelVertex) const;

private:
    /// Logs why and says false when the geometry does not fit the sprite.
    bool AcceptsGeometry(std::span<const Vector2> vertices, std::span<const uint16_t> triangles) const;

    std::shared_ptr<const Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f};
    float _pixelsPerUnit = 100.0f;
    std::vector<Vector2> _vertices;
    std::vector<uint16_t> _triangles;
    bool _customGeometry = false;
};

}  // namespace engine
