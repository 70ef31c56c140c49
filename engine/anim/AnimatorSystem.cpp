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
    for (size_t i = 0; i < _stepping.size(); ++i) {
        if (i + kPrefetchAhead < _stepping.size()) PrefetchObject(_stepping[i + kPrefetchAhead]);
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
