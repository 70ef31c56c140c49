#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

void AnimatorWorld::Add(Animator& animator) {
    _animators.emplace_back(&animator);
    _addresses.push_back(&animator);
}

void AnimatorWorld::Collect(std::vector<Ref<Animator>>& out, std::vector<Animator*>& addresses) {
    // One pass drops the destroyed and lists the stepping, each handle tested once; memory is asked for by
    // plain address, as a prefetch never faults.
    const size_t n = _animators.size();
    const size_t prefetched = n >= kPrefetchFrom ? n : 0;
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < prefetched) PrefetchObject(_addresses[i + kPrefetchAhead]);
        Animator* animator = _animators[i].Get();
        if (!animator) continue;
        if (kept != i) {
            _animators[kept] = _animators[i];
            _addresses[kept] = _addresses[i];
        }
        ++kept;
        if (animator->isActiveAndEnabled()) {
            out.push_back(_animators[kept - 1]);
            addresses.push_back(animator);
        }
    }
    _animators.resize(kept);
    _addresses.resize(kept);
}

namespace {
// How far beyond the camera's sight an animator still poses: more than a sprite's half size plus what the
// camera and the object move between this pass and the frame's drawing, which follows the camera's move.
constexpr float kSightMarginWorld = 2.0f;
// Lines of an animator up to the last of the fields a step reads.
constexpr int kAnimatorLines = 4;
}  // namespace

void AnimatorSystem::AfterUpdate() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // Without a camera nothing is out of sight.
    Rect sightRect;
    const Rect* sight = nullptr;
    if (const Camera* camera = Camera::main()) {
        sightRect = camera->SightWorldRect(kSightMarginWorld);
        sight = &sightRect;
    }
    _stepping.clear();
    _steppingAt.clear();
    for (Scene* scene : engine->Scenes())
        if (auto* world = scene->FindService<AnimatorWorld>()) world->Collect(_stepping, _steppingAt);
    // Collected first: an animation event may enable, disable or create animators.
    // Memory is asked for in stages, each a few animators ahead of the one stepped: the animator itself, then
    // the blocks its pointers lead to, then what its bindings write to. An event may also destroy an animator
    // at once, freeing it: the plain addresses serve only while no object at all has gone since the
    // collection, and after that each animator is reached through its handle.
    const uint64_t departures = detail::Departures();
    const size_t n = _stepping.size();
    const size_t prefetched = n >= kPrefetchFrom ? n : 0;
    for (size_t i = 0; i < n; ++i) {
        const bool allThere = detail::Departures() == departures;
        auto at = [&](size_t k) { return allThere ? _steppingAt[k] : _stepping[k].Get(); };
        if (i + kPrefetchAhead < prefetched) PrefetchObject(at(i + kPrefetchAhead), kAnimatorLines);
        if (i + kPrefetchAhead / 2 < prefetched)
            if (const Animator* ahead = at(i + kPrefetchAhead / 2)) ahead->PrefetchRuntime();
        if (i + kPrefetchAhead / 4 < prefetched)
            if (const Animator* ahead = at(i + kPrefetchAhead / 4)) ahead->PrefetchTargets();
        Animator* animator = at(i);
        if (animator && animator->isActiveAndEnabled()) animator->Step(Time::deltaTime, sight);
    }
}

void InstallAnimators(Engine& engine) {
    static AnimatorSystem system;
    // Removing first keeps a repeated call from leaving the system registered twice.
    engine.RemoveSystem(&system);
    engine.AddSystem(&system);
}

}  // namespace engine
