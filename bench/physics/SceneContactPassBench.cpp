// The whole contact pass as the loop runs it: every collider's shape read from its transform, the
// contact step, and the trigger calls. 2,000 collider components spread like a level's props.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

// Times Physics2D::Simulate on a scene of circle and box colliders, either all still or with some
// moved before each step. Each prop also carries a Counter, and all of them add to one integer in
// the benchmark function, which is reported as calls per step. A first, untimed Simulate takes in
// the starting overlaps before that integer is cleared.
class Counter final : public Component {
    ENGINE_COMPONENT(Counter)
public:
    // Must be set before the first Simulate, since both handlers write through it without a null
    // test.
    int* calls = nullptr;
    void OnTriggerEnter2D(Collider2D&) override { ++*calls; }
    void OnTriggerExit2D(Collider2D&) override { ++*calls; }
};

void BM_SceneContactPass(benchmark::State& state) {
    Log::quiet = true;
    Engine engine;
    Scene& scene = engine.ActiveScene();
    const int count = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    std::mt19937 rng(42);
    // The area grows with the count, 1.8 square units a collider, which keeps the crowding equal
    // between sizes: 2,000 colliders get a side of 60, 500 a side of 30.
    float side = std::sqrt(static_cast<float>(count) * 1.8f);
    std::uniform_real_distribution<float> coord(-side * 0.5f, side * 0.5f), size(0.4f, 1.4f);
    // Props sit under a generator, as generated levels have them.
    GameObject* generator = scene.CreateGameObject("generator");
    std::vector<Transform*> movers;
    std::vector<Vector3> home;
    int calls = 0;
    for (int i = 0; i < count; ++i) {
        GameObject* o = scene.CreateGameObject("prop", &generator->transform());
        Vector3 at{coord(rng), coord(rng), 0};
        o->transform().SetPosition(at);
        Collider2D* c;
        if (i % 2) {
            auto* circle = o->AddComponent<CircleCollider2D>();
            circle->SetRadius(size(rng) * 0.5f);
            c = circle;
        } else {
            auto* box = o->AddComponent<BoxCollider2D>();
            box->SetSize({size(rng), size(rng)});
            c = box;
        }
        // Shape goes by i % 2 and trigger by i % 3, so circles and boxes both occur as triggers
        // and as solid colliders.
        c->SetIsTrigger(i % 3 == 0);
        o->AddComponent<Counter>()->calls = &calls;
        // A tenth of them walk (creatures); the rest stand still.
        if (i % 10 == 0) {
            movers.push_back(&o->transform());
            home.push_back(at);
        }
    }
    Physics2D::Simulate(scene);
    calls = 0;
    int step = 0;
    for (auto _ : state) {
        if (moving) {
            state.PauseTiming();
            ++step;
            for (size_t i = 0; i < movers.size(); ++i) {
                float phase = static_cast<float>(step) * 0.05f + static_cast<float>(i);
                // The offset is taken from the stored start, not the current position, so a mover
                // stays within 0.6 units of it however many steps run. Adding i to the phase keeps
                // the movers from drifting in unison.
                movers[i]->SetPosition(home[i] + Vector3{std::cos(phase), std::sin(phase), 0} * 0.6f);
            }
            state.ResumeTiming();
        }
        Physics2D::Simulate(scene);
    }
    state.counters["contacts"] = scene.Service<PhysicsWorld2D>().ContactCount();
    state.counters["calls/step"] = benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_SceneContactPass)->Args({2000, 0})->Args({2000, 1})->Args({500, 1})->Unit(benchmark::kMicrosecond);
