#include "engine/routine/RoutineScheduler.h"

#include <utility>

#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Lines asked for of each object a wait names: the fields an agent's move reads lie in its first three.
constexpr int kTouchedLines = 3;
// Lines of a routine's frame asked for: its promise and the locals of a walk cycle.
constexpr int kFrameLines = 4;
}  // namespace

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

void RoutineScheduler::Allocate(RoutinePromise& promise) {
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_generations.size());
        _generations.push_back(0);
    }
    // A reused slot gets a new number: slot 1 is first given generation 1, release makes it 2, and
    // the next routine there gets 3.
    if (++_generations[slot] == 0) ++_generations[slot];  // generation 0 means "never"
    promise.slot = slot;
    promise.generation = _generations[slot];
}

void RoutineScheduler::Release(RoutinePromise& promise) {
    ++_generations[promise.slot];
    if (_generations[promise.slot] == 0) ++_generations[promise.slot];
    _free.push_back(promise.slot);
}

bool RoutineScheduler::IsLive(uint32_t slot, uint32_t generation) const {
    return slot < _generations.size() && _generations[slot] == generation;
}

void RoutineScheduler::QueueFrame(Routine::Handle h) {
    _frame.push_back({h, h.promise().slot, h.promise().generation, _updatePass});
}

void RoutineScheduler::QueuePhysicsStep(Routine::Handle h, const void* touches, const void* touchesToo) {
    _physics.push_back({h, h.promise().slot, h.promise().generation, _physicsPass, 0.0, nullptr, {touches, touchesToo}});
}

void RoutineScheduler::QueueTime(Routine::Handle h, double resumeAtTime) {
    _timed.push_back({h, h.promise().slot, h.promise().generation, _updatePass, resumeAtTime});
}

void RoutineScheduler::QueueUntil(Routine::Handle h, std::function<bool()>* predicate) {
    _timed.push_back({h, h.promise().slot, h.promise().generation, _updatePass, 0.0, predicate});
}

void RoutineScheduler::Resume(Routine::Handle h, uint32_t slot, uint32_t generation) {
    if (!IsLive(slot, generation)) return;
    // Read before resuming, because the leaf's own frame may be gone afterwards.
    RoutinePromise* root = h.promise().root;
    if (root->stopRequested) return;
    ++root->executing;
    h.resume();
    --root->executing;
    auto rootHandle = Routine::Handle::from_promise(*root);
    // With nested resumes only the outermost one reaps, so a root is not destroyed while it is
    // still executing.
    if (root->executing == 0 && (rootHandle.done() || root->stopRequested) && root->owner) root->owner->Reap(root);
}

void RoutineScheduler::ResumeQueue(std::vector<Entry>& queue, std::vector<Entry>& scratch, uint64_t pass,
                                   bool timed) {
    // Resumed routines queue new waits while we walk: walk a swapped-out copy, keep what is not due.
    scratch.clear();
    std::swap(queue, scratch);
    // Only a routine about to run is worth asking memory for: most time waits are not due, and are merely
    // copied back. A wait on a condition may be due at any time.
    const double now = Time::time;
    const size_t prefetched = scratch.size() >= kPrefetchFrom ? scratch.size() : 0;
    for (size_t i = 0; i < scratch.size(); ++i) {
        if (i + kPrefetchAhead < prefetched) {
            const Entry& ahead = scratch[i + kPrefetchAhead];
            if (ahead.pass < pass && (!timed || ahead.predicate || now >= ahead.resumeAt)) {
                PrefetchObject(ahead.handle.address(), kFrameLines);
                for (const void* touched : ahead.touches)
                    if (touched) PrefetchObject(touched, kTouchedLines);
            }
        }
        Entry entry = scratch[i];
        if (!IsLive(entry.slot, entry.generation)) continue;
        bool due = entry.pass < pass;
        if (due && timed) {
            due = entry.predicate ? (*entry.predicate)() : Time::time >= entry.resumeAt;
        }
        if (due) {
            Resume(entry.handle, entry.slot, entry.generation);
        } else {
            queue.push_back(entry);
        }
    }
    scratch.clear();
}

void RoutineScheduler::ResumePhysicsStep() { ResumeQueue(_physics, _scratch, _physicsPass, false); }

void RoutineScheduler::ResumeFrame() {
    ResumeQueue(_frame, _scratch, _updatePass, false);
    ResumeQueue(_timed, _scratch, _updatePass, true);
}

size_t RoutineScheduler::WaitingCount() const {
    size_t n = 0;
    for (auto* q : {&_frame, &_physics, &_timed})
        for (auto& e : *q) n += IsLive(e.slot, e.generation);
    return n;
}

void RoutineScheduler::ClearQueues() {
    _frame.clear();
    _physics.clear();
    _timed.clear();
}

}  // namespace engine
