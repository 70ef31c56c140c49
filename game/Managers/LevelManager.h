#pragma once
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class Scene;
}

namespace Managers {

/// Scene loading for level exits, the level end and the rope-puzzle win. Loads replace the loaded scene at
/// the end of the frame; an unknown name or build index ends in the engine's error log.
class LevelManager : public engine::Component {
    ENGINE_COMPONENT(LevelManager)
public:
    void Load(std::string_view sceneName);
    /// Loads `scene` again by its build index (the reload on the spider's death).
    void Load(const engine::Scene& scene);
};

}  // namespace Managers
