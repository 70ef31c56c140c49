/*
 * Holds a list of points and draws them as a strip whose width and colour blend from start to end.
 * Draw measures the line in world units, projects the points to pixels, has BuildLineMesh make the
 * triangles and hands them to the renderer. The methods that change points call BoundsChanged,
 * because bounds is computed from the points. Points are local or world positions depending on
 * _useWorldSpace, and WorldPosition settles which for both bounds and Draw.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Points below the new count keep their values, added ones start at zero, and a negative count
    // empties the line.
    _positions.resize(static_cast<size_t>(std::max(0, count)), Vector3(0.0f));
    BoundsChanged();
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("Line renderer '{}': position index {} out of range (count {})", name(), index, positionCount());
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
    BoundsChanged();
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("Line renderer '{}': position index {} out of range (count {})", name(), index, positionCount());
        return Vector3(0.0f);
    }
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // The count stays as it is: with 3 points held, 5 given positions lose the last two, while 2
    // given leave the third point unchanged.
    size_t n = std::min(positions.size(), _positions.size());
    std::copy_n(positions.begin(), n, _positions.begin());
    BoundsChanged();
}

int LineRenderer::GetPositions(std::vector<Vector3>& out) const {
    out = _positions;
    return positionCount();
}

void LineRenderer::SetMaterial(std::string name) { _material = std::move(name); }

const Material& LineRenderer::material() const {
    auto& library = MaterialLibrary::Instance();
    if (_material.empty()) return library.Default();
    if (const Material* m = library.Find(_material)) return *m;
    // Draw asks for the material each time, so remembering the reported name keeps one bad name
    // from filling the log every frame.
    if (_reportedMaterial != _material) {
        _reportedMaterial = _material;
        Log::Error("Line renderer '{}': unknown material '{}'; drawing with '{}'", name(), _material,
                   MaterialLibrary::DefaultName);
    }
    return library.Default();
}

// Does no range check; callers must pass an index below positionCount.
Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = _positions[static_cast<size_t>(index)];
    return _useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    // Without points there is nothing to enclose, so the result is an empty box at the object's
    // position.
    if (_positions.empty()) return {transform().position(), Vector3(0.0f)};
    Bounds b{WorldPosition(0), Vector3(0.0f)};
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    // The strip reaches half its widest width past the points.
    float pad = std::max(std::abs(_startWidth), std::abs(_endWidth)) * std::abs(_widthMultiplier) * 0.5f;
    // Widths 0.2 and 0.6 with multiplier 2 give a pad of 0.6 * 2 * 0.5 = 0.6 on x and y.
    b.extents += Vector3(pad, pad, 0.0f);
    // Flattened in z, even when the points differ in depth.
    b.extents.z = 0.0f;
    return b;
}

void LineRenderer::Draw(RenderContext& ctx) {
    int n = positionCount();
    if (n < 2) return;
    const Material& mat = material();
    // Lengths along the line, for the width and colour blends and the texture coordinate.
    _scratch.resize(static_cast<size_t>(n));
    float total = 0.0f;
    std::vector<float>& along = _alongScratch;
    along.assign(static_cast<size_t>(n), 0.0f);
    Vector3 previous = WorldPosition(0);
    // A first pass has to finish the total before the second can turn each length into a fraction
    // of it.
    for (int i = 0; i < n; ++i) {
        Vector3 world = WorldPosition(i);
        // Depth is left out, as the orthographic projection ignores it too.
        if (i > 0) total += std::sqrt(SqrMagnitude(Vector2(world.x - previous.x, world.y - previous.y)));
        along[static_cast<size_t>(i)] = total;
        _scratch[static_cast<size_t>(i)].position = ctx.view.WorldToScreen(world);
        previous = world;
    }
    for (int i = 0; i < n; ++i) {
        LinePoint& p = _scratch[static_cast<size_t>(i)];
        // When all points coincide the total is 0; t then stays 0 instead of dividing by zero.
        float t = total > 0.0f ? along[static_cast<size_t>(i)] / total : 0.0f;
        // Widths 0.1 to 0.3 with multiplier 1 give 0.2 at the midpoint, which at 72 pixels per
        // unit is a half width of 7.2 pixels.
        float width = (_startWidth + (_endWidth - _startWidth) * t) * _widthMultiplier;
        p.halfWidth = std::abs(width) * 0.5f * ctx.view.pixelsPerUnit;
        p.color = Color32::From(Color::Lerp(_startColor, _endColor, t) * mat.color);
        // Tiling counts u in world units, so the texture repeats with length; otherwise u runs
        // from 0 to 1 and stretches over the line.
        p.u = mat.lineTextureMode == LineTextureMode::Tile ? along[static_cast<size_t>(i)] : t;
    }
    // BuildLineMesh appends, so geometry left in the context's shared buffers would be drawn again
    // here.
    ctx.vertices.clear();
    ctx.indices.clear();
    BuildLineMesh(_scratch, {.loop = _loop, .cornerVertices = _numCornerVertices, .capVertices = _numCapVertices},
                  ctx.vertices, ctx.indices, _meshScratch);
    // Two or more points can still yield no triangles when they all fall on one spot.
    if (ctx.indices.empty()) return;
    const TextureHandle* texture = nullptr;
    if (auto tex = mat.texture()) {
        float lengthPixels = total * ctx.view.pixelsPerUnit;
        // The size passed along is in pixels: the length, capped at 1024, by the full width at the
        // first point.
        texture = ctx.renderer.TextureFor(*tex, std::min(lengthPixels, 1024.0f), _scratch[0].halfWidth * 2.0f);
    }
    ctx.renderer.DrawGeometry(texture, ctx.vertices.data(), static_cast<int>(ctx.vertices.size()), ctx.indices.data(),
                              static_cast<int>(ctx.indices.size()));
}

void LineRenderer::Describe(FieldVisitor& v) {
    v.Field("_positions", _positions);
    v.Field("_useWorldSpace", _useWorldSpace);
    v.Field("_loop", _loop);
    v.Field("_startWidth", _startWidth, FieldRange::AtLeast(0));
    v.Field("_endWidth", _endWidth, FieldRange::AtLeast(0));
    v.Field("_widthMultiplier", _widthMultiplier, FieldRange::AtLeast(0));
    v.Field("_startColor", _startColor);
    v.Field("_endColor", _endColor);
    v.Field("_numCornerVertices", _numCornerVertices, FieldRange::AtLeast(0));
    v.Field("_numCapVertices", _numCapVertices, FieldRange::AtLeast(0));
    v.Field("_material", _material);
    DescribeRenderer(v);
}

}  // namespace engine
