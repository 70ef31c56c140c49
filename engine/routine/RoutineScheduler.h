#pragma once
// Where waiting routines sit until the loop resumes them. One per process; the loop drives it.
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    // Identity of live routine frames, so a queued resume can tell a frame that has since been destroyed.
    void Allocate(RoutinePromise& promise);
    void Release(RoutinePromise& promise);
    bool IsLive(uint32_t slot, uint32_t generation) const;

    void QueueFrame(Routine::Handle h);
    /// `touches`, `touchesToo`: objects the routine reads first when resumed, asked for ahead (may be null).
    void QueuePhysicsStep(Routine::Handle h, const void* touches = nullptr, const void* touchesToo = nullptr);
    void QueueTime(Routine::Handle h, double resumeAtTime);
    void QueueUntil(Routine::Handle h, std::function<bool()>* predicate);

    /// Called by the loop when a physics step's FixedUpdate pass begins and after it has ended.
    void BeginPhysicsStep() { ++_physicsPass; }
    void ResumePhysicsStep();
    /// Called by the loop when the Update pass begins and after it has ended.
    void BeginUpdatePass() { ++_updatePass; }
    void ResumeFrame();

    /// Resumes a leaf routine now (checked), then reaps its root if it ended or was stopped meanwhile.
    void Resume(Routine::Handle h, uint32_t slot, uint32_t generation);

    /// Frames now waiting anywhere (for tests and leak checks).
    size_t WaitingCount() const;
    /// Drops every queued resume (between tests; live frames stay owned by their owners).
    void ClearQueues();

private:
    struct Entry {
        Routine::Handle handle;
        uint32_t slot, generation;
        uint64_t pass;          // the pass counter when it began waiting
        double resumeAt = 0;    // time waits only
        std::function<bool()>* predicate = nullptr;
        const void* touches[2] = {nullptr, nullptr};
    };
    void ResumeQueue(std::vector<Entry>& queue, std::vector<Entry>& scratch, uint64_t pass, bool timed);

    std::vector<uint32_t> _generations{0};
    std::vector<uint32_t> _free;
    std::vector<Entry> _frame, _physics, _timed, _scratch;
    uint64_t _updatePass = 0, _physicsPass = 0;
};

}  // namespace engine
