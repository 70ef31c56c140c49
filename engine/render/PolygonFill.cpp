/*
 * Turns a list of points into a sprite mesh and hands it to the SpriteRenderer on the same object.
 * Awake and SetPoints both end in Rebuild, which triangulates the points, maps them into pixels of
 * the white texture and sets the resulting sprite. If a step yields nothing usable, Rebuild
 * returns early and the renderer keeps the sprite it had.
 */
#include "engine/render/PolygonFill.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

void PolygonFill::Describe(FieldVisitor& v) { v.Field("_points", _points); }

void PolygonFill::Awake() { Rebuild(); }

void PolygonFill::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    Rebuild();
}

namespace {
// Twice the signed area of triangle o, a, b: positive when b lies left of the ray from o to a.
// (0,0), (1,0), (0,1) gives 1; swapping the last two gives -1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Expects a counter-clockwise triangle; a point on an edge counts as inside.
bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

std::vector<uint16_t> PolygonFill::Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<uint16_t> triangles;
    size_t n = polygon.size();
    if (n < 3) return triangles;
    // Work counter-clockwise so an ear is a left turn.
    float area = 0;
    for (size_t i = 0; i < n; ++i) area += Cross({0, 0}, polygon[i], polygon[(i + 1) % n]);
    std::vector<uint16_t> remaining(n);
    // A clockwise outline has a negative sum and is walked backwards: four points become 3, 2, 1,
    // 0. The values are still indices into `polygon`, so callers need not reorder their vertices.
    for (size_t i = 0; i < n; ++i) remaining[i] = static_cast<uint16_t>(area >= 0 ? i : n - 1 - i);

    size_t guard = 0;
    // Each pass clips one ear or leaves the loop.
    while (remaining.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < remaining.size(); ++i) {
            // The size is added before subtracting 1 because size_t would wrap below zero at i =
            // 0.
            size_t prev = (i + remaining.size() - 1) % remaining.size(), next = (i + 1) % remaining.size();
            Vector2 a = polygon[remaining[prev]], b = polygon[remaining[i]], c = polygon[remaining[next]];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat: not an ear
            bool empty = true;
            for (uint16_t k : remaining) {
                if (k == remaining[prev] || k == remaining[i] || k == remaining[next]) continue;
                if (InsideTriangle(polygon[k], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {remaining[prev], remaining[i], remaining[next]});
            remaining.erase(remaining.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (remaining.size() == 3) triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    return triangles;
}

void PolygonFill::Rebuild() {
    auto* renderer = GetComponent<SpriteRenderer>();
    if (!renderer) {
        Log::Error("PolygonFill on '{}' needs a SpriteRenderer on the same object", name());
        return;
    }
    std::vector<uint16_t> triangles = Triangulate(_points);
    if (triangles.empty()) return;
    Vector2 lo = _points[0], hi = _points[0];
    for (Vector2 p : _points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The lower bound keeps the divisions below finite when all points share an x or a y.
    Vector2 size = glm::max(hi - lo, Vector2(1e-3f));
    // The white texture's pixels hold the shape: scale it in, keeping the object's own transform free.
    auto texture = Texture2D::whiteTexture();
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // The smaller ratio makes the whole shape fit: an 8 x 2 shape on a 4 x 4 texture gives
    // min(0.5, 2) = 0.5, so a 4 x 1 pixel rect.
    float ppu = std::min(w / size.x, h / size.y);
    // The pivot is where the object's origin falls in the box: lo = (-1, 0) with size (4, 2) gives
    // (0.25, 0).
    auto sprite = Sprite::Create(texture, Rect{0, 0, size.x * ppu, size.y * ppu}, -lo / size, ppu);
    std::vector<Vector2> vertices;
    vertices.reserve(_points.size());
    // Clamping stops float rounding from pushing a vertex just outside the sprite's rect.
    for (Vector2 p : _points) vertices.push_back(glm::clamp((p - lo) * ppu, Vector2(0.0f), size * ppu));
    if (!sprite->OverrideGeometry(std::move(vertices), std::move(triangles))) return;
    renderer->SetSprite(sprite);
    renderer->SetSize(Vector2(0.0f));  // the sprite's own size
}

}  // namespace engine
