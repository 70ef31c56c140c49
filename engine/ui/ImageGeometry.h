#pragma once
// The triangles of an image: a quad, or the part of it that a fill amount shows (a bar from one edge, or a
// pie from one edge's middle around the centre).
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class ImageType { Simple = 0, Filled = 1 };
/// Horizontal and vertical fill from an edge; Radial360 sweeps around the centre.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

struct ImageFill {
    ImageType type = ImageType::Simple;
    FillMethod method = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    /// [0, 1]
    float amount = 1.0f;
    /// Radial only: the sweep turns clockwise on screen.
    bool clockwise = true;
};

/// Appends the image's triangles. `uvBottomLeft` / `uvTopRight` are the texture coordinates of the rectangle's
/// corners; the fill's vertices take theirs in proportion.
void BuildImageGeometry(const Rect& pixelRect, Vector2 uvBottomLeft, Vector2 uvTopRight, Color32 color,
                        const ImageFill& fill, std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
