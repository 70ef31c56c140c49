// One clip of a controller file on its own (curves, keys, events), without the layers that must come with
// a whole file, so the fuzzer spends its time where the clip reader branches.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/anim/AnimationClipReader.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadFault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool prepared = (fuzz::PrepareEngine(), true);
    (void)prepared;
    nlohmann::json clip;
    if (!engine::data::ParseJsonText(fuzz::Text(bytes, size), "Fuzz.json", clip)) return 0;
    engine::AnimatorController controller;
    try {
        (void)engine::anim_detail::ReadClip(clip, "/clips/Fuzz", "Fuzz", controller);
    } catch (const engine::data::LoadFault&) {
        // The one way a clip may fail.
    }
    return 0;
}
