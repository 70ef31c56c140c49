#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}
namespace Managers {
template <typename T>
class GenericRegistry;
}

namespace DefaultNamespace::Controllers {

/// A post the tether rope can loop around. On a creature it carries what capturing the creature gives the
/// spider: its reward objects, each with a StatChangeComponent, and the trapped event.
class TargetComponent : public engine::Component {
    ENGINE_COMPONENT(TargetComponent)
public:
    /// World units.
    float Radius() const { return _radius; }
    /// The reward objects, as set in the editor (entries may be unset or lack a StatChangeComponent).
    const std::vector<engine::Ref<engine::GameObject>>& Rewards() const { return _rewards; }
    /// Rope bonus of the post; starts as the editor value, which writes here never change.
    float RopeIncrease() const { return _ropeIncreaseValue; }
    void SetRopeIncrease(float value) { _ropeIncreaseValue = value; }
    /// Negative: the rope's own limit; 0: the rope ignores the post; positive: the post's own limit.
    int MaxKnots() const { return _maxKnots; }

    /// Raises the trapped event; called once the capture's rewards have been applied.
    void NotifyTrapped() { _onTrapped.Invoke(); }
    engine::EventList<>& OnTrapped() { return _onTrapped; }

    void Inject(engine::di::Resolver& resolver) override;
    void Awake() override;
    void OnDestroy() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    /// Reports rewards that give nothing, so a template fault shows when the level loads.
    void CheckRewards() const;

    float _radius = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> _rewards;
    engine::EventList<> _onTrapped;
    float _ropeIncrease = 0.0f;
    int _maxKnots = -1;
    Managers::GenericRegistry<TargetComponent>* _registry = nullptr;

    float _ropeIncreaseValue = 0.0f;
    bool _registered = false;
};

}  // namespace DefaultNamespace::Controllers
