#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class WireComponent;
namespace Managers {
class PlayerStats;
}

namespace Agents {

class AgentStats;

/// Makes a creature cut the spider's silk line while it is drawn, every physics step: by touching one of
/// its points (radius mode) or by walking across it (segment mode). Every cut costs the spider the
/// creature's Damage in health, armour or not, and logs the spider's health.
class WireCutterComponent : public engine::Component {
    ENGINE_COMPONENT(WireCutterComponent)
public:
    /// Cuts the line along start-end, then charges the spider and logs its health.
    void CutWireAlongSegment(engine::Vector2 start, engine::Vector2 end);

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void FixedUpdate() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    engine::Ref<Managers::PlayerStats> _player;
    Managers::PlayerStats* _playerStats = nullptr;
    AgentStats* _agentStats = nullptr;
    engine::Ref<WireComponent> _wire;
    /// Where the creature stood at the last step that ran the test (steps outside drawing do not count).
    engine::Vector2 _lastPos{0.0f};

    // Editor values.
    bool hasRadius = false;
    /// World units; at least 0.1. Used only with hasRadius.
    float radius = 0.5f;
};

}  // namespace Agents
