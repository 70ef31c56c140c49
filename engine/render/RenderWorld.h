#pragma once
// A scene's drawing components, cameras and camera rigs, as they register themselves when first enabled.
// Handles, not pointers: a destroyed component drops out on the next pass.
#include <vector>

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

    /// Active and enabled renderers, in registration order.
    void CollectRenderers(std::vector<RendererComponent*>& out);
    void CollectCameras(std::vector<Camera*>& out);
    void CollectRigs(std::vector<CameraRig*>& out);

private:
    std::vector<Ref<RendererComponent>> _renderers;
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<CameraRig>> _rigs;
};

}  // namespace engine
