#include "game/Managers/FadeInManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/EventList.h"
#include "engine/scene/GameObject.h"

namespace Managers {

void FadeInManager::Start() { _animator = gameObject().GetComponent<engine::Animator>(); }

engine::Routine FadeInManager::StartFadeOut() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("FadeOut", true);
    } else if (!_fadeCompleted) {
        // Nothing would ever call MarkFaded, and the travel waiting on us would keep the player's controls
        // off for good: say so and let the screen cut instead.
        engine::Log::Error("fade object '{}' has no Animator to fade out with; cutting without a fade",
                           gameObject().name());
        _fadeCompleted = true;
    }
    // Tested before the first wait: a fade marked complete already ends at once.
    while (!_fadeCompleted) co_await engine::NextFrame();
}

void FadeInManager::MarkFaded() { _fadeCompleted = true; }

void FadeInManager::DescribeMethods(engine::MethodBinder& binder) {
    binder.Method("MarkFaded", std::function<void()>([this] { MarkFaded(); }));
}

}  // namespace Managers
