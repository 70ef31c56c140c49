#pragma once
// Routines: C++20 coroutines owned by one component (a RoutineOwner). A routine runs at once up to its first
// wait; the loop resumes it later. Nested routines (co_await of another Routine) belong to their parent and
// die with it. Nothing resumes a routine whose owner has stopped it, been destroyed or been deactivated.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class RoutineOwner;
struct RoutinePromise;

/// Names one top-level routine of an owner; stays valid (and harmless) after the routine ends.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// A routine's coroutine frame, owned: destroying a Routine that has not been started destroys its frame.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const;
    Handle Release() { return std::exchange(_handle, {}); }
    Handle Get() const { return _handle; }

    /// co_await a nested routine: it runs at once and the caller goes on when it has ended.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return {_handle}; }

private:
    Handle _handle;
};

/// Shared by the routines awaited together by WhenAll.
struct JoinState {
    int remaining = 0;
    std::coroutine_handle<> continuation;
};

struct RoutinePromise {
    RoutinePromise();
    ~RoutinePromise();

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Routine::Handle self) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    /// Frames come from a free list, so a routine started every few frames does not reach the heap each time.
    static void* operator new(std::size_t size);
    static void operator delete(void* ptr, std::size_t size);

    RoutineOwner* owner = nullptr;
    RoutinePromise* root = this;             ///< the top-level routine this one is nested in
    std::coroutine_handle<> continuation;    ///< the parent waiting on this one
    JoinState* join = nullptr;               ///< set when awaited through WhenAll
    uint32_t slot = 0;                       ///< identity in the scheduler's table
    uint32_t generation = 0;
    int executing = 0;                       ///< root only: resumes in progress
    bool stopRequested = false;              ///< root only: stop once it suspends
};

// Awaitables. Each names what it waits on.

/// Resumes after the next frame's Update pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step (after every FixedUpdate of that step).
struct NextPhysicsStep {
    /// Objects the routine reads first when it resumes, or null: the scheduler asks for their memory a few
    /// routines ahead, which pays when a swarm of them resumes each step. A hint; it changes nothing else.
    const void* touches = nullptr;
    const void* touchesToo = nullptr;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame whose game time has reached the end (never in the frame it began).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes after the first frame's Update pass in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Runs two routines side by side; resumes when both have ended.
struct WhenAll {
    Routine first, second;
    JoinState state;
    WhenAll(Routine a, Routine b) : first(std::move(a)), second(std::move(b)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle parent) noexcept;
    void await_resume() const noexcept {}
};

/// Something that can park a routine and wake it later (tweens use this for their completion).
class RoutineWaker {
public:
    /// Parks the leaf routine; `Wake` resumes it unless it was stopped meanwhile.
    void Park(Routine::Handle h);
    void Wake();
    bool Parked() const { return _generation != 0; }

private:
    Routine::Handle _handle;
    uint32_t _slot = 0, _generation = 0;
};

/// Implemented by the components that own routines.
class RoutineOwner {
public:
    RoutineOwner() = default;
    RoutineOwner(const RoutineOwner&) = delete;
    RoutineOwner& operator=(const RoutineOwner&) = delete;
    virtual ~RoutineOwner();

    /// Starts the routine and runs it up to its first wait. Refused (empty handle) when the owner cannot run
    /// routines now (a deactivated object).
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one top-level routine and the routines nested in it. A routine may stop itself.
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine this owner started, and the routines nested in them, nothing else.
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    int RunningRoutineCount() const;

protected:
    virtual bool CanStartRoutines() const { return true; }
    virtual const char* RoutineOwnerName() const { return "routine owner"; }

private:
    friend class RoutineScheduler;
    friend struct RoutinePromise;
    void Reap(RoutinePromise* root);
    std::vector<Routine::Handle> _routines;
};

}  // namespace engine
