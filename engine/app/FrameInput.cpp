/*
 * Feeds device events and scripted ones into the input system, then updates it once per frame.
 */
#include "engine/app/FrameInput.h"

namespace engine {

FrameInput::FrameInput(InputSystem& input, bool pumpPlatformEvents) : _input(input), _pump(pumpPlatformEvents) {}

void FrameInput::BeginFrame() {
    if (_pump) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (_hook) _hook(event);
            _input.ProcessEvent(event);
        }
    }
    // Applied after the real events, with index 0 on the first frame.
    if (_script) _script->Apply(_frameIndex, _input);
    _input.Update();
    ++_frameIndex;
}

}  // namespace engine
