// Whole frames of the shipped levels, headless: every system but drawing, the creatures wandering, chasing
// and charging, the spider walking a loop with its silk line. The budget on a phone is 16.7 ms a frame; this
// is the game's share of it before any pixel is drawn.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/app/Application.h"
#include "engine/audio/NullAudioLibrary.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavObstacleSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/Controllers/CommonStats.h"
#include "game/GameComponents.h"
#include "game/WireComponent.h"
#include "support/AllocationCounter.h"
#include "support/LevelPlay.h"

namespace {

/// A shipped level, headless, with the seed every run of these benchmarks uses.
engine::ApplicationOptions HeadlessLevel(const char* scene) {
    engine::ApplicationOptions options;
    options.headless = true;
    options.scene = scene;
    options.seed = 11;
    options.dataRoot = SPIDER_SOURCE_DIR "/data";
    options.assetDirectories = {SPIDER_SOURCE_DIR "/assets"};
    return options;
}

void BM_LevelFrame(benchmark::State& state, const char* scene) {
    engine::Log::quiet = true;
    RegisterGameComponents();
    // The creatures' and the spider's animations, wherever the bench runs from.
    engine::AnimatorControllerLibrary::Instance().SetDirectory(SPIDER_SOURCE_DIR "/data/animators");
    engine::Application app(HeadlessLevel(scene));
    if (!app.Start().Ok()) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) app.Frame();  // meshes baked, everything started

    // Play goes on for the whole run: the spider and the creatures are too tough to die, so no death reloads
    // the level and no ring clears it; rings hurt instead.
    std::vector<DefaultNamespace::Controllers::CommonStats*> bodies;
    app.engine().ActiveScene().FindObjectsOfType(bodies, true);
    for (auto* body : bodies) body->SetHealth(1e9f);
    // The headless audio keeps no log of a whole session's sounds.
    if (auto* audio = dynamic_cast<engine::NullAudioLibrary*>(&engine::AudioLibrary::Current()))
        audio->SetRecording(false);

    // Walk a slow square with Draw held, so the camera, rope, contact tests and the silk line's rings all
    // have work; a ring closes every lap.
    (void)app.input().SetControlValue("<Keyboard>/shift", 1.0f);
    int frame = 0;
    auto walk = [&] {
        bench_support::WalkASquare(app, frame);
        app.Frame();
        ++frame;
    };
    // Warm up: three quarters of a minute, so every kind of effect, shot and ring has been made and the pools
    // hold the most of each alive at once.
    for (int i = 0; i < 2700; ++i) walk();

    auto* wire = app.engine().ActiveScene().FindObjectOfType<WireComponent>(true);
    size_t ringsBefore = wire ? wire->Rings().size() : 0;
    uint64_t frames = 0;
    bench_support::AllocationScope allocations;
    for (auto _ : state) {
        walk();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / static_cast<double>(frames);
    state.counters["rings"] = static_cast<double>(wire ? wire->Rings().size() - ringsBefore : 0);
}

// The level's navigation bake as its start asks for it (the obstacles its scene holds then), wall time.
void BM_LevelBake(benchmark::State& state, const char* scene) {
    engine::Log::quiet = true;
    RegisterGameComponents();
    engine::Application app(HeadlessLevel(scene));
    if (!app.Start().Ok()) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < 3; ++i) app.Frame();  // generated props in place, the level's own bake done
    auto* surface = app.engine().ActiveScene().FindObjectOfType<engine::NavMeshSurface>();
    if (!surface) {
        state.SkipWithError("no navigation surface");
        return;
    }
    std::vector<engine::NavObstacle> obstacles;
    engine::GatherNavObstacles(app.engine().ActiveScene(), obstacles);
    for (auto _ : state) benchmark::DoNotOptimize(engine::BakeNavMesh(surface->BuildSettings(), obstacles));
    state.counters["obstacles"] = static_cast<double>(obstacles.size());
}
BENCHMARK_CAPTURE(BM_LevelBake, Lobby, "Lobby")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LevelBake, Meadow, "Meadow")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LevelBake, Thicket, "Thicket")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LevelBake, ChinaShop, "ChinaShop")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LevelBake, Wilds, "Wilds")->Unit(benchmark::kMillisecond)->UseRealTime();

// 3,000 frames of play per level (50 seconds of game time).
BENCHMARK_CAPTURE(BM_LevelFrame, Lobby, "Lobby")->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_CAPTURE(BM_LevelFrame, Meadow, "Meadow")->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_CAPTURE(BM_LevelFrame, Thicket, "Thicket")->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_CAPTURE(BM_LevelFrame, ChinaShop, "ChinaShop")->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_CAPTURE(BM_LevelFrame, Wilds, "Wilds")->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
