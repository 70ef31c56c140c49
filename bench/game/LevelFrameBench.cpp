// Whole frames of the shipped levels, headless: every system but drawing, the creatures wandering, chasing
// and charging, the spider walking a loop. The budget on a phone is 16.7 ms a frame; this is the game's
// share of it before any pixel is drawn.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "game/GameComponents.h"
#include "support/AllocationCounter.h"
#include "support/LevelPlay.h"

namespace {

void BM_LevelFrame(benchmark::State& state, const char* scene) {
    engine::Log::quiet = true;
    RegisterGameComponents();
    engine::ApplicationOptions options;
    options.headless = true;
    options.scene = scene;
    options.seed = 11;
    options.dataRoot = SPIDER_SOURCE_DIR "/data";
    options.assetDirectories = {SPIDER_SOURCE_DIR "/assets"};
    engine::Application app(std::move(options));
    if (!app.Start().Ok()) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) app.Frame();  // meshes baked, everything started

    // Walk a slow square so the camera, rope and contact tests all have work.
    int frame = 0;
    uint64_t frames = 0;
    bench_support::AllocationScope allocations;
    for (auto _ : state) {
        bench_support::WalkASquare(app, frame);
        app.Frame();
        ++frame;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / static_cast<double>(frames);
}

BENCHMARK_CAPTURE(BM_LevelFrame, Meadow, "Meadow")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, Thicket, "Thicket")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, Wilds, "Wilds")->Unit(benchmark::kMicrosecond);

}  // namespace
