/*
 * Builds the simple shapes out of triangles and passes them to the backend's DrawGeometry, one
 * call per shape. FillRect goes through DrawTexture and FillCircle through FillConvexPolygon.
 * DrawCircle and FillConvexPolygon share the _scratch vertex buffer, which each clears before use,
 * so its contents matter only until their DrawGeometry call returns.
 */
#include "engine/render/Renderer.h"

#include <cmath>

namespace engine {

void Renderer::FillRect(const Rect& r, Color color) {
    DrawTexture(nullptr, r, color);
}

void Renderer::DrawTexture(const TextureHandle* texture, const Rect& r, Color tint, const Rect& uv) {
    Color32 c = Color32::From(tint);
    // Screen y runs up while texture v runs down: the top edge of the rectangle takes the top of the texture.
    Vertex v[4] = {
        {{r.xMin, r.yMin}, c, {uv.xMin, uv.yMax()}},
        {{r.xMax(), r.yMin}, c, {uv.xMax(), uv.yMax()}},
        {{r.xMax(), r.yMax()}, c, {uv.xMax(), uv.yMin}},
        {{r.xMin, r.yMax()}, c, {uv.xMin, uv.yMin}},
    };
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, 4, indices, 6);
}

void Renderer::DrawLine(Vector2 a, Vector2 b, float width, Color color) {
    Vector2 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A line without length has no direction, and the division below would be by zero.
    if (length <= 0.0f) return;
    // The normal, scaled to half the width: from (0,0) to (10,0) at width 2 it is (0,1), so the
    // quad spans y from -1 to 1.
    Vector2 n = Vector2(-d.y, d.x) * (width * 0.5f / length);
    Color32 c = Color32::From(color);
    Vertex v[4] = {{a + n, c, {}}, {a - n, c, {}}, {b - n, c, {}}, {b + n, c, {}}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(nullptr, v, 4, indices, 6);
}

void Renderer::DrawCircle(Vector2 center, float radius, float width, Color color, int segments) {
    if (segments < 3) segments = 3;
    Color32 c = Color32::From(color);
    // When the width exceeds the diameter the inner radius stops at 0 and the ring becomes a disc.
    float inner = std::max(0.0f, radius - width * 0.5f), outer = radius + width * 0.5f;
    _scratch.clear();
    // Runs one step past the last segment to repeat the first pair, which closes the ring: 32
    // segments make 66 vertices.
    for (int i = 0; i <= segments; ++i) {
        float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        Vector2 dir(std::cos(angle), std::sin(angle));
        _scratch.push_back({center + dir * outer, c, {}});
        _scratch.push_back({center + dir * inner, c, {}});
    }
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(segments) * 6);
    for (int i = 0; i < segments; ++i) {
        int k = i * 2;
        // Even indices are outer points and odd ones inner, so each segment joins pair k, k+1 to
        // pair k+2, k+3.
        indices.insert(indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
    DrawGeometry(nullptr, _scratch.data(), static_cast<int>(_scratch.size()), indices.data(),
                 static_cast<int>(indices.size()));
}

void Renderer::FillCircle(Vector2 center, float radius, Color color, int segments) {
    if (segments < 3) segments = 3;
    std::vector<Vector2> points(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        points[static_cast<size_t>(i)] = center + Vector2(std::cos(angle), std::sin(angle)) * radius;
    }
    FillConvexPolygon(points.data(), segments, color);
}

void Renderer::FillConvexPolygon(const Vector2* points, int count, Color color) {
    if (count < 3) return;
    Color32 c = Color32::From(color);
    _scratch.clear();
    for (int i = 0; i < count; ++i) _scratch.push_back({points[i], c, {}});
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(count - 2) * 3);
    // Five points give (0,1,2), (0,2,3) and (0,3,4): always two triangles fewer than points.
    for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {0, i, i + 1});
    DrawGeometry(nullptr, _scratch.data(), count, indices.data(), static_cast<int>(indices.size()));
}

}  // namespace engine
