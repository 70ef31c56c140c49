#include "engine/routine/Routine.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SlabMemory.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// ---- Frame allocation -------------------------------------------------------------------------------

namespace {
// Coroutine frames of one routine function all have one size, so a free list per 64-byte size class
// serves them without touching the heap once warm.
constexpr std::size_t kSizeClass = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB; larger frames use the heap directly

struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses>& FreeLists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}
}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
    std::size_t index = (size + kSizeClass - 1) / kSizeClass;
    if (index >= kClasses) return ::operator new(size);
    FreeBlock*& head = FreeLists()[index];
    if (head) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    // From slabs, so a swarm's routines of one kind lie side by side in the order they were started.
    return SlabAllocate(index * kSizeClass);
}

void RoutinePromise::operator delete(void* ptr, std::size_t size) {
    std::size_t index = (size + kSizeClass - 1) / kSizeClass;
    if (index >= kClasses) {
        ::operator delete(ptr);
        return;
    }
    auto* block = static_cast<FreeBlock*>(ptr);
    block->next = FreeLists()[index];
    FreeLists()[index] = block;
}

// ---- Routine and promise ----------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::Done() const { return !_handle || _handle.done(); }

bool Routine::NestedAwaiter::await_ready() const noexcept { return !child || child.done(); }

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutinePromise& p = parent.promise();
    RoutinePromise& c = child.promise();
    c.owner = p.owner;
    c.root = p.root;
    c.continuation = parent;
    return child;  // run the child now; its end transfers back to the parent
}

RoutinePromise::RoutinePromise() { RoutineScheduler::Instance().Allocate(*this); }
RoutinePromise::~RoutinePromise() { RoutineScheduler::Instance().Release(*this); }

void RoutinePromise::unhandled_exception() {
    // A failing routine is logged and its whole chain stops, as a failing frame hook would.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine of {} failed: {}", owner ? owner->RoutineOwnerName() : "nobody", e.what());
    } catch (...) {
        Log::Error("routine of {} failed with an unknown error", owner ? owner->RoutineOwnerName() : "nobody");
    }
    root->stopRequested = true;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(Routine::Handle self) noexcept {
    RoutinePromise& p = self.promise();
    if (p.root->stopRequested) return std::noop_coroutine();
    if (p.join) {
        if (--p.join->remaining == 0) return p.join->continuation;
        return std::noop_coroutine();
    }
    if (p.continuation) return p.continuation;
    return std::noop_coroutine();  // a top-level routine: the one who resumed it reaps it
}

// ---- Awaitables -------------------------------------------------------------------------------------

namespace {
bool Stopping(Routine::Handle h) { return h.promise().root->stopRequested; }
constexpr std::size_t kRoutinesKeptAtFirst = 4;
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    if (!Stopping(h)) RoutineScheduler::Instance().QueueFrame(h);
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const noexcept {
    if (!Stopping(h)) RoutineScheduler::Instance().QueuePhysicsStep(h, touches, touchesToo);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    if (!Stopping(h)) RoutineScheduler::Instance().QueueTime(h, Time::time + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    if (!Stopping(h)) RoutineScheduler::Instance().QueueUntil(h, &predicate);
}

bool WhenAll::await_suspend(Routine::Handle parent) noexcept {
    RoutinePromise& p = parent.promise();
    state.continuation = parent;
    state.remaining = 0;
    Routine* both[] = {&first, &second};
    for (Routine* r : both) {
        if (!r->Valid() || r->Done()) continue;
        RoutinePromise& c = r->Get().promise();
        c.owner = p.owner;
        c.root = p.root;
        c.join = &state;
        ++state.remaining;
    }
    int started = state.remaining;
    if (started == 0) return false;
    // Each child runs to its first wait now. The last to end resumes the parent; count one extra while
    // starting so a child that ends at once cannot resume the parent before it has suspended.
    ++state.remaining;
    for (Routine* r : both) {
        if (r->Valid() && !r->Done() && !Stopping(parent)) r->Get().resume();
    }
    return --state.remaining != 0;
}

void RoutineWaker::Park(Routine::Handle h) {
    if (Stopping(h)) return;
    _handle = h;
    _slot = h.promise().slot;
    _generation = h.promise().generation;
}

void RoutineWaker::Wake() {
    if (_generation == 0) return;
    uint32_t slot = std::exchange(_slot, 0), generation = std::exchange(_generation, 0);
    RoutineScheduler::Instance().Resume(std::exchange(_handle, {}), slot, generation);
}

// ---- Owner ------------------------------------------------------------------------------------------

RoutineOwner::~RoutineOwner() {
    for (auto h : _routines) {
        ENGINE_ASSERT(h.promise().executing == 0);
        h.promise().stopRequested = true;  // see Reap
        h.destroy();
    }
}

RoutineHandle RoutineOwner::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!CanStartRoutines()) {
        Log::Error("cannot start a routine on {}: its object is inactive", RoutineOwnerName());
        return {};
    }
    Routine::Handle h = routine.Release();
    RoutinePromise& p = h.promise();
    p.owner = this;
    p.root = &p;
    // Room for a few at once from the first: an owner whose routines nest or overlap (a state and its stun)
    // would otherwise grow the list the first time they do, in the middle of play.
    if (_routines.capacity() == 0) _routines.reserve(kRoutinesKeptAtFirst);
    _routines.push_back(h);
    RoutineHandle result{p.slot, p.generation};
    ++p.executing;
    h.resume();
    --p.executing;
    if (h.done() || p.stopRequested) Reap(&p);
    return result;
}

void RoutineOwner::Reap(RoutinePromise* root) {
    auto h = Routine::Handle::from_promise(*root);
    auto it = std::find(_routines.begin(), _routines.end(), h);
    if (it == _routines.end()) return;
    _routines.erase(it);
    // Stopping before the frame goes: a local's destructor may wake this very routine (a tween killed
    // while the routine waits on it), and a stopping routine must not resume.
    root->stopRequested = true;
    h.destroy();
}

void RoutineOwner::StopRoutine(RoutineHandle handle) {
    for (auto h : _routines) {
        RoutinePromise& p = h.promise();
        if (p.slot != handle.slot || p.generation != handle.generation) continue;
        if (p.executing > 0) {
            p.stopRequested = true;  // it is on the stack: reap it once it suspends
        } else {
            Reap(&p);
        }
        return;
    }
}

void RoutineOwner::StopAllRoutines() {
    // Copy: reaping edits the list.
    std::vector<Routine::Handle> routines = _routines;
    for (auto h : routines) {
        RoutinePromise& p = h.promise();
        if (p.executing > 0) {
            p.stopRequested = true;
        } else {
            Reap(&p);
        }
    }
}

bool RoutineOwner::IsRunning(RoutineHandle handle) const {
    for (auto h : _routines) {
        const RoutinePromise& p = h.promise();
        if (p.slot == handle.slot && p.generation == handle.generation) return !p.stopRequested && !h.done();
    }
    return false;
}

int RoutineOwner::RunningRoutineCount() const {
    int n = 0;
    for (auto h : _routines) n += !h.promise().stopRequested && !h.done();
    return n;
}

}  // namespace engine
