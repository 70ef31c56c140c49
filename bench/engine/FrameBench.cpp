// One frame of 10,000 components doing trivial frame and physics-step work, with a routine each.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Measures engine.Frame over a scene full of Workers whose callbacks do next to nothing, so the
// result mostly shows what the engine spends on calling them and resuming their routines.
class Worker : public Component {
    ENGINE_COMPONENT(Worker)
public:
    void Start() override { StartRoutine(Tick()); }
    void FixedUpdate() override { _position += 0.02f; }
    void Update() override { _frames += 1; }

private:
    Routine Tick() {
        for (;;) {
            // At 1/60 s a frame, 0.1 s is about six frames, so a routine sleeps through most
            // frames and the loop never ends by itself.
            co_await WaitForSeconds(0.1f);
            ++_ticks;
        }
    }
    float _position = 0;
    int _frames = 0, _ticks = 0;
};

void BM_FrameOf10000Components(benchmark::State& state) {
    Time::Reset();
    Engine engine;
    InstallTweens(engine);
    Scene& scene = engine.ActiveScene();
    for (int i = 0; i < 10000; ++i) scene.CreateGameObject("worker")->AddComponent<Worker>();
    // Warm up: starts, routine frames and queue capacities settle.
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);

    uint64_t frames = 0;
    // Opened after the warm-up, so that building the scene and starting the routines stay out of
    // the per-frame count.
    bench_support::AllocationScope allocations;
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameOf10000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
