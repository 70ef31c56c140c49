#pragma once
// A scene's canvases, as they register when first enabled.
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Canvas;

class UiWorld final : public SceneService {
public:
    void Add(Canvas& canvas);
    /// Active and enabled canvases, in registration order.
    void Collect(std::vector<Canvas*>& out);

private:
    std::vector<Ref<Canvas>> _canvases;
};

}  // namespace engine
