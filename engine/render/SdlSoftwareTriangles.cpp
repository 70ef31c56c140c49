#include "engine/render/SdlSoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// SDL keeps positions with one fixed-point bit, so an edge function multiplies two coordinate differences
// of up to twice the pixel extent: |coordinates| below 8192 keep each product under 2^30.
constexpr float kMaxCoordinate = 8192.0f;
// Its texture lookup multiplies the texture coordinate (up to the texture's size) by eight times the
// triangle's pixel area in a 32-bit int; a factor of 16 below 2^31 leaves room for rounding.
constexpr double kMaxAreaTimesTexture = 134217728.0;  // 2^27
// Every cut halves the edges; no sane triangle needs more, and it bounds the work on absurd input.
constexpr int kMaxDepth = 24;

bool Finite(const SDL_Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

struct Box {
    float xMin, yMin, xMax, yMax;
};

Box BoxOf(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return {std::min({a.position.x, b.position.x, c.position.x}), std::min({a.position.y, b.position.y, c.position.y}),
            std::max({a.position.x, b.position.x, c.position.x}), std::max({a.position.y, b.position.y, c.position.y})};
}

bool OffScreen(const Box& box, const SoftwareTriangleLimits& limits) {
    return box.xMax < 0.0f || box.yMax < 0.0f || box.xMin > static_cast<float>(limits.widthPixels) ||
           box.yMin > static_cast<float>(limits.heightPixels);
}

bool WithinCoordinates(const Box& box) {
    return box.xMin > -kMaxCoordinate && box.yMin > -kMaxCoordinate && box.xMax < kMaxCoordinate &&
           box.yMax < kMaxCoordinate;
}

double Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    double abx = double(b.position.x) - a.position.x, aby = double(b.position.y) - a.position.y;
    double acx = double(c.position.x) - a.position.x, acy = double(c.position.y) - a.position.y;
    return std::abs(abx * acy - aby * acx) * 0.5;
}

bool SmallEnoughForTexture(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int textureSize) {
    return textureSize <= 0 || Area(a, b, c) * textureSize < kMaxAreaTimesTexture;
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mix = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((static_cast<int>(p) + q + 1) / 2); };
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    m.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
               mix(a.color.a, b.color.a)};
    return m;
}

void Append(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SoftwareTriangleLimits& limits,
            int depth, std::vector<SDL_Vertex>& out) {
    Box box = BoxOf(a, b, c);
    if (OffScreen(box, limits)) return;
    if (WithinCoordinates(box) && SmallEnoughForTexture(a, b, c, limits.textureSizePixels)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    if (depth >= kMaxDepth) return;  // cannot be drawn safely: left out rather than read out of bounds
    // Four pieces at the edges' midpoints, each keeping the triangle's winding.
    SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    Append(a, ab, ca, limits, depth + 1, out);
    Append(ab, b, bc, limits, depth + 1, out);
    Append(ca, bc, c, limits, depth + 1, out);
    Append(ab, bc, ca, limits, depth + 1, out);
}

}  // namespace

bool IsSafeForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                       const SoftwareTriangleLimits& limits) {
    if (!Finite(a) || !Finite(b) || !Finite(c)) return false;
    return WithinCoordinates(BoxOf(a, b, c)) && SmallEnoughForTexture(a, b, c, limits.textureSizePixels);
}

void AppendSoftwareSafeTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                const SoftwareTriangleLimits& limits, std::vector<SDL_Vertex>& out) {
    if (!Finite(a) || !Finite(b) || !Finite(c)) return;
    Append(a, b, c, limits, 0, out);
}

}  // namespace engine
