#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorWorld::Add(Animator& animator) { _animators.emplace_back(&animator); }

void AnimatorWorld::Collect(std::vector<Animator*>& out) {
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
    for (size_t i = 0; i < _animators.size(); ++i) {
        if (i + kPrefetchAhead < _animators.size()) PrefetchObject(_animators[i + kPrefetchAhead].Get());
        if (_animators[i]->isActiveAndEnabled()) out.push_back(_animators[i].Get());
    }
}

void AnimatorSystem::AfterUpdate() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    _stepping.clear();
    for (Scene* scene : engine->Scenes())
        if (auto* world = scene->FindService<AnimatorWorld>()) world->Collect(_stepping);
    // Collected first: an animation event may enable, disable or create animators.
    // Memory is asked for in stages, each a few animators ahead of the one stepped: the animator itself, then
    // the blocks its pointers lead to, then what its bindings write to.
    const size_t n = _stepping.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) PrefetchObject(_stepping[i + kPrefetchAhead]);
        if (i + kPrefetchAhead / 2 < n) _stepping[i + kPrefetchAhead / 2]->PrefetchRuntime();
        if (i + kPrefetchAhead / 4 < n) _stepping[i + kPrefetchAhead / 4]->PrefetchTargets();
        Ref<Animator> animator(_stepping[i]);
        if (animator && animator->isActiveAndEnabled()) animator->Step(Time::deltaTime);
    }
}

void InstallAnimators(Engine& engine) {
    static AnimatorSystem system;
    engine.RemoveSystem(&system);
    engine.AddSystem(&system);
}

}  // namespace engine
