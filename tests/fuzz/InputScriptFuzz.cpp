// A replay script, parsed and, when it reads, played into the input system frame by frame: what the
// script lets through must be something the devices accept.
#include "FuzzSupport.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool prepared = (fuzz::PrepareEngine(), true);
    (void)prepared;
    auto script = engine::InputScript::Parse(fuzz::Text(bytes, size), "fuzz.input");
    if (!script || script->LastFrame() > 600) return 0;  // a far frame adds only empty frames
    engine::InputSystem input;
    for (int frame = 0; frame <= script->LastFrame(); ++frame) {
        script->Apply(frame, input);
        input.Update();
    }
    return 0;
}
