// Cost of baking a level and of one path query on it.
#include <benchmark/benchmark.h>

#include "NavBenchLevel.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBaker.h"

using namespace engine;

// Target: 12 ms for the 50 x 50 level with 60 obstacles at the default cell size (0.20); the arguments are
// the cell size in hundredths of a unit and the tiles along each side (baked in parallel: wall time).
static void BM_Bake50x50With60Obstacles(benchmark::State& state) {
    auto settings = navbench::LevelSettings();
    settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    settings.tilesPerSide = static_cast<int>(state.range(1));
    auto obstacles = navbench::LevelObstacles();
    for (auto _ : state) {
        auto baked = BakeNavMesh(settings, obstacles);
        if (!baked.Ok()) state.SkipWithError(baked.ErrorMessage().c_str());
        benchmark::DoNotOptimize(baked);
    }
}
BENCHMARK(BM_Bake50x50With60Obstacles)
    ->Args({20, 1})
    ->Args({15, 1})
    ->Args({20, 2})
    ->Args({15, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Target: 20 us for one path across the level.
static void BM_PathQuery(benchmark::State& state) {
    auto baked = BakeNavMesh(navbench::LevelSettings(), navbench::LevelObstacles());
    NavMesh::Install(&state, std::move(baked.Value()));
    NavMeshPath path;
    int i = 0;
    for (auto _ : state) {
        // Corner to corner, with a little variation so no two queries are the same.
        float d = static_cast<float>(i++ % 7) * 0.5f;
        NavMesh::CalculatePath({2 + d, 2, 0}, {48, 47 - d, 0}, NavMesh::AllAreas, path);
        benchmark::DoNotOptimize(path.cornerCount());
    }
    state.counters["corners"] = path.cornerCount();
    NavMesh::RemoveAll();
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

// Target: 30 us for one path that has to bend round obstacles: pairs across the level in both directions,
// the routes the shortest-route search through the mesh's corners is asked for.
static void BM_PathQueryBentRoutes(benchmark::State& state) {
    auto baked = BakeNavMesh(navbench::LevelSettings(), navbench::LevelObstacles());
    NavMesh::Install(&state, std::move(baked.Value()));
    const Vector3 ends[][2] = {{{3, 25, 0}, {47, 25, 0}}, {{25, 3, 0}, {25, 47, 0}}, {{5, 45, 0}, {45, 5, 0}},
                               {{10, 10, 0}, {40, 38, 0}}, {{47, 30, 0}, {2, 18, 0}}, {{30, 48, 0}, {18, 2, 0}}};
    NavMeshPath path;
    size_t i = 0;
    int corners = 0;
    for (auto _ : state) {
        const auto& pair = ends[i++ % std::size(ends)];
        NavMesh::CalculatePath(pair[0], pair[1], NavMesh::AllAreas, path);
        corners += path.cornerCount();
        benchmark::DoNotOptimize(path.cornerCount());
    }
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
    NavMesh::RemoveAll();
}
BENCHMARK(BM_PathQueryBentRoutes)->Unit(benchmark::kMicrosecond);

