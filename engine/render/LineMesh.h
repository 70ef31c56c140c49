#pragma once
// Turns a polyline in screen pixels into triangles: mitred joins where the turn is gentle, bevelled or
// rounded where it is sharp, optional round caps. Shared vertices along the strip, so a translucent line
// does not darken where its segments meet.
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct LinePoint {
    Vector2 position{0.0f};
    float halfWidth = 1.0f;
    Color32 color;
    /// Texture coordinate along the line.
    float u = 0.0f;
};

struct LineMeshOptions {
    bool loop = false;
    /// Extra vertices per join; 0 gives mitres (bevels where a mitre would spike).
    int cornerVertices = 0;
    /// Vertices per round end cap; 0 gives square-cut ends.
    int capVertices = 0;
};

/// Working space of BuildLineMesh. A renderer that rebuilds its line every frame keeps one, so the build
/// reuses these buffers instead of allocating new ones each time.
struct LineMeshScratch {
    /// The vertex pairs that end the incoming segment and start the outgoing one at a point; equal at a mitre.
    struct Station {
        int inLeft, inRight, outLeft, outRight;
    };
    std::vector<LinePoint> points;
    std::vector<Station> stations;
};

/// Appends the line's vertices and indices to the buffers; fewer than two distinct points add nothing.
void BuildLineMesh(const std::vector<LinePoint>& points, const LineMeshOptions& options,
                   std::vector<Vertex>& vertices, std::vector<int>& indices);
void BuildLineMesh(const std::vector<LinePoint>& points, const LineMeshOptions& options,
                   std::vector<Vertex>& vertices, std::vector<int>& indices, LineMeshScratch& scratch);

}  // namespace engine
