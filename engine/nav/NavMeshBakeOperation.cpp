/*
 * Hands a worker's bake result to its surface once: isDone and Wait both go through Finish on the
 * shared job, whose finished flag makes later calls return at once.
 */
#include "engine/nav/NavMeshBakeOperation.h"

#include <chrono>

#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"

namespace engine {

void NavMeshBakeJob::Finish(bool block) {
    if (finished) return;
    if (!future.valid()) {
        finished = true;
        return;
    }
    // A zero timeout only polls, so an unfinished bake does not stall the caller.
    if (!block && future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    NavMeshBakeOutcome outcome = future.get();
    finished = true;
    if (NavMeshSurface* owner = surface.Get()) {
        owner->FinishBake(*this, std::move(outcome));
    } else if (!outcome.mesh) {
        status = Error{outcome.error};
    }
}

bool NavMeshBakeOperation::isDone() const {
    if (!_job) return true;
    if (!_job->finished && !NavSystem::IsRunning()) _job->Finish(false);
    return _job->finished;
}

void NavMeshBakeOperation::Wait() const {
    if (_job) _job->Finish(true);
}

Status NavMeshBakeOperation::status() const { return _job && _job->finished ? _job->status : Status::Success(); }

}  // namespace engine
