/*
 * Finds textured triangles whose area and texture coordinates would together overflow SDL's 32-bit
 * software rasteriser, and cuts them into smaller ones. A caller asks HasOversizedTriangles first,
 * which changes nothing, and calls SplitOversizedTriangles when the answer is yes. Both walk the
 * triangles the same way and apply the same size test.
 */
#include "engine/render/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// SDL keeps positions with one fractional bit, so its doubled area is 4 x ours; with the texel coordinate
// the product must stay below 2^31. Half of that leaves room for rounding.
constexpr double kLimit = 1073741824.0;  // 2^30
// Each level quarters a triangle; six levels make at most 4096 of one.
constexpr int kMaxDepth = 6;

// An 800x800 tile showing a whole 1024x1024 texture has a doubled area of 640000 per triangle: 4 *
// 640000 * 1025 is about 2.6 billion, over the limit. One cut quarters the area, and about 656
// million passes.
bool Oversized(const Vertex& a, const Vertex& b, const Vertex& c, int textureWidth, int textureHeight) {
    double doubledArea = std::abs((static_cast<double>(b.position.x) - a.position.x) * (c.position.y - a.position.y) -
                                  (static_cast<double>(c.position.x) - a.position.x) * (b.position.y - a.position.y));
    double texel = 0.0;
    for (const Vertex* v : {&a, &b, &c})
        texel = std::max({texel, std::abs(static_cast<double>(v->uv.x)) * textureWidth,
                          std::abs(static_cast<double>(v->uv.y)) * textureHeight});
    return 4.0 * doubledArea * (texel + 1.0) >= kLimit;
}

uint8_t Mid(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a + b + 1) / 2); }

// The order of the ends does not matter, so two triangles that are both cut along a shared edge
// meet at the same point.
Vertex Midpoint(const Vertex& a, const Vertex& b) {
    Color32 color{Mid(a.color.r, b.color.r), Mid(a.color.g, b.color.g), Mid(a.color.b, b.color.b),
                  Mid(a.color.a, b.color.a)};
    return {(a.position + b.position) * 0.5f, color, (a.uv + b.uv) * 0.5f};
}

// Pieces are three corners and the middle, each with the original winding. Vertices are not shared
// between them, so the indices simply count up.
void Emit(const Vertex& a, const Vertex& b, const Vertex& c, int textureWidth, int textureHeight, int depth,
          std::vector<Vertex>& out, std::vector<int>& indices) {
    if (depth >= kMaxDepth || !Oversized(a, b, c, textureWidth, textureHeight)) {
        for (const Vertex* v : {&a, &b, &c}) {
            indices.push_back(static_cast<int>(out.size()));
            out.push_back(*v);
        }
        return;
    }
    Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    Emit(a, ab, ca, textureWidth, textureHeight, depth + 1, out, indices);
    Emit(ab, b, bc, textureWidth, textureHeight, depth + 1, out, indices);
    Emit(ca, bc, c, textureWidth, textureHeight, depth + 1, out, indices);
    Emit(ab, bc, ca, textureWidth, textureHeight, depth + 1, out, indices);
}

template <typename Visit>
void ForEachTriangle(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, Visit&& visit) {
    int count = indices ? indexCount : vertexCount;
    // One or two leftover entries at the end form no triangle and are ignored; a triangle with an
    // index outside the vertices is skipped.
    for (int i = 0; i + 2 < count; i += 3) {
        int a = indices ? indices[i] : i, b = indices ? indices[i + 1] : i + 1, c = indices ? indices[i + 2] : i + 2;
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        if (visit(vertices[a], vertices[b], vertices[c])) return;
    }
}

}  // namespace

bool HasOversizedTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                           int textureWidth, int textureHeight) {
    bool found = false;
    ForEachTriangle(vertices, vertexCount, indices, indexCount, [&](const Vertex& a, const Vertex& b, const Vertex& c) {
        found = Oversized(a, b, c, textureWidth, textureHeight);
        return found;
    });
    return found;
}

// Small triangles are copied too, in their original order, so the output replaces the whole draw.
// The output vectors must not hold the input, as they are cleared first.
void SplitOversizedTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                             int textureWidth, int textureHeight, std::vector<Vertex>& outVertices,
                             std::vector<int>& outIndices) {
    outVertices.clear();
    outIndices.clear();
    ForEachTriangle(vertices, vertexCount, indices, indexCount, [&](const Vertex& a, const Vertex& b, const Vertex& c) {
        Emit(a, b, c, textureWidth, textureHeight, 0, outVertices, outIndices);
        return false;
    });
}

}  // namespace engine
