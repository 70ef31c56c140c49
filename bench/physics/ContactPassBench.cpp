// The contact pass of one physics step: broad phase, narrow phase and the contact diff.
// Target: 2,000 colliders in at most 0.2 ms per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/ContactWorld2D.h"

using engine::Vector2;
using namespace engine::physics;

namespace {

// A level's worth of props and creatures: shapes about one unit across, a third of them triggers, spread
// so that each touches one or two others (state.range(1) packs them tighter: 2 halves the side length).
struct Level {
    ContactWorld2D world;
    std::vector<ProxyId> ids;
    std::vector<Vector2> home;

    Level(int count, float packing) {
        std::mt19937 rng(42);
        float side = std::sqrt(static_cast<float>(count) * 1.8f) / packing;
        std::uniform_real_distribution<float> coord(-side * 0.5f, side * 0.5f), size(0.4f, 1.4f);
        for (int i = 0; i < count; ++i) {
            Vector2 at{coord(rng), coord(rng)};
            Shape2D shape = i % 2 ? Shape2D::Circle(at, size(rng) * 0.5f) : Shape2D::Box(at, {size(rng), size(rng)});
            ids.push_back(world.CreateProxy({.shape = shape, .isTrigger = i % 3 == 0}));
            home.push_back(at);
        }
        world.Step();
    }

    // Every shape drifts on a small circle, as walking creatures do between steps.
    void Move(int step) {
        for (size_t i = 0; i < ids.size(); ++i) {
            float phase = static_cast<float>(step) * 0.05f + static_cast<float>(i);
            Shape2D s = world.shape(ids[i]);
            s.center = home[i] + Vector2{std::cos(phase), std::sin(phase)} * 0.6f;
            world.SetShape(ids[i], s);
        }
    }
};

void BM_ContactPassStill(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    for (auto _ : state) {
        level.world.Step();
        benchmark::DoNotOptimize(level.world.Events().data());
    }
    state.counters["contacts"] = level.world.ContactCount();
}

// Every shape moved between steps, so pairs begin and end; only the step is timed.
void BM_ContactPassMoving(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    int step = 0;
    size_t events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.Move(++step);
        state.ResumeTiming();
        level.world.Step();
        events += level.world.Events().size();
    }
    state.counters["contacts"] = level.world.ContactCount();
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(events) / static_cast<double>(step));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({2000, 1})->Args({2000, 2})->Args({500, 1})->Args({8000, 1})->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_ContactPassStill)->Apply(Sizes);
BENCHMARK(BM_ContactPassMoving)->Apply(Sizes);
