#pragma once
// Steps every enabled animator once a frame, after Update and the frame's routines, so parameters set
// during the frame show in its pose.
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

class Animator;

/// A scene's animators, as they register when first enabled.
class AnimatorWorld final : public SceneService {
public:
    /// Each animator adds itself once.
    void Add(Animator& animator);
    /// Active and enabled animators, in registration order, with their addresses beside them.
    void Collect(std::vector<Ref<Animator>>& out, std::vector<Animator*>& addresses);

private:
    std::vector<Ref<Animator>> _animators;
    /// The same animators' addresses, only to prefetch (never dereferenced unchecked).
    std::vector<Animator*> _addresses;
};

class AnimatorSystem final : public EngineSystem {
public:
    void AfterUpdate() override;

private:
    std::vector<Ref<Animator>> _stepping;
    /// The same animators' addresses: good while no object has gone since they were collected.
    std::vector<Animator*> _steppingAt;
};

/// Adds the animator system to the engine (once; adding again is harmless).
void InstallAnimators(Engine& engine);

}  // namespace engine
