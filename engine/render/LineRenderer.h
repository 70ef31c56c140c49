#pragma once
// A polyline drawn as a thick strip: positions in world space (or the object's space), width and colour
// blended from start to end along the length, a named material (data/materials.json) for colour and texture.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/render/LineMesh.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"

namespace engine {

class LineRenderer final : public RendererComponent {
    ENGINE_COMPONENT(LineRenderer)
public:
    int positionCount() const { return static_cast<int>(_positions.size()); }
    /// Grows with points at the origin or drops points from the end; negative counts as 0.
    void SetPositionCount(int count);
    /// Room for `count` positions: a line that grows up to it, or one made again in this one's memory, then
    /// takes none from the heap.
    void ReservePositions(int count) { _positions.reserve(static_cast<size_t>(std::max(0, count))); }
    /// Index outside [0, positionCount) logs an error and changes nothing.
    void SetPosition(int index, Vector3 position);
    /// The origin for an index outside [0, positionCount), with an error.
    Vector3 GetPosition(int index) const;
    /// Writes the first min(positionCount, positions.size()) positions; the count does not change.
    void SetPositions(std::span<const Vector3> positions);
    /// Copies the positions into `out` (resized to positionCount); returns the count.
    int GetPositions(std::vector<Vector3>& out) const;
    const std::vector<Vector3>& positions() const { return _positions; }

    /// Positions are world coordinates (true, the default) or in the object's space.
    bool useWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) {
        _useWorldSpace = world;
        BoundsChanged();
    }
    /// The last point joins the first.
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    /// World units; the width at a point is the start-to-end blend times the multiplier.
    float startWidth() const { return _startWidth; }
    void SetStartWidth(float width) {
        _startWidth = width;
        BoundsChanged();
    }
    float endWidth() const { return _endWidth; }
    void SetEndWidth(float width) {
        _endWidth = width;
        BoundsChanged();
    }
    float widthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float multiplier) {
        _widthMultiplier = multiplier;
        BoundsChanged();
    }
    Color startColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    Color endColor() const { return _endColor; }
    void SetEndColor(Color color) { _endColor = color; }
    /// Extra vertices per join (0: mitres) and per end cap (0: square ends).
    int numCornerVertices() const { return _numCornerVertices; }
    void SetNumCornerVertices(int count) { _numCornerVertices = std::max(0, count); }
    int numCapVertices() const { return _numCapVertices; }
    void SetNumCapVertices(int count) { _numCapVertices = std::max(0, count); }

    /// By name in the material library; an unknown name draws with the default material and logs once.
    const std::string& materialName() const { return _material; }
    void SetMaterial(std::string name);
    const Material& material() const;

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;
    void Describe(FieldVisitor& v) override;

private:
    Vector3 WorldPosition(int index) const;

    std::vector<Vector3> _positions;
    bool _useWorldSpace = true;
    bool _loop = false;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    float _widthMultiplier = 1.0f;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    int _numCornerVertices = 0;
    int _numCapVertices = 0;
    std::string _material;
    mutable std::string _reportedMaterial;  // the unknown name already reported
    // The line is rebuilt every frame; these keep their capacity so drawing it does not allocate.
    std::vector<LinePoint> _scratch;
    std::vector<float> _alongScratch;
    LineMeshScratch _meshScratch;
};

}  // namespace engine
