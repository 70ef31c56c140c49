#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavObstacleSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

/// Bakes under way, oldest first, held until their workers are done: a job let go of while its worker runs
/// would wait for it as it goes. A finished bake drops out; a superseded one finishes and is dropped.
std::vector<std::shared_ptr<NavMeshBakeJob>>& InFlight() {
    static std::vector<std::shared_ptr<NavMeshBakeJob>> jobs;
    return jobs;
}

}  // namespace

NavMeshBuildSettings NavMeshSurface::BuildSettings() const {
    return {.center = ToVector2(transform().position()) + center,
            .size = size,
            .agentRadius = agentRadius,
            .cellSize = cellSize,
            .triggersObstruct = useTriggerColliders,
            .tilesPerSide = tilesPerSide};
}

void NavMeshSurface::GatherObstacles(std::vector<NavObstacle>& out) {
    if (_obstacleSource) {
        _obstacleSource(*this, out);
    } else {
        GatherNavObstacles(gameObject().scene(), out);
    }
}

NavMeshBakeOperation NavMeshSurface::BuildNavMeshAsync() {
    NavMesh::Remove(this);
    _meshId = 0;
    // The scene is read here, on the main thread; the worker only sees copies.
    std::vector<NavObstacle> obstacles;
    GatherObstacles(obstacles);
    auto job = std::make_shared<NavMeshBakeJob>();
    job->surface.Reset(this);
    BakeFunction bake = _bake ? _bake : BakeFunction(BakeNavMesh);
    job->future = std::async(std::launch::async, [settings = BuildSettings(), obstacles = std::move(obstacles),
                                                  bake = std::move(bake)] {
        auto baked = bake(settings, obstacles);
        if (!baked.Ok()) return NavMeshBakeOutcome{nullptr, baked.ErrorMessage()};
        return NavMeshBakeOutcome{std::move(baked.Value()), {}};
    });
    // A bake still running is superseded: it finishes on its own and its result is dropped.
    _job = job;
    InFlight().push_back(job);
    return NavMeshBakeOperation(job);
}

Status NavMeshSurface::BuildNavMesh() {
    NavMeshBakeOperation operation = BuildNavMeshAsync();
    operation.Wait();
    return operation.status();
}

void NavMeshSurface::FinishBake(NavMeshBakeJob& job, NavMeshBakeOutcome outcome) {
    if (&job != _job.get()) return;
    if (!outcome.mesh) {
        job.status = Error{fmt::format("NavMeshSurface on '{}': {}", name(), outcome.error)};
        Log::Error(job.status.ErrorMessage());
        return;
    }
    if (outcome.mesh->empty()) Log::Warning("NavMeshSurface on '{}': nothing walkable in the area", name());
    _meshId = NavMesh::Install(this, std::move(outcome.mesh))->id();
}

NavMeshData* NavMeshSurface::mesh() const { return NavMesh::FindMesh(_meshId); }

int NavMeshSurface::CompleteBakes(bool wait) {
    // Finishing may not start new bakes, but take the list first all the same; bakes still running go back.
    auto jobs = std::move(InFlight());
    InFlight().clear();
    for (auto& job : jobs) {
        job->Finish(wait);
        if (!job->finished) InFlight().push_back(std::move(job));
    }
    return static_cast<int>(InFlight().size());
}

void NavMeshSurface::Start() {
    if (bakeOnStart) BuildNavMeshAsync();
}

void NavMeshSurface::OnDestroy() {
    if (_job) _job->surface.Reset();
    NavMesh::Remove(this);
    _meshId = 0;
}

void NavMeshSurface::Describe(FieldVisitor& v) {
    v.Field("center", center);
    v.Field("size", size, FieldRange::AtLeast(0));
    v.Field("agentRadius", agentRadius, FieldRange::AtLeast(0));
    v.Field("cellSize", cellSize, FieldRange::Above(0));
    v.Field("tilesPerSide", tilesPerSide, FieldRange::AtLeast(1));
    v.Field("useTriggerColliders", useTriggerColliders);
    v.Field("bakeOnStart", bakeOnStart);
}

}  // namespace engine
