/*
 * Keeps what one scene can draw and hands it to the render system. Cameras and rigs sit in lists
 * of handles that are tidied on each collection. Renderers go through a grid that starts at the
 * first CollectVisible: until then Add notes only the scene, and that first call walks its objects
 * to fill the grid.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/RendererComponent.h"

namespace engine {
namespace {

// Drops destroyed entries and those whose destruction is pending, then hands out the live, active ones.
template <typename T>
void Collect(std::vector<Ref<T>>& list, std::vector<T*>& out) {
    // Compacts in place, `kept` being the next free slot: of A, null, B the B moves to slot 1 and
    // the list shrinks to 2. A disabled item keeps its slot, so it is handed out again once
    // enabled.
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        T* item = list[i].Get();
        if (!item) continue;
        if (kept != i) list[kept] = list[i];
        ++kept;
        if (item->isActiveAndEnabled() && !item->IsDestroyRequested() && !item->gameObject().IsDestroyRequested())
            out.push_back(item);
    }
    list.resize(kept);
}

}  // namespace

void RenderWorld::Add(RendererComponent& renderer) {
    if (_indexing) {
        _index.Add(renderer);
        return;
    }
    _scene = &renderer.gameObject().scene();
}

template <typename F>
void RenderWorld::ForEachWaiting(F&& take) const {
    // No renderer has registered yet, so there is nothing to walk.
    if (!_scene) return;
    for (const auto& object : _scene->Objects())
        for (const auto& owned : object->components())
            if (auto* renderer = dynamic_cast<RendererComponent*>(owned.get()); renderer && renderer->_registered)
                take(*renderer);
}

size_t RenderWorld::waitingCount() const {
    size_t count = 0;
    if (!_indexing) ForEachWaiting([&](RendererComponent&) { ++count; });
    return count;
}
void RenderWorld::Add(Camera& camera) { _cameras.emplace_back(&camera); }
void RenderWorld::Add(CameraRig& rig) { _rigs.emplace_back(&rig); }

void RenderWorld::CollectVisible(const Rect& view, std::vector<RendererComponent*>& out) {
    if (!_indexing) {
        _indexing = true;
        // The grid holds them from now on; destroyed ones leave it themselves.
        ForEachWaiting([&](RendererComponent& r) { _index.Add(r); });
    }
    _index.Query(view, out);
}
void RenderWorld::CollectCameras(std::vector<Camera*>& out) { Collect(_cameras, out); }
void RenderWorld::CollectRigs(std::vector<CameraRig*>& out) { Collect(_rigs, out); }

}  // namespace engine
