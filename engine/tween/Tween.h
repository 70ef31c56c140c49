#pragma once
// Float tweens through a getter and a setter. A tween linked to an object dies with it, so a setter never
// writes into a destroyed component.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class TweenUpdate { Frame, PhysicsStep };

struct TweenState;

/// A live tween, or an empty handle. All calls on a finished or killed tween do nothing.
class Tween {
public:
    Tween() = default;

    /// Tweens from the getter's value at the first update to `endValue` over `durationSeconds` of game time
    /// (or, with SetSpeedBased, at `durationSeconds` units per second).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float durationSeconds);

    Tween& SetEase(Ease ease, float overshoot = 1.0f);
    /// Updates on the physics step instead of every frame.
    Tween& SetUpdate(TweenUpdate update);
    /// The duration argument becomes a speed: the duration is the distance to go divided by it.
    Tween& SetSpeedBased(bool speedBased = true);
    /// Ends silently when `object` is destroyed.
    Tween& SetLink(const Object& object);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> onComplete);

    /// Stops where it stands (no completion callback unless `complete`, which first jumps to the end).
    void Kill(bool complete = false);
    bool IsActive() const;
    float Elapsed() const;
    float Duration() const;

    /// co_await tween.Completion(): resumes when the tween completes or is killed.
    struct CompletionAwaiter {
        std::shared_ptr<TweenState> state;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    CompletionAwaiter Completion() const { return {_state}; }

private:
    friend class TweenSystem;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}
    std::shared_ptr<TweenState> _state;
};

struct TweenState {
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    float startValue = 0, endValue = 0;
    float duration = 0, elapsed = 0, delay = 0;
    float overshoot = 1.0f;
    Ease ease = Ease::OutQuad;
    TweenUpdate update = TweenUpdate::Frame;
    bool speedBased = false;
    bool started = false;
    bool finished = false;
    bool linked = false;
    LivenessHandle link;
    RoutineWaker waiter;
};

/// Steps the live tweens; the loop calls it through its system hooks.
class TweenSystem {
public:
    TweenSystem();
    static TweenSystem& Instance();
    void Add(std::shared_ptr<TweenState> state);
    /// Steps the tweens of one update kind by `deltaSeconds`.
    void Step(TweenUpdate update, float deltaSeconds);
    void KillAll();
    size_t ActiveCount() const { return _tweens.size(); }

private:
    std::vector<std::shared_ptr<TweenState>> _tweens;
    std::vector<std::shared_ptr<TweenState>> _stepping;
};

/// Engine hook: physics-step tweens after FixedUpdate, frame tweens after the frame's routines.
class TweenEngineSystem;
void InstallTweens(class Engine& engine);

}  // namespace engine
