#pragma once
// The base of every component that draws into the world: sprites, lines, particles. The render system draws
// them by sortingOrder, then by creation order.
#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer;

/// What a drawing component gets for one frame; the buffers are shared scratch space, cleared by the user.
struct RenderContext {
    Renderer& renderer;
    const CameraView& view;
    std::vector<Vertex>& vertices;
    std::vector<int>& indices;
};

class RendererComponent : public Component {
public:
    RendererComponent();

    /// Lower orders draw first (further back); equal orders draw in creation order.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    uint64_t creationSequence() const { return _creationSequence; }

    /// World-space box around what is drawn (z = the object's z, no depth).
    virtual Bounds bounds() const = 0;
    virtual void Draw(RenderContext& context) = 0;

    void OnEnable() override;

protected:
    /// Derived Describe calls this for the shared fields.
    void DescribeRenderer(FieldVisitor& v) { v.Field("_sortingOrder", _sortingOrder); }

    int _sortingOrder = 0;

private:
    uint64_t _creationSequence;
    bool _registered = false;
};

}  // namespace engine
