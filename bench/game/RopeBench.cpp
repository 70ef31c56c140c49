// The tether rope's cost per physics step: knot update (one path query), point building, the pull test, the
// spring simulation and the hand-over to the line, on a rope of a hundred points or a few more wound twice
// and more around a post of the rope tests' yard. Also counts heap allocations per step once the rope is warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Controllers/Player/RopePlayerComponent.h"
#include "game/GameComponents.h"
#include "game/Managers/PlayerStats.h"
#include "support/AllocationCounter.h"

namespace {

using Rope = Controllers::Player::RopePlayerComponent;
using engine::Vector2;
using engine::Vector3;

constexpr Vector2 PostA{4.0f, 6.0f};

struct Yard {
    std::unique_ptr<engine::Application> app;
    Managers::PlayerStats* spider = nullptr;
    Rope* rope = nullptr;

    bool Open(benchmark::State& state) {
        engine::Log::quiet = true;
        RegisterGameComponents();
        engine::ApplicationOptions options;
        options.headless = true;
        options.scene = "Yard";
        options.seed = 1;
        options.dataRoot = std::string(SPIDER_SOURCE_DIR) + "/tests/game/RopeFixtures";
        options.assetDirectories = {std::string(SPIDER_SOURCE_DIR) + "/assets"};
        app = std::make_unique<engine::Application>(std::move(options));
        if (engine::Status started = app->Start(); !started) {
            state.SkipWithError(started.ErrorMessage().c_str());
            return false;
        }
        spider = app->engine().ActiveScene().FindObjectOfType<Managers::PlayerStats>(true);
        rope = spider ? spider->GetComponent<Rope>() : nullptr;
        if (!rope) {
            state.SkipWithError("the yard has no spider with a rope");
            return false;
        }
        auto* agent = spider->GetComponent<engine::NavMeshAgent>();
        for (int i = 0; i < 200 && !agent->isOnNavMesh(); ++i) app->Frame();
        spider->SetMaxRope(1000.0f);  // wound rope costs nothing here: no pull muddles the timing
        return true;
    }

    void Place(Vector2 p) {
        spider->transform().SetPosition(Vector3(p.x, p.y, 0.0f));
        app->Frame();
        app->Frame();
    }

    /// Catches post A from the spawn point and walks round it until the rope has at least `points` points
    /// and `knots` knots (the spawn point and the loops on A).
    void WindTo(size_t points, size_t knots) {
        Vector2 spawn{-8.0f, 0.0f};
        Vector2 along = engine::Normalized(PostA - spawn);
        Place(PostA + along * 3.0f + engine::Perpendicular(along) * 0.3f);
        float sense = rope->Targets().back()->Direction < 0.0f ? -1.0f : 1.0f;
        Vector2 d = engine::ToVector2(spider->transform().position()) - PostA;
        float degrees = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
        for (int i = 0; i < 2000 && (rope->RopePoints().size() < points || rope->Targets().size() < knots); ++i) {
            degrees += sense * 4.0f;
            float radians = degrees * engine::Mathf::Deg2Rad;
            Place(PostA + 3.0f * Vector2(std::cos(radians), std::sin(radians)));
        }
    }
};

void BM_RopePhysicsStep(benchmark::State& state) {
    Yard yard;
    if (!yard.Open(state)) return;
    yard.WindTo(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)));
    // Warm: the lists have grown to this rope.
    for (int i = 0; i < 5; ++i) yard.rope->FixedUpdate();

    uint64_t allocations = 0, steps = 0;
    for (auto _ : state) {
        bench_support::AllocationScope scope;
        yard.rope->FixedUpdate();
        allocations += scope.Count();
        ++steps;
    }
    state.counters["points"] = static_cast<double>(yard.rope->RopePoints().size());
    state.counters["knots"] = static_cast<double>(yard.rope->Targets().size());
    state.counters["allocs/step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_RopePhysicsStep)->Args({100, 4})->Unit(benchmark::kMicrosecond);

}  // namespace
