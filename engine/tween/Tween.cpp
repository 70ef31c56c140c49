#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

/// Tweens alive at once that the lists have room for from the start: a ring that closes on a crowd starts a
/// health-bar tween for every creature it hurts, and a new high mid-play must not grow them.
constexpr size_t kTweensAtFirst = 1024;

/// Blocks of one size, kept when freed: a HUD bar restarts its tween every frame and every ring fades its
/// fill, so tween states come from here rather than from the heap. Main thread only, like tweens.
template <size_t Size, size_t Align>
struct BlockPool {
    static std::vector<void*>& Free() {
        static auto* blocks = [] {
            auto* made = new std::vector<void*>;  // never freed: states may outlive static destruction
            made->reserve(kTweensAtFirst);
            return made;
        }();
        return *blocks;
    }
    static void* Take() {
        auto& free = Free();
        if (free.empty()) return ::operator new(Size, std::align_val_t{Align});
        void* block = free.back();
        free.pop_back();
        return block;
    }
    static void Give(void* block) { Free().push_back(block); }
};

/// Allocates a shared tween state (with its counts) from its pool.
template <typename T>
struct PooledAllocator {
    using value_type = T;
    PooledAllocator() = default;
    template <typename U>
    PooledAllocator(const PooledAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(BlockPool<sizeof(T), alignof(T)>::Take());
    }
    void deallocate(T* p, size_t n) {
        if (n != 1) return std::allocator<T>().deallocate(p, n);
        BlockPool<sizeof(T), alignof(T)>::Give(p);
    }
    template <typename U>
    bool operator==(const PooledAllocator<U>&) const { return true; }
};

}  // namespace

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float durationSeconds) {
    auto state = std::allocate_shared<TweenState>(PooledAllocator<TweenState>{});
    state->getter = std::move(getter);
    state->setter = std::move(setter);
    state->endValue = endValue;
    state->duration = std::max(0.0f, durationSeconds);
    TweenSystem::Instance().Add(state);
    return Tween(state);
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (_state) {
        _state->ease = ease;
        _state->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate update) {
    if (_state) _state->update = update;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (_state) _state->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetLink(const Object& object) {
    if (_state) {
        _state->linked = true;
        // Held weakly, so the tween can notice the object's end without prolonging the token's
        // life.
        _state->link = object.LivenessToken();
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_state) _state->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> onComplete) {
    if (_state) _state->onComplete = std::move(onComplete);
    return *this;
}

namespace {
void Finish(TweenState& s) {
    // Makes finishing a one-time event; the flag is set before the wake, so a resumed routine sees
    // the tween as inactive.
    if (s.finished) return;
    s.finished = true;
    s.waiter.Wake();
}
}  // namespace

void Tween::Kill(bool complete) {
    if (!_state || _state->finished) return;
    if (complete && !(_state->linked && !_state->link.IsLive())) {
        if (_state->setter) _state->setter(_state->endValue);
        auto onComplete = std::move(_state->onComplete);
        Finish(*_state);
        if (onComplete) onComplete();
        return;
    }
    Finish(*_state);
}

bool Tween::IsActive() const { return _state && !_state->finished; }
float Tween::Elapsed() const { return _state ? _state->elapsed : 0.0f; }
float Tween::Duration() const { return _state ? _state->duration : 0.0f; }

// An empty or finished tween must not suspend the routine, as no later wake would come.
bool Tween::CompletionAwaiter::await_ready() const noexcept { return !state || state->finished; }
void Tween::CompletionAwaiter::await_suspend(Routine::Handle h) noexcept { state->waiter.Park(h); }

TweenSystem& TweenSystem::Instance() {
    static TweenSystem system;
    return system;
}

TweenSystem::TweenSystem() {
    _tweens.reserve(kTweensAtFirst);
    _stepping.reserve(kTweensAtFirst);
}

void TweenSystem::Add(std::shared_ptr<TweenState> state) { _tweens.push_back(std::move(state)); }

void TweenSystem::Step(TweenUpdate update, float deltaSeconds) {
    // Completion callbacks may start new tweens: step a copy of the list.
    _stepping = _tweens;
    for (auto& state : _stepping) {
        TweenState& s = *state;
        float dt = deltaSeconds;
        if (s.finished || s.update != update) continue;
        if (s.linked && !s.link.IsLive()) {
            Finish(s);
            continue;
        }
        if (s.delay > 0.0f) {
            s.delay -= dt;
            if (s.delay > 0.0f) continue;
            dt = -s.delay;
            s.delay = 0.0f;
        }
        if (!s.started) {
            s.started = true;
            s.startValue = s.getter ? s.getter() : 0.0f;
            if (s.speedBased) s.duration = s.duration > 0.0f ? std::fabs(s.endValue - s.startValue) / s.duration : 0.0f;
        }
        s.elapsed = std::min(s.elapsed + dt, s.duration);
        float t = s.duration > 0.0f ? s.elapsed / s.duration : 1.0f;
        float eased = Evaluate(s.ease, t, s.overshoot);
        if (s.setter) s.setter(s.startValue + (s.endValue - s.startValue) * eased);
        if (t >= 1.0f) {
            auto onComplete = std::move(s.onComplete);  // called once; a copy could take memory
            Finish(s);
            if (onComplete) onComplete();
        }
    }
    _stepping.clear();
    std::erase_if(_tweens, [](auto& s) { return s->finished; });
}

void TweenSystem::KillAll() {
    // No end value is written and no completion callback runs, but waiting routines are woken.
    for (auto& s : _tweens) Finish(*s);
    _tweens.clear();
}

namespace {
class TweenHooks final : public EngineSystem {
public:
    void AfterFixedUpdate() override { TweenSystem::Instance().Step(TweenUpdate::PhysicsStep, Time::fixedDeltaTime); }
    void AfterUpdate() override { TweenSystem::Instance().Step(TweenUpdate::Frame, Time::deltaTime); }
};
}  // namespace

void InstallTweens(Engine& engine) {
    static TweenHooks hooks;
    // Removed first so that a repeated install does not register the hooks twice and step tweens
    // at double speed.
    engine.RemoveSystem(&hooks);
    engine.AddSystem(&hooks);
}

}  // namespace engine
