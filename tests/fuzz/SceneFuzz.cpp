// A scene file as a level author might write it, loaded with the game's own components and templates into
// a scene nobody wakes. Every input must end in a loaded scene or one error; anything else is a fault.
#include "FuzzSupport.h"
#include "engine/data/DataSceneSource.h"
#include "engine/scene/Scene.h"

namespace {

struct SceneLoader {
    fuzz::ScratchFolder data{"scene"};
    std::unique_ptr<engine::DataSceneSource> source;

    SceneLoader() {
        fuzz::PrepareEngine();
        data.Write("scenes.json", R"({"persistent": null, "scenes": ["Fuzz"]})");
        data.LinkFilesOf(fuzz::GameData() / "templates", "templates");
        source = std::move(engine::DataSceneSource::Open(data.Path().string()).Value());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static SceneLoader loader;
    loader.data.Write("scenes/Fuzz.json", bytes, size);
    engine::Scene scene("Fuzz", -1);
    scene.BeginDeferredActivation();
    (void)loader.source->Populate("Fuzz", scene);
    return 0;
}
