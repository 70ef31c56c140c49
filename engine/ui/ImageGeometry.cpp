#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
struct Builder {
    const Rect& rect;
    Vector2 uv0, uv1;
    Color32 color;
    std::vector<Vertex>& vertices;
    std::vector<int>& indices;

    /// A vertex at a fraction of the rectangle ((0, 0) bottom-left, (1, 1) top-right).
    int At(Vector2 f) {
        Vertex v;
        v.position = rect.min() + rect.size() * f;
        v.color = color;
        v.uv = uv0 + (uv1 - uv0) * f;
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }
    void Quad(Vector2 lo, Vector2 hi) {
        int a = At(lo), b = At({hi.x, lo.y}), c = At(hi), d = At({lo.x, hi.y});
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
};

// The point where a ray from the centre leaves the square [-1, 1]^2, as a fraction of the rectangle.
Vector2 EdgePoint(float radians) {
    Vector2 dir(std::cos(radians), std::sin(radians));
    float reach = std::max(std::abs(dir.x), std::abs(dir.y));
    return (dir / reach) * 0.5f + Vector2(0.5f);
}

void Radial(Builder& b, const ImageFill& fill) {
    const float quarter = Mathf::PI * 0.5f;
    // The edge middles at bottom, right, top, left, as angles from +x.
    const float starts[4] = {-quarter, 0.0f, quarter, 2.0f * quarter};
    float start = starts[std::clamp(fill.origin, 0, 3)];
    float sweep = fill.amount * 4.0f * quarter * (fill.clockwise ? -1.0f : 1.0f);
    // The arc's corners go in exactly, so each fan triangle lies along one edge and the fill is exact.
    // A sweep under a full turn passes at most four corners: start, four corners, end.
    std::array<float, 6> angles{};
    size_t count = 0;
    angles[count++] = start;
    float step = fill.clockwise ? -quarter : quarter;
    float corner = start + step * 0.5f;  // corners sit half-way between edge middles
    while ((fill.clockwise ? corner > start + sweep : corner < start + sweep) && count < angles.size() - 1) {
        angles[count++] = corner;
        corner += step;
    }
    angles[count++] = start + sweep;
    int centre = b.At({0.5f, 0.5f});
    int previous = b.At(EdgePoint(angles[0]));
    for (size_t i = 1; i < count; ++i) {
        int next = b.At(EdgePoint(angles[i]));
        b.indices.insert(b.indices.end(), {centre, previous, next});
        previous = next;
    }
}
}  // namespace

void BuildImageGeometry(const Rect& rect, Vector2 uvBottomLeft, Vector2 uvTopRight, Color32 color,
                        const ImageFill& fill, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    Builder b{rect, uvBottomLeft, uvTopRight, color, vertices, indices};
    if (fill.type == ImageType::Simple) {
        b.Quad({0, 0}, {1, 1});
        return;
    }
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    switch (fill.method) {
        case FillMethod::Horizontal:
            if (fill.origin == 1) b.Quad({1.0f - amount, 0}, {1, 1});
            else b.Quad({0, 0}, {amount, 1});
            break;
        case FillMethod::Vertical:
            if (fill.origin == 1) b.Quad({0, 1.0f - amount}, {1, 1});
            else b.Quad({0, 0}, {1, amount});
            break;
        case FillMethod::Radial360: {
            if (amount >= 1.0f) {
                b.Quad({0, 0}, {1, 1});
                break;
            }
            ImageFill clamped = fill;
            clamped.amount = amount;
            Radial(b, clamped);
            break;
        }
    }
}

}  // namespace engine
