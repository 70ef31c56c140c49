// Cost of one physics step of 200 agents following paths across the benchmark level.
#include <benchmark/benchmark.h>

#include <random>

#include "NavBenchLevel.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

Vector3 WalkablePoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> coordinate(1.0f, 49.0f);
    NavMeshHit hit;
    while (true) {
        if (NavMesh::SamplePosition({coordinate(rng), coordinate(rng), 0}, hit, 0.01f)) return hit.position;
    }
}

}  // namespace

// Target: 0.5 ms a step for 200 agents. An agent that arrives is sent on at once, inside the timing: a few
// path queries a step, as a busy level has.
static void BM_AgentsFollowingPaths(benchmark::State& state) {
    auto baked = BakeNavMesh(navbench::LevelSettings(), navbench::LevelObstacles());
    NavMesh::Install(&state, std::move(baked.Value()));
    std::mt19937 rng(99);
    Scene scene("bench", -1);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* object = scene.CreateGameObject("Agent");
        object->transform().SetPosition(WalkablePoint(rng));
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->updateRotation = agent->updateUpAxis = false;
        agent->SetDestination(WalkablePoint(rng));
        agents.push_back(agent);
    }
    int replanned = 0;
    for (auto _ : state) {
        NavMeshAgent::StepAll(0.02f);
        for (NavMeshAgent* agent : agents) {
            if (agent->remainingDistance() <= agent->stoppingDistance + 0.01f) {
                agent->SetDestination(WalkablePoint(rng));
                ++replanned;
            }
        }
    }
    state.counters["replans/step"] = static_cast<double>(replanned) / static_cast<double>(state.iterations());
    NavMesh::RemoveAll();
}
BENCHMARK(BM_AgentsFollowingPaths)->Arg(200)->Unit(benchmark::kMillisecond);
