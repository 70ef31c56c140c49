#pragma once
// Keeps the current audio library in step with the frame: listener position, then sound upkeep.
#include "engine/core/Math.h"
#include "engine/scene/Engine.h"

#include <functional>
#include <optional>

namespace engine {

class AudioSystem final : public EngineSystem {
public:
    /// `listenerPosition` (e.g. the camera's) is asked once a frame; nothing leaves the listener where it is.
    explicit AudioSystem(std::function<std::optional<Vector3>()> listenerPosition = {});

    /// Runs at the render step, after the camera has followed its target, so sounds and listener match
    /// what the frame shows.
    void Render() override;

private:
    std::function<std::optional<Vector3>()> _listenerPosition;
};

}  // namespace engine
