#pragma once
// A flat-coloured polygon from data: gives the SpriteRenderer beside it a sprite whose geometry is the
// polygon, triangulated (simple polygons, either winding). For ponds, paths and other level shapes.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PolygonFill final : public Component {
    ENGINE_COMPONENT(PolygonFill)
public:
    void Awake() override;
    void Describe(FieldVisitor& v) override;

    /// Triangles of a simple polygon by ear clipping, three indices each; empty for fewer than 3 points.
    static std::vector<uint16_t> Triangulate(const std::vector<Vector2>& polygon);

    void SetPoints(std::vector<Vector2> points);

private:
    void Rebuild();
    std::vector<Vector2> _points;  // local to the object, world units
};

}  // namespace engine
