// A meadow of 100 wandering flies while the spider lays a long silk line: time and heap allocations per
// frame once everything has settled. The creatures' per-step work (wander moves and turns, the contact
// test over the registry, the ring-free line growth) is what scales with the number of flies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/DataSceneSource.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/Managers/PlayerStats.h"
#include "support/AllocationCounter.h"
#include "support/LevelPlay.h"

namespace {

void BM_FrameWith100WanderingFlies(benchmark::State& state) {
    engine::Log::quiet = true;
    RegisterGameComponents();
    engine::ApplicationOptions options;
    options.headless = true;
    options.scene = "Pasture";
    options.seed = 7;
    options.dataRoot = SPIDER_SOURCE_DIR "/tests/game/AgentFixtures";
    options.assetDirectories = {SPIDER_SOURCE_DIR "/assets"};
    engine::Application app(std::move(options));
    if (!app.Start().Ok()) {
        state.SkipWithError("the bench meadow did not load");
        return;
    }
    engine::Engine& engine = app.engine();
    for (int i = 0; i < 3; ++i) app.Frame();  // the mesh bakes

    // Ten rows of ten, well inside the mesh and away from the spider's spiral.
    auto* source = dynamic_cast<engine::DataSceneSource*>(engine.Source());
    const engine::TemplateAsset* fly = source ? source->Templates().Find("Gnat") : nullptr;
    engine::di::Resolver* container = bench_support::SceneContainer(engine.ActiveScene());
    if (!fly || !container) {
        state.SkipWithError("no Gnat template or no scene scope");
        return;
    }
    for (int i = 0; i < 100; ++i) {
        engine::InstantiateParams params;
        params.position = engine::Vector3(1.0f + static_cast<float>(i % 10) * 1.3f,
                                          1.0f + static_cast<float>(i / 10) * 1.3f, 0.0f);
        container->Instantiate(*fly, params);
    }

    // The spider walks an outward spiral with Draw held: the line grows and never closes.
    auto* spider = engine.ActiveScene().FindObjectOfType<Managers::PlayerStats>(true);
    spider->SetHealth(1e9f);  // the flies may wander into it; the bench is about cost, not survival
    (void)app.input().SetControlValue("<Keyboard>/shift", 1.0f);
    float angle = 0.0f;
    auto walk = [&] {
        float radius = 0.5f + 0.15f * angle;
        spider->transform().SetPosition(engine::Vector3(-8.0f + radius * std::cos(angle),
                                                        -8.0f + radius * std::sin(angle), 0.0f));
        angle += 0.04f / std::max(radius, 0.5f);
        app.Frame();
    };
    // Warm up: starts, routine frames, pools and the line's storage settle.
    for (int i = 0; i < 600; ++i) walk();

    uint64_t frames = 0;
    bench_support::AllocationScope allocations;
    for (auto _ : state) {
        walk();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / static_cast<double>(frames);
    engine::Log::quiet = false;
}
BENCHMARK(BM_FrameWith100WanderingFlies)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
