// A template file beside the game's own templates, checked whole the way its first use checks it. A fresh
// library per input: a cached verdict would hide the next input's faults.
#include "FuzzSupport.h"
#include "engine/data/TemplateLibrary.h"

namespace {

struct TemplateFolder {
    fuzz::ScratchFolder data{"template"};
    std::string templates;

    TemplateFolder() {
        fuzz::PrepareEngine();
        data.LinkFilesOf(fuzz::GameData() / "templates", "templates");
        templates = (data.Path() / "templates").string();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static TemplateFolder folder;
    folder.data.Write("templates/Fuzz.json", bytes, size);
    engine::TemplateLibrary library(folder.templates);
    (void)library.Load("Fuzz");
    return 0;
}
