// Whole frames of every shipped scene drawn at 1280x720 through the SDL backend on the offscreen video
// driver (whatever renderer SDL picks there; SDL_RENDER_DRIVER=software forces the software one), the
// spider walking a slow square as in level_bench. Wall time per frame, each frame waited for until it is
// drawn; the CPU column is the whole process's, the threads of Mesa's rasteriser included (the work a frame
// takes, whatever else the machine is doing). The game's own share is level_bench's figure; the rest
// is drawing. LEVEL_RENDER_BENCH_SCREENSHOTS=folder saves each scene's last frame there, to look at (frame
// capture then adds a full-screen copy to every frame).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "game/GameComponents.h"
#include "support/AllocationCounter.h"
#include "support/LevelPlay.h"

namespace {

void BM_LevelRender(benchmark::State& state, const char* scene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::quiet = true;
    RegisterGameComponents();
    engine::ApplicationOptions options;
    options.scene = scene;
    options.seed = 11;
    options.frames = 1;
    options.dataRoot = SPIDER_SOURCE_DIR "/data";
    options.assetDirectories = {SPIDER_GENERATED_ASSETS, SPIDER_SOURCE_DIR "/assets"};
    options.widthPixels = 1280;
    options.heightPixels = 720;
    options.captureFrames = std::getenv("LEVEL_RENDER_BENCH_SCREENSHOTS") != nullptr;
    engine::Application app(std::move(options));
    if (!app.Start().Ok()) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) app.Frame();  // meshes baked, pictures rasterised, everything started
    auto* sdl = dynamic_cast<engine::SdlRenderer*>(&app.renderSystem().renderer());
    if (!sdl) {
        state.SkipWithError("no SDL renderer");
        return;
    }

    int frame = 0;
    bench_support::AllocationScope allocations;
    for (auto _ : state) {
        bench_support::WalkASquare(app, frame);
        app.Frame();
        sdl->Finish();
        ++frame;
    }
    // Ours and the libraries' (SDL, Mesa) alike.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / frame;
    state.SetLabel(app.renderSystem().renderer().Name());
    if (const char* folder = std::getenv("LEVEL_RENDER_BENCH_SCREENSHOTS"))
        (void)app.renderSystem().SaveScreenshot(std::string(folder) + "/" + scene + ".png");
}

// Each scene once, wall time, the CPU column the whole process's.
void Scenes(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}
BENCHMARK_CAPTURE(BM_LevelRender, Lobby, "Lobby")->Apply(Scenes);
BENCHMARK_CAPTURE(BM_LevelRender, Meadow, "Meadow")->Apply(Scenes);
BENCHMARK_CAPTURE(BM_LevelRender, Thicket, "Thicket")->Apply(Scenes);
BENCHMARK_CAPTURE(BM_LevelRender, ChinaShop, "ChinaShop")->Apply(Scenes);
BENCHMARK_CAPTURE(BM_LevelRender, Wilds, "Wilds")->Apply(Scenes);
BENCHMARK_CAPTURE(BM_LevelRender, Showcase, "Showcase")->Apply(Scenes);

}  // namespace
