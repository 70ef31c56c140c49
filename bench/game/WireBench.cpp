// The silk line's costs: the self-crossing test of one new point on the longest line, the Delaunay
// triangulation of a large ring, and heap allocations per laid point.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/DataSceneSource.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/ScopeBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tween.h"
#include "game/GameComponents.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/VFXManager.h"
#include "game/WireComponent.h"
#include "support/AllocationCounter.h"

namespace Agents {
class AgentBase;
}

namespace {

using engine::Vector2;

// MaxRopeLength 20 over drawOffset 0.5, plus the two the bound allows.
constexpr int LongestLinePoints = 42;

/// A line that never crosses itself: an outward spiral with segments a little over 0.5 units long.
std::vector<Vector2> Spiral(int count) {
    std::vector<Vector2> points;
    float angle = 0.0f, radius = 1.0f;
    for (int i = 0; i < count; ++i) {
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        float step = 0.55f / radius;
        angle += step;
        radius += 0.6f * step;
    }
    return points;
}

void BM_SelfCrossingOfOneNewPoint(benchmark::State& state) {
    std::vector<Vector2> line = Spiral(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(WireComponent::FindSelfCrossing(line));
    state.SetLabel("no crossing: every older segment tested");
}
BENCHMARK(BM_SelfCrossingOfOneNewPoint)->Arg(LongestLinePoints)->Arg(200);

void BM_TriangulateRing(benchmark::State& state) {
    std::vector<Vector2> ring;
    int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        // A wobbly ring: not all on one circle, as a walked ring is.
        float r = 5.0f + 0.4f * std::sin(7.0f * a);
        ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    std::vector<uint16_t> triangles;
    for (auto _ : state) {
        Managers::VFXManager::Triangulate(ring, triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles.size() / 3);
}
BENCHMARK(BM_TriangulateRing)->Arg(200);

class BenchWireScope : public engine::di::LifetimeScope {
    ENGINE_COMPONENT(WireTestScope)
public:
    void Configure(engine::di::ContainerBuilder& builder) override {
        engine::di::LifetimeScope::Configure(builder);
        builder.Register<Managers::GenericRegistry<Agents::AgentBase>>();
        builder.RegisterComponentInHierarchy<Managers::VFXManager>();
    }
};

/// Heap allocations of the physics steps that lay points, with Draw held on the real component. The first
/// line pays for the room it reserves when it starts; later lines reuse it.
void BM_AllocationsPerLaidPoint(benchmark::State& state) {
    engine::Log::quiet = true;
    engine::Time::Reset();
    RegisterGameComponents();
    engine::RegisterRenderComponents();
    engine::di::RegisterDiComponents();
    engine::ComponentRegistry::Instance().Register<BenchWireScope>();
    auto input = std::make_unique<engine::InputSystem>();
    auto engine = std::make_unique<engine::Engine>();
    engine::InstallTweens(*engine);
    auto source = engine::DataSceneSource::Open(std::string(SPIDER_SOURCE_DIR) + "/tests/game/fixtures/wire");
    if (!source) {
        state.SkipWithError(source.ErrorMessage().c_str());
        return;
    }
    engine->SetSceneSource(source->get());
    engine::di::InstallScopeBuilder(*engine);
    if (!engine->LoadPersistent("Game") || !engine->LoadSceneNow("WireMeadow")) {
        state.SkipWithError("the wire meadow did not load");
        return;
    }
    WireComponent* wire = engine->ActiveScene().FindObjectOfType<WireComponent>();
    auto frame = [&] {
        input->Update();
        engine->Frame(0.02f);  // one physics step per frame
    };
    frame();

    uint64_t allocations = 0, points = 0;
    std::vector<Vector2> path = Spiral(LongestLinePoints - 4);
    for (auto _ : state) {
        state.PauseTiming();
        (void)input->SetControlValue("<Keyboard>/shift", 1.0f);
        frame();
        state.ResumeTiming();
        bench_support::AllocationScope scope;
        for (size_t i = 1; i < path.size(); ++i) {
            wire->transform().SetPosition(engine::ToVector3(path[i]));
            frame();
        }
        allocations += scope.Count();
        points += wire->Points().size();
        state.PauseTiming();
        (void)input->SetControlValue("<Keyboard>/shift", 0.0f);
        frame();
        for (int i = 0; i < 40; ++i) frame();  // the released line's copy goes
        state.ResumeTiming();
    }
    state.counters["allocs/point"] = points ? static_cast<double>(allocations) / static_cast<double>(points) : 0.0;
    engine.reset();
    source->reset();
    engine::TweenSystem::Instance().KillAll();
}
BENCHMARK(BM_AllocationsPerLaidPoint)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
