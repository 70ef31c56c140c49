#pragma once
// The loop's first step: platform events, the replay script, then the input system's update (which raises
// the action callbacks before anything else of the frame runs).
#include <functional>
#include <optional>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"

namespace engine {

class FrameInput final : public EngineSystem {
public:
    FrameInput(InputSystem& input, bool pumpPlatformEvents);

    void SetScript(std::optional<InputScript> script) { _script = std::move(script); }
    /// Called for every platform event before the input system sees it (window close, debug keys).
    void SetEventHook(std::function<void(const SDL_Event&)> hook) { _hook = std::move(hook); }

    void BeginFrame() override;
    int FrameIndex() const { return _frameIndex; }

private:
    InputSystem& _input;
    bool _pump;
    std::optional<InputScript> _script;
    std::function<void(const SDL_Event&)> _hook;
    int _frameIndex = 0;
};

}  // namespace engine
