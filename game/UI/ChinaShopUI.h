#pragma once
// The rope-puzzle level's HUD: a slider of the rope left against the most the level can give (the starting
// budget plus every post's bonus), and the spider's health on a two-layer bar. Polled every frame.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Slider;
}
namespace Managers {
class PlayerStats;
}
class DelayedFillBar;

namespace DefaultNamespace::Environment {

class ChinaShopUI : public engine::Component {
    ENGINE_COMPONENT(ChinaShopUI)
public:
    void Inject(engine::di::Resolver& resolver) override;
    /// Fixes the gauge's full scale: it must start after the level has made its posts (the HUD sits after
    /// the level's manager in the scene, and objects start in creation order).
    void Start() override;
    void Update() override;
    void Describe(engine::FieldVisitor& v) override;

    /// The gauge's full scale, fixed at start.
    float MaxRope() const { return _maxRope; }

private:
    // Editor values.
    engine::Ref<engine::Slider> _ropeSlider;
    engine::Ref<DelayedFillBar> _health;

    Managers::PlayerStats* _player = nullptr;
    float _maxRope = 0.0f;
    bool _reported = false;
};

}  // namespace DefaultNamespace::Environment
