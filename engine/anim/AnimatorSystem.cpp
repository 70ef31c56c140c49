/*
 * Gathers the active animators of the engine's scenes into one list, then steps them by the
 * frame's delta time.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorWorld::Add(Animator& animator) {
    // This scan keeps duplicates out, so an animator added twice still steps once a frame.
    for (auto& known : _animators)
        if (known.Get() == &animator) return;
    _animators.emplace_back(&animator);
}

void AnimatorWorld::Collect(std::vector<Animator*>& out) {
    // Drops refs whose animator is gone before the loop below dereferences them.
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
    for (auto& a : _animators)
        if (a->isActiveAndEnabled()) out.push_back(a.Get());
}

void AnimatorSystem::AfterUpdate() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    _stepping.clear();
    for (Scene* scene : engine->Scenes())
        if (auto* world = scene->FindService<AnimatorWorld>()) world->Collect(_stepping);
    // Collected first: an animation event may enable, disable or create animators.
    for (size_t i = 0; i < _stepping.size(); ++i) {
        Ref<Animator> animator(_stepping[i]);
        // Checked again because an earlier Step may have disabled this animator since Collect.
        if (animator && animator->isActiveAndEnabled()) animator->Step(Time::deltaTime);
    }
}

void InstallAnimators(Engine& engine) {
    static AnimatorSystem system;
    // Removing first keeps a repeated call from leaving the system registered twice.
    engine.RemoveSystem(&system);
    engine.AddSystem(&system);
}

}  // namespace engine
