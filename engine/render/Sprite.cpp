#include "engine/render/Sprite.h"

#include <map>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Room.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->_texture = texture ? std::move(texture) : Texture2D::whiteTexture();
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    sprite->_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    float w = rect.width, h = rect.height;
    // Corners run counter-clockwise from the lower left; the two triangles share the diagonal from
    // corner 0 to corner 2.
    sprite->_vertices = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    sprite->_triangles = {0, 1, 2, 0, 2, 3};
    return sprite;
}

namespace {
// Looked up by view: renderers ask again every time they are made, and a path is longer than a string holds
// without the heap.
struct SpriteKeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        std::string_view pa(a.first), pb(b.first);
        return pa < pb || (pa == pb && a.second < b.second);
    }
};
}  // namespace

std::shared_ptr<Sprite> Sprite::Load(std::string_view path, float pixelsPerUnit) {
    // Shared per (file, scale): many renderers show the same picture.
    static std::mutex mutex;
    static std::map<std::pair<std::string, float>, std::shared_ptr<Sprite>, SpriteKeyLess> cache;
    std::lock_guard lock(mutex);
    auto found = cache.find(std::make_pair(path, pixelsPerUnit));
    if (found == cache.end()) found = cache.emplace(std::make_pair(std::string(path), pixelsPerUnit), nullptr).first;
    auto& slot = found->second;
    auto texture = Texture2D::Load(path);
    // A cleared texture cache (tests) makes a new texture: follow it.
    if (!slot || slot->texture() != texture) {
        Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        slot = Create(texture, rect, {0.5f, 0.5f}, pixelsPerUnit);
    }
    return slot;
}

bool Sprite::AcceptsGeometry(std::span<const Vector2> vertices, std::span<const uint16_t> triangles) const {
    const float slack = 1e-3f;
    const char* fault = nullptr;
    if (triangles.size() % 3 != 0) fault = "triangle index count is not a multiple of 3";
    for (uint16_t index : triangles)
        if (index >= vertices.size()) fault = "triangle index past the vertices";
    for (Vector2 v : vertices)
        if (v.x < -slack || v.y < -slack || v.x > _rect.width + slack || v.y > _rect.height + slack)
            fault = "vertex outside the sprite's rectangle";
    if (!fault) return true;
    Log::Error("Sprite geometry of '{}' refused: {}", _texture->path().empty() ? "white" : _texture->path(), fault);
    return false;
}

bool Sprite::OverrideGeometry(std::vector<Vector2> vertices, std::vector<uint16_t> triangles) {
    if (!AcceptsGeometry(vertices, triangles)) return false;
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    _customGeometry = true;
    return true;
}

bool Sprite::OverrideGeometry(std::span<const Vector2> vertices, std::span<const uint16_t> triangles) {
    if (!AcceptsGeometry(vertices, triangles)) return false;
    // Kept geometry that grows a little at a time (a ring's fill, tens to a few hundred points) starts with
    // room for a usual ring and doubles it, instead of reaching the heap at every new largest size.
    constexpr size_t kFirstRoom = 256;
    MakeRoom(_vertices, vertices.size(), kFirstRoom);
    MakeRoom(_triangles, triangles.size(), 3 * 2 * kFirstRoom);
    _vertices.assign(vertices.begin(), vertices.end());
    _triangles.assign(triangles.begin(), triangles.end());
    _customGeometry = true;
    return true;
}

Bounds Sprite::bounds() const {
    if (_vertices.empty()) return {};
    Vector2 first = LocalPoint(_vertices.front());
    // Starts from a real vertex rather than the origin, since a box grown from the origin would
    // wrongly include the pivot when the geometry lies away from it.
    Bounds b{Vector3(first, 0.0f), Vector3(0.0f)};
    for (Vector2 v : _vertices) b.Encapsulate(Vector3(LocalPoint(v), 0.0f));
    return b;
}

Vector2 Sprite::UvOf(Vector2 v) const {
    float tw = static_cast<float>(std::max(1, _texture->width()));
    float th = static_cast<float>(std::max(1, _texture->height()));
    // Flips y: in a texture 100 pixels high, yMin 20 plus v.y 30 gives 1 - 0.5 = 0.5, and the
    // bottom row gives 1.
    return {(_rect.xMin + v.x) / tw, 1.0f - (_rect.yMin + v.y) / th};
}

}  // namespace engine
