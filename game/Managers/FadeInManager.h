#pragma once
// The screen fade between scenes. Sits on the fade object, whose animator fades the screen in by itself when
// a scene starts; on "FadeOut" its fade-out clip plays and that clip's end event calls MarkFaded.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
}

namespace Managers {

class FadeInManager : public engine::Component {
    ENGINE_COMPONENT(FadeInManager)
public:
    /// Starts the fade-out; the routine ends in the first frame after MarkFaded (at once if already marked).
    /// There is no time-out: the fade-out clip must end with its MarkFaded event.
    engine::Routine StartFadeOut();
    /// The fade-out has ended. Called by the fade-out clip's event, never cleared.
    void MarkFaded();
    bool IsFadeCompleted() const { return _fadeCompleted; }

    void Start() override;
    void DescribeMethods(engine::MethodBinder& binder) override;

private:
    engine::Ref<engine::Animator> _animator;
    bool _fadeCompleted = false;
};

}  // namespace Managers
