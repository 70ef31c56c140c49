#pragma once
// A scene's drawing components, cameras and camera rigs, as they register themselves when first enabled.
// Handles, not pointers: a destroyed component drops out on the next pass.
#include <vector>

#include "engine/render/RendererIndex.h"
#include "engine/scene/Scene.h"

namespace engine {

class RendererComponent;
class Camera;
class CameraRig;

class RenderWorld final : public SceneService {
public:
    void Add(RendererComponent& renderer);
    void Add(Camera& camera);
    void Add(CameraRig& rig);

    /// Active and enabled renderers whose bounds touch `view` (world units), in no particular order. The
    /// first call starts the grid that keeps this cheap (RendererIndex); headless runs never draw and so
    /// never pay for it.
    void CollectVisible(const Rect& view, std::vector<RendererComponent*>& out);
    void CollectCameras(std::vector<Camera*>& out);
    void CollectRigs(std::vector<CameraRig*>& out);

    /// The grid, once started (tests).
    const RendererIndex& index() const { return _index; }
    /// Renderers listed while nothing has drawn yet, destroyed ones not yet dropped included (tests).
    size_t waitingCount() const { return _renderers.size(); }

private:
    std::vector<Ref<RendererComponent>> _renderers;  // registered before the grid started
    size_t _compactAt = 64;
    RendererIndex _index;
    bool _indexing = false;
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<CameraRig>> _rigs;
};

}  // namespace engine
