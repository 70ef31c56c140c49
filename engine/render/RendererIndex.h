#pragma once
// A scene's drawing components in a uniform grid over the world, so a frame visits only those near the view.
// Pieces that lie still (ground, props, trap lines nobody springs) cost nothing while they are off screen:
// a renderer is placed once and placed again only after it reports a change to its bounds (its transform or
// one above it moved, or one of its own fields changed). Renderers whose bounds change as they run
// (particle systems) and boxes too large or not finite for the grid are tested every frame instead.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {

class RendererComponent;

class RendererIndex {
public:
    /// World units per cell side: a few props or trap lines to a cell.
    static constexpr float kCellSize = 4.0f;

    RendererIndex() = default;
    RendererIndex(const RendererIndex&) = delete;
    RendererIndex& operator=(const RendererIndex&) = delete;
    ~RendererIndex();

    void Add(RendererComponent& renderer);
    /// Takes the renderer out and stops watching its transform.
    void Remove(RendererComponent& renderer);
    /// Takes the renderer out without touching its transform (it may be gone already).
    void Forget(RendererComponent& renderer);
    /// The renderer's bounds may have changed: it is placed again before the next query.
    void MarkChanged(RendererComponent& renderer);

    /// Appends the renderers that are active, enabled and not being destroyed whose bounds overlap `view`,
    /// each once, in no particular order.
    void Query(const Rect& view, std::vector<RendererComponent*>& out);

    size_t size() const { return _count; }
    /// Renderers tested on every query rather than through the grid (tests).
    size_t unplacedCount() const { return _unplaced.size(); }

private:
    using CellKey = uint64_t;
    static CellKey Key(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    void Place(RendererComponent& renderer);
    void TakeOut(RendererComponent& renderer);
    void Offer(RendererComponent& renderer, const Rect& box, const Rect& view, std::vector<RendererComponent*>& out);

    std::unordered_map<CellKey, std::vector<RendererComponent*>> _cells;
    std::vector<RendererComponent*> _changed;   // to place again before the next query
    std::vector<RendererComponent*> _unplaced;  // tested on every query
    size_t _count = 0;
    uint32_t _queryStamp = 0;
};

}  // namespace engine
