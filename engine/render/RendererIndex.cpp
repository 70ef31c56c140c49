/*
 * A grid of square cells that finds the renderers touching a view without testing them all. Added
 * or changed renderers only join a waiting list; the next Query reads their bounds and places them
 * before it searches, so several changes between two queries cost one placement. Renderers with
 * moving bounds, or with a box that is oversized or not finite, stay in a separate list tested on
 * every query. Each renderer carries its own index entry, which must match the lists here, since
 * removal relies on it.
 */
#include "engine/render/RendererIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// A box over more cells than this (a huge backdrop, a line to the far distance) is cheaper tested every
// frame than listed everywhere.
constexpr int kMaxCellsPerRenderer = 1024;

Rect BoxOf(const Bounds& b) { return Rect::MinMax(ToVector2(b.min()), ToVector2(b.max())); }

bool Finite(const Rect& r) {
    return std::isfinite(r.xMin) && std::isfinite(r.yMin) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Floor rather than a plain cast: a quotient of -0.25 belongs to cell -1, while the cast would
// give 0 and merge the cells on both sides of zero.
int CellOf(float coordinate) { return static_cast<int>(std::floor(coordinate / RendererIndex::kCellSize)); }

// A box touching the view's edge is drawn; one that is not a number touches nothing.
bool Touches(const Rect& box, const Rect& view) {
    return box.xMax() >= view.xMin && box.xMin <= view.xMax() && box.yMax() >= view.yMin && box.yMin <= view.yMax();
}

// Checked at query time, so a disabled renderer keeps its cells and needs no placing when it is
// enabled again.
bool Drawable(const RendererComponent& r) {
    return r.isActiveAndEnabled() && !r.IsDestroyRequested() && !r.gameObject().IsDestroyRequested();
}

}  // namespace

// Renderers may outlive the index and call their owner when they change or die, so the pointer is
// cleared. A renderer added since the last query is only in `_changed`, hence the third loop.
RendererIndex::~RendererIndex() {
    for (auto& [key, list] : _cells)
        for (RendererComponent* r : list) r->_index.owner = nullptr;
    for (RendererComponent* r : _unplaced) r->_index.owner = nullptr;
    for (RendererComponent* r : _changed) r->_index.owner = nullptr;
}

void RendererIndex::Add(RendererComponent& renderer) {
    if (renderer._index.owner) return;
    renderer._index = {};
    renderer._index.owner = this;
    ++_count;
    if (!renderer.HasSteadyBounds()) {
        renderer._index.unplaced = true;
        _unplaced.push_back(&renderer);
        return;
    }
    renderer.transform().AddWatcher(static_cast<TransformWatcher&>(renderer));
    MarkChanged(renderer);
}

// Needs a living transform to unhook the watcher. Forget does the rest from the entry alone, so
// the renderer's destructor can call it directly.
void RendererIndex::Remove(RendererComponent& renderer) {
    if (renderer._index.owner != this) return;
    if (renderer.HasSteadyBounds()) renderer.transform().RemoveWatcher(static_cast<TransformWatcher&>(renderer));
    Forget(renderer);
}

void RendererIndex::Forget(RendererComponent& renderer) {
    if (renderer._index.owner != this) return;
    TakeOut(renderer);
    if (renderer._index.changed) std::erase(_changed, &renderer);
    renderer._index = {};
    --_count;
}

void RendererIndex::MarkChanged(RendererComponent& renderer) {
    // The flag keeps a renderer in `_changed` at most once, which also lets Forget skip the search
    // when it is not set.
    if (renderer._index.changed || !renderer.HasSteadyBounds()) return;
    renderer._index.changed = true;
    _changed.push_back(&renderer);
}

void RendererIndex::TakeOut(RendererComponent& renderer) {
    auto& entry = renderer._index;
    // Walks the cells recorded by Place; the empty range 0 to -1 skips the loop. Filling the gap
    // with the last element changes the order within a cell, which is harmless as Query promises
    // none.
    for (int x = entry.x0; x <= entry.x1; ++x)
        for (int y = entry.y0; y <= entry.y1; ++y) {
            auto cell = _cells.find(Key(x, y));
            if (cell == _cells.end()) continue;
            auto& list = cell->second;
            auto at = std::find(list.begin(), list.end(), &renderer);
            if (at == list.end()) continue;
            *at = list.back();
            list.pop_back();
        }
    entry.x0 = entry.y0 = 0;
    entry.x1 = entry.y1 = -1;
    if (entry.unplaced) {
        std::erase(_unplaced, &renderer);
        entry.unplaced = false;
    }
}

void RendererIndex::Place(RendererComponent& renderer) {
    TakeOut(renderer);
    auto& entry = renderer._index;
    entry.box = BoxOf(renderer.bounds());
    if (Finite(entry.box)) {
        int x0 = CellOf(entry.box.xMin), x1 = CellOf(entry.box.xMax());
        int y0 = CellOf(entry.box.yMin), y1 = CellOf(entry.box.yMax());
        // A box over 32 by 32 cells makes exactly 1024 and is listed; 33 by 32 makes 1056 and goes
        // to the unplaced list.
        if (static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) <= kMaxCellsPerRenderer) {
            for (int x = x0; x <= x1; ++x)
                for (int y = y0; y <= y1; ++y) _cells[Key(x, y)].push_back(&renderer);
            entry.x0 = x0;
            entry.x1 = x1;
            entry.y0 = y0;
            entry.y1 = y1;
            return;
        }
    }
    entry.unplaced = true;
    _unplaced.push_back(&renderer);
}

void RendererIndex::Offer(RendererComponent& renderer, const Rect& box, const Rect& view,
                          std::vector<RendererComponent*>& out) {
    // Without the stamp, a renderer lying across four visible cells would be drawn four times.
    if (renderer._index.seen == _queryStamp) return;  // listed in several cells
    renderer._index.seen = _queryStamp;
    if (Touches(box, view) && Drawable(renderer)) out.push_back(&renderer);
}

void RendererIndex::Query(const Rect& view, std::vector<RendererComponent*>& out) {
    // Placing may add to the list (a renderer reporting a change while its bounds are read): index, not
    // iterators.
    for (size_t i = 0; i < _changed.size(); ++i) {
        RendererComponent& r = *_changed[i];
        // Cleared before Place, so that a change reported while the bounds are read queues the
        // renderer again instead of being lost.
        r._index.changed = false;
        Place(r);
    }
    _changed.clear();

    if (++_queryStamp == 0) ++_queryStamp;  // 0 means "never offered"
    if (Finite(view)) {
        // A view of 40 by 30 cells would take 1200 lookups; with 300 cells in the map, walking
        // those 300 is cheaper. Both ways offer the same renderers, as Offer tests each box
        // against the view.
        int x0 = CellOf(view.xMin), x1 = CellOf(view.xMax()), y0 = CellOf(view.yMin), y1 = CellOf(view.yMax());
        // A view over more cells than there are listed ones is read from the list of cells instead.
        if (static_cast<double>(x1 - x0 + 1) * (y1 - y0 + 1) <= static_cast<double>(_cells.size())) {
            for (int x = x0; x <= x1; ++x)
                for (int y = y0; y <= y1; ++y) {
                    auto cell = _cells.find(Key(x, y));
                    if (cell == _cells.end()) continue;
                    for (RendererComponent* r : cell->second) Offer(*r, r->_index.box, view, out);
                }
        } else {
            for (auto& [key, list] : _cells)
                for (RendererComponent* r : list) Offer(*r, r->_index.box, view, out);
        }
    }
    for (RendererComponent* r : _unplaced) {
        // Particle systems move as they run; an oversized box is as it was placed.
        Rect box = r->HasSteadyBounds() ? r->_index.box : BoxOf(r->bounds());
        Offer(*r, box, view, out);
    }
}

}  // namespace engine
