#pragma once
// A creature's health bar. It follows the creature's health events and shows only while the creature is hurt
// but alive; at full health, and once dead, it stays out of the way.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class DelayedFillBar;

namespace Agents {
class AgentStats;
}

class AgentUI : public engine::Component {
    ENGINE_COMPONENT(AgentUI)
public:
    /// Listener of the creature's `HealthChanged`: shows the bar while 0 < current < MaxHealth, hides it
    /// otherwise, and fills it to current / MaxHealth either way. `previous` is not used.
    void OnHealthChanged(float previous, float current);

    DelayedFillBar* HealthFillBar() const { return healthFillBar.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    engine::Ref<DelayedFillBar> healthFillBar;
    engine::Ref<Agents::AgentStats> _agentStats;
    engine::ListenerId _healthListener = 0;
};
