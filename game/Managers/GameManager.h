#pragma once
#include "engine/scene/Component.h"

namespace Managers {

/// The game-wide display settings: hides the system cursor and asks for 60 frames per second.
class GameManager : public engine::Component {
    ENGINE_COMPONENT(GameManager)
public:
    void Start() override;
};

}  // namespace Managers
