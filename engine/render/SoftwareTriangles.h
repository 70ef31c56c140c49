#pragma once
// SDL's software rasteriser (the offscreen driver's, and the fallback without a GPU) multiplies a triangle's
// doubled area by a texel coordinate in 32-bit integers. A textured triangle that is large on screen and
// reaches far into a large texture overflows: it samples outside the texture and can crash, which a big
// window (7680 x 4320) or a big background quad hits. Splitting such triangles into smaller ones keeps every
// product in range and draws the same picture, since colours and texture coordinates are affine across a
// triangle.
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

/// Whether some triangle (`indices`, or the vertices in threes when null) is too large for the software
/// rasteriser with a texture of that size.
bool HasOversizedTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                           int textureWidth, int textureHeight);

/// The same triangles as an indexed list, the oversized ones split at their edges' midpoints until each is
/// small enough (or a depth limit is reached). The outputs are cleared first.
void SplitOversizedTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                             int textureWidth, int textureHeight, std::vector<Vertex>& outVertices,
                             std::vector<int>& outIndices);

}  // namespace engine
