#pragma once
// SDL 2.26's software renderer rasterises triangles with 32-bit integer maths: a textured triangle whose
// area times its texture's size passes about 2^31 (an 800-pixel tile of a 1024-pixel picture at 2560x1440)
// reads outside the texture, and vertices far off screen overflow its edge functions. Triangles bound for it
// are cut here into pieces it draws correctly, and the pieces that lie wholly off screen are dropped.
#include <SDL.h>

#include <vector>

namespace engine {

struct SoftwareTriangleLimits {
    /// The output in pixels (SDL's space: origin top-left, y down).
    int widthPixels = 0;
    int heightPixels = 0;
    /// The larger side of the texture in pixels; 0 for an untextured triangle.
    int textureSizePixels = 0;
};

/// True when SDL's software rasteriser draws the triangle correctly as it is: finite, within its
/// coordinate range, and small enough for its texture. (A triangle wholly off screen is safe too, but the
/// caller may drop it.)
bool IsSafeForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                       const SoftwareTriangleLimits& limits);

/// Appends the triangle to `out` as vertex triples: unchanged when it is safe, else cut at its edges'
/// midpoints until every piece is. Pieces wholly off screen and triangles with a non-finite coordinate
/// are left out.
void AppendSoftwareSafeTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                const SoftwareTriangleLimits& limits, std::vector<SDL_Vertex>& out);

}  // namespace engine
