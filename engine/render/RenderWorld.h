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
    /// Renderers the grid will take when it starts: registered ones of the scene that still exist (tests).
    size_t waitingCount() const;

private:
    /// Every registered renderer of the scene, in creation order, for the grid's start.
    template <typename F>
    void ForEachWaiting(F&& take) const;

    // Until the grid starts, registering keeps nothing but the scene: the grid then finds its renderers
    // among the scene's objects, so play that never draws (headless) keeps no list to grow.
    Scene* _scene = nullptr;
    RendererIndex _index;
    bool _indexing = false;
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<CameraRig>> _rigs;
};

}  // namespace engine
