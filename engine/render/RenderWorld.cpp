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
    // Until something draws (never, headless), destroyed renderers are dropped whenever the list has
    // doubled, so a long run that makes and destroys effects keeps it small.
    if (_renderers.size() >= _compactAt) {
        std::erase_if(_renderers, [](const Ref<RendererComponent>& r) { return !r.Get(); });
        _compactAt = std::max<size_t>(64, _renderers.size() * 2);
    }
    _renderers.emplace_back(&renderer);
}
void RenderWorld::Add(Camera& camera) { _cameras.emplace_back(&camera); }
void RenderWorld::Add(CameraRig& rig) { _rigs.emplace_back(&rig); }

void RenderWorld::CollectVisible(const Rect& view, std::vector<RendererComponent*>& out) {
    if (!_indexing) {
        _indexing = true;
        for (auto& ref : _renderers)
            if (RendererComponent* r = ref.Get()) _index.Add(*r);
        _renderers.clear();  // the grid holds them from now on; destroyed ones leave it themselves
    }
    _index.Query(view, out);
}
void RenderWorld::CollectCameras(std::vector<Camera*>& out) { Collect(_cameras, out); }
void RenderWorld::CollectRigs(std::vector<CameraRig*>& out) { Collect(_rigs, out); }

}  // namespace engine
