// A materials file, read into the library and dropped again.
#include "FuzzSupport.h"
#include "engine/render/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    auto& library = engine::MaterialLibrary::Instance();
    (void)library.LoadText(fuzz::Text(bytes, size), "materials.json");
    library.Clear();
    return 0;
}
