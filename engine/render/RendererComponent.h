#pragma once
// The base of every component that draws into the world: sprites, lines, particles. The render system draws
// them by sortingOrder, then by creation order.
#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformWatcher.h"

namespace engine {

class Renderer;

/// What a drawing component gets for one frame; the buffers are shared scratch space, cleared by the user.
struct RenderContext {
    Renderer& renderer;
    const CameraView& view;
    std::vector<Vertex>& vertices;
    std::vector<int>& indices;
};

class RendererIndex;

class RendererComponent : public Component, private TransformWatcher {
public:
    RendererComponent();
    ~RendererComponent() override;

    /// Lower orders draw first (further back); equal orders draw in creation order.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    uint64_t creationSequence() const { return _creationSequence; }

    /// World-space box around what is drawn (z = the object's z, no depth).
    virtual Bounds bounds() const = 0;
    virtual void Draw(RenderContext& context) = 0;
    /// False where the bounds change as the component runs (particles): they are then read every frame
    /// instead of being kept in the scene's renderer grid.
    virtual bool HasSteadyBounds() const { return true; }

    void OnEnable() override;
    void OnDestroy() override;

protected:
    /// Derived Describe calls this for the shared fields.
    void DescribeRenderer(FieldVisitor& v) {
        v.Field("_sortingOrder", _sortingOrder);
        BoundsChanged();  // data may have written any field bounds() reads
    }
    /// Derived classes call this whenever something their bounds() reads changes (the transform is watched
    /// for them).
    void BoundsChanged();

    int _sortingOrder = 0;

private:
    friend class RendererIndex;
    friend class RenderWorld;
    void TransformChanged() override { BoundsChanged(); }

    uint64_t _creationSequence;
    bool _registered = false;
    // Where RendererIndex keeps this renderer.
    struct IndexEntry {
        RendererIndex* owner = nullptr;
        Rect box;                            // the world bounds when last placed
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // the cells it is listed in (none while x1 < x0)
        bool changed = false;                // waiting to be placed again
        bool unplaced = false;               // tested on every query
        uint32_t seen = 0;                   // the last query that offered it
    } _index;
};

}  // namespace engine
