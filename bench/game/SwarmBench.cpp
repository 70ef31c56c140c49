// The swarm yardstick: N creatures from the shipped Fly template (every tenth a Bee, which chases the
// spider) on the 50 x 50 level of the navigation bench, the shipped spider walking circles of radius 2 at
// full speed with Draw held, so a ring closes every lap. Creatures are too tough to die, so every ring
// hurts and none captures. Fixed 50 Hz frames, one physics step each, nothing drawn.
//
// Reports per N: time per frame, allocations per frame, spawn time (whole and per creature) and the rings
// closed while measuring. `BM_SwarmSceneLoad` loads a scene file that already holds the creatures (20,000)
// through the scene loader and runs it: slow, but linear.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "SwarmLevel.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/DataSceneSource.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Agents/AgentStats.h"
#include "game/GameComponents.h"
#include "game/Managers/PlayerStats.h"
#include "game/WireComponent.h"
#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameSeconds = 0.02f;  // 50 Hz: one physics step a frame
constexpr float kToughHealth = 1e9f;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

engine::di::Resolver* SceneContainer(engine::Scene& scene) {
    std::vector<engine::di::LifetimeScope*> scopes;
    scene.FindObjectsOfType(scopes, true);
    for (auto* scope : scopes)
        if (scope->Container()) return scope->Container();
    return nullptr;
}

/// The swarm level loaded headless, with its mesh baked.
class SwarmGame {
public:
    explicit SwarmGame(int creatureInstances = 0) : _data(creatureInstances) {
        engine::Log::quiet = getenv("SWARM_LOG") == nullptr;
        RegisterGameComponents();
        engine::AnimatorControllerLibrary::Instance().SetDirectory(SPIDER_SOURCE_DIR "/data/animators");
        engine::ApplicationOptions options;
        options.headless = true;
        options.drawFrames = false;
        options.scene = swarm::SwarmData::SceneName;
        options.seed = 5;
        options.dataRoot = _data.Root();
        options.assetDirectories = {SPIDER_SOURCE_DIR "/assets"};
        _app = std::make_unique<engine::Application>(std::move(options));
    }
    ~SwarmGame() { engine::Log::quiet = false; }

    /// Loads the level; false with `error` set when it fails. No frame has run yet.
    bool Load(std::string& error) {
        if (_data.Root().empty()) {
            error = "the swarm level could not be written";
            return false;
        }
        Clock::time_point start = Clock::now();
        if (engine::Status status = _app->Start(); !status) {
            error = status.ErrorMessage();
            return false;
        }
        loadMilliseconds = MillisecondsSince(start);
        _spider = Scene().FindObjectOfType<Managers::PlayerStats>(true);
        _wire = Scene().FindObjectOfType<WireComponent>(true);
        if (!_spider || !_wire) {
            error = "no spider in the swarm level";
            return false;
        }
        _spider->SetHealth(kToughHealth);  // contact with the swarm must not end the run
        return true;
    }

    /// Runs frames until the mesh is in and the spider stands at its spawn point.
    bool Bake(std::string& error) {
        for (int i = 0; i < 20 && engine::NavMesh::installedCount() == 0; ++i) Frame();
        if (engine::NavMesh::installedCount() == 0) {
            error = "the swarm level's mesh did not bake";
            return false;
        }
        Frame();
        _centre = engine::ToVector2(_spider->transform().position()) - engine::Vector2(2.0f, 0.0f);
        _steering = true;
        return true;
    }

    /// Spawns `count` creatures through the scene's container at random open points (all of them on the mesh
    /// once it is baked); milliseconds.
    double Spawn(int count, std::string& error) {
        auto* source = dynamic_cast<engine::DataSceneSource*>(_app->engine().Source());
        const engine::TemplateAsset* fly = source ? source->Templates().Find("Fly") : nullptr;
        const engine::TemplateAsset* bee = source ? source->Templates().Find("Bee") : nullptr;
        engine::di::Resolver* container = SceneContainer(Scene());
        if (!fly || !bee || !container) {
            error = "no Fly or Bee template, or no scene scope";
            return 0.0;
        }
        // Points first, so only the instantiation is timed.
        std::mt19937 random(2024);
        std::uniform_real_distribution<float> coordinate(0.0f, swarm::SwarmData::SizeWorld);
        std::vector<engine::Vector3> points;
        while (static_cast<int>(points.size()) < count) {
            engine::Vector2 p(coordinate(random), coordinate(random));
            if (swarm::SwarmData::IsClear(p, 0.6f)) points.emplace_back(p.x, p.y, 0.0f);
        }
        Clock::time_point start = Clock::now();
        for (int i = 0; i < count; ++i) {
            engine::InstantiateParams params;
            params.position = points[static_cast<size_t>(i)];
            container->Instantiate(i % 10 == 9 ? *bee : *fly, params);
        }
        return MillisecondsSince(start);
    }

    /// Every creature too tough to die: rings hurt them, none is captured.
    void Toughen() {
        std::vector<Agents::AgentStats*> creatures;
        Scene().FindObjectsOfType(creatures, true);
        for (auto* stats : creatures) stats->SetHealth(kToughHealth);
    }

    /// Holds Draw and the stick, so the spider lays its line from the next frame on.
    void HoldDraw() { (void)_app->input().SetControlValue("<Keyboard>/shift", 1.0f); }

    /// One frame with the stick steering the spider round its circle at full speed.
    void Frame() {
        if (_steering) {
            engine::Vector2 p = engine::ToVector2(_spider->transform().position());
            engine::Vector2 out = p - _centre;
            float angle = std::atan2(out.y, out.x) + 0.35f;
            engine::Vector2 ahead = _centre + 2.0f * engine::Vector2(std::cos(angle), std::sin(angle));
            engine::Vector2 steer = ahead - p;
            float length = engine::Magnitude(steer);
            (void)_app->input().SetControlValue("<Gamepad>/leftStick",
                                                length > 1e-4f ? steer / length : engine::Vector2(1.0f, 0.0f));
        }
        _app->engine().Frame(kFrameSeconds);
    }

    size_t RingsClosed() const { return _wire ? _wire->Rings().size() : 0; }
    engine::Scene& Scene() { return _app->engine().ActiveScene(); }

    double loadMilliseconds = 0.0;

private:
    swarm::SwarmData _data;
    std::unique_ptr<engine::Application> _app;
    Managers::PlayerStats* _spider = nullptr;
    WireComponent* _wire = nullptr;
    engine::Vector2 _centre{0.0f};
    bool _steering = false;
};

void BM_Swarm(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SwarmGame game;
    std::string error;
    // Spawned before the first frame, as a level's own creatures are: none of them has a mesh yet.
    double spawnMilliseconds = game.Load(error) ? game.Spawn(count, error) : 0.0;
    if (error.empty()) {
        game.Toughen();
        game.Bake(error);
    }
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.HoldDraw();
    // Warm up: twenty seconds of play, eight rings, so the ring effects made and let go, the routines, pools and
    // buffers are at their working size (a ring's effects outlive the next ring).
    for (int i = 0; i < 1000; ++i) game.Frame();

    size_t ringsBefore = game.RingsClosed();
    uint64_t frames = 0;
    bench_support::AllocationScope allocations;
    for (auto _ : state) {
        game.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / static_cast<double>(frames);
    state.counters["spawn_ms"] = spawnMilliseconds;
    state.counters["spawn_ms_per_creature"] = spawnMilliseconds / count;
    state.counters["rings"] = static_cast<double>(game.RingsClosed() - ringsBefore);
}
BENCHMARK(BM_Swarm)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1500);

void BM_SwarmSceneLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SwarmGame game(count);
    std::string error;
    if (!game.Load(error) || !game.Bake(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<Agents::AgentStats*> creatures;
    game.Scene().FindObjectsOfType(creatures, true);
    game.Toughen();
    game.HoldDraw();
    for (int i = 0; i < 10; ++i) game.Frame();
    for (auto _ : state) game.Frame();
    state.counters["load_ms"] = game.loadMilliseconds;
    state.counters["creatures"] = static_cast<double>(creatures.size());
}
BENCHMARK(BM_SwarmSceneLoad)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
