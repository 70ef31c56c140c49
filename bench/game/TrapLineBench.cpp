// Laid trap lines that nobody springs stay for the whole scene, and a long session piles them up: frames of
// the China Shop (no creatures to use them), the Meadow and the Thicket (worlds larger than the view, with
// creatures that test the lines near them every step) with 0, 100 and 1,000 idle lines laid over the whole
// level, headless and drawn at 1280x720 on the offscreen driver. The spider walks a slow square as in
// level_bench. Compare each /N with /0 of the same scene and mode.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/DataSceneSource.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Trap.h"
#include "support/LevelPlay.h"

namespace {

struct Level {
    const char* scene;
    float halfWidth, halfHeight;  // the world's confines
};

// Lines of 1 to 3 units at seeded places and angles, laid the way the spider lays them.
bool LayTrapLines(engine::Application& app, const Level& level, int count) {
    engine::Engine& engine = app.engine();
    auto* source = dynamic_cast<engine::DataSceneSource*>(engine.Source());
    const engine::TemplateAsset* prefab = source ? source->Templates().Find("TrapLine") : nullptr;
    engine::di::Resolver* container = bench_support::SceneContainer(engine.ActiveScene());
    if (!prefab || !container) return false;
    engine::Random::InitState(42);
    for (int i = 0; i < count; ++i) {
        engine::Vector2 start(engine::Random::Range(-level.halfWidth + 1.5f, level.halfWidth - 1.5f),
                              engine::Random::Range(-level.halfHeight + 1.5f, level.halfHeight - 1.5f));
        float angle = engine::Random::Range(0.0f, 360.0f), length = engine::Random::Range(1.0f, 3.0f);
        engine::Vector2 end = start + engine::Vector2(std::cos(angle * engine::Mathf::Deg2Rad),
                                                      std::sin(angle * engine::Mathf::Deg2Rad)) * length;
        engine::InstantiateParams params;
        params.position = engine::Vector3(start, 0.0f);
        engine::GameObject* line = container->Instantiate(*prefab, params);
        auto* trap = line ? line->GetComponent<DefaultNamespace::Trap>() : nullptr;
        if (!trap) return false;
        trap->SetStart(start);
        trap->SetEnd(end);
    }
    return true;
}

std::size_t LinesIn(engine::Scene& scene) {
    engine::di::Resolver* container = bench_support::SceneContainer(scene);
    using TrapRegistry = Managers::GenericRegistry<DefaultNamespace::Trap>;
    return container ? container->Resolve<TrapRegistry>().All().size() : 0;
}

void BM_IdleTrapLines(benchmark::State& state, Level level, bool drawn) {
    if (drawn) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    engine::Log::quiet = true;
    RegisterGameComponents();
    engine::ApplicationOptions options;
    options.headless = !drawn;
    options.scene = level.scene;
    options.seed = 11;
    options.frames = 1;
    options.dataRoot = SPIDER_SOURCE_DIR "/data";
    options.assetDirectories = {SPIDER_GENERATED_ASSETS, SPIDER_SOURCE_DIR "/assets"};
    engine::Application app(std::move(options));
    if (!app.Start().Ok()) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) app.Frame();  // meshes baked, everything started
    if (!LayTrapLines(app, level, static_cast<int>(state.range(0)))) {
        state.SkipWithError("no trap-line template or no scene scope");
        return;
    }
    for (int i = 0; i < 30; ++i) app.Frame();  // the lines drawn once, pictures rasterised
    auto* sdl = dynamic_cast<engine::SdlRenderer*>(&app.renderSystem().renderer());
    engine::Scene& scene = app.engine().ActiveScene();
    const engine::di::Resolver* container = bench_support::SceneContainer(scene);
    std::size_t linesBefore = LinesIn(scene);

    int frame = 0;
    for (auto _ : state) {
        bench_support::WalkASquare(app, frame);
        app.Frame();
        if (sdl) sdl->Finish();
        ++frame;
    }
    state.counters["drawn"] = app.renderSystem().lastDrawnCount();
    // Lines the creatures sprang while timed (each also costs a stun), and whether the level restarted, which
    // clears every line (the Meadow does after about 7,000 frames): both make a run less than idle lines.
    bool restarted = bench_support::SceneContainer(app.engine().ActiveScene()) != container;
    state.counters["restarted"] = restarted ? 1 : 0;
    state.counters["sprung"] = restarted ? 0.0 : static_cast<double>(linesBefore) - LinesIn(scene);
    state.SetLabel(app.renderSystem().renderer().Name());
}

// Every run times the same frames, all well before a level with creatures restarts and clears its lines.
constexpr benchmark::IterationCount kFrames = 1200;

const Level ChinaShop{"ChinaShop", 18, 10};
const Level Meadow{"Meadow", 20, 15};
const Level Thicket{"Thicket", 20, 15};

BENCHMARK_CAPTURE(BM_IdleTrapLines, ChinaShopHeadless, ChinaShop, false)->Arg(0)->Arg(100)->Arg(1000)
    ->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdleTrapLines, MeadowHeadless, Meadow, false)->Arg(0)->Arg(100)->Arg(1000)
    ->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdleTrapLines, ThicketHeadless, Thicket, false)->Arg(0)->Arg(100)->Arg(1000)
    ->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdleTrapLines, ChinaShopDrawn, ChinaShop, true)->Arg(0)->Arg(1000)
    ->Iterations(kFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleTrapLines, MeadowDrawn, Meadow, true)->Arg(0)->Arg(1000)
    ->Iterations(kFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleTrapLines, ThicketDrawn, Thicket, true)->Arg(0)->Arg(1000)
    ->Iterations(kFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
