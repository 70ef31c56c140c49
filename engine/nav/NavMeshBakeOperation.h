#pragma once
// A bake running on a worker thread, as the caller holds it: poll it, block on it, or co_await it in a
// routine. The result reaches the surface on the main thread only.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavObstacle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class NavMeshSurface;

/// What the worker hands back: a mesh, or the reason there is none.
struct NavMeshBakeOutcome {
    std::unique_ptr<NavMeshData> mesh;
    std::string error;
};

/// Shared by the surface and every operation handed out for one bake.
struct NavMeshBakeJob {
    std::future<NavMeshBakeOutcome> future;
    Ref<NavMeshSurface> surface;
    bool finished = false;
    Status status;

    /// Main thread: takes the worker's result and installs it on the surface (when it still wants it).
    /// `block` waits for the worker; otherwise nothing happens until it is done.
    void Finish(bool block);
};

class NavMeshBakeOperation {
public:
    NavMeshBakeOperation() = default;
    explicit NavMeshBakeOperation(std::shared_ptr<NavMeshBakeJob> job) : _job(std::move(job)) {}

    /// True once the new mesh is installed (or the bake failed or was superseded). With a NavSystem
    /// running, a bake completes at the start of the frame after it began, whatever the worker's speed, so
    /// runs replay alike; without one, this finishes the bake as soon as the worker is done.
    bool isDone() const;
    /// Blocks until the worker is done, then installs the mesh.
    void Wait() const;
    /// The bake's outcome once done; success before.
    Status status() const;

    /// `co_await surface.BuildNavMeshAsync();` resumes after the Update pass of the frame the bake completes.
    WaitUntil operator co_await() const {
        auto job = _job;
        return WaitUntil([job] { return NavMeshBakeOperation(job).isDone(); });
    }

private:
    std::shared_ptr<NavMeshBakeJob> _job;
};

}  // namespace engine
