// An animator controller file: parameters, clips, layers, states and transitions.
#include "FuzzSupport.h"
#include "engine/anim/AnimatorControllerLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static fuzz::ScratchFolder data{"animator"};
    (void)engine::ReadAnimatorController(data.Write("Fuzz.json", bytes, size), "Fuzz");
    return 0;
}
