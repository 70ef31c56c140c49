#include "game/Agents/WireCutterComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/scene/GameObject.h"
#include "game/Agents/AgentStats.h"
#include "game/Managers/PlayerStats.h"
#include "game/WireComponent.h"

namespace Agents {

void WireCutterComponent::Inject(engine::di::Resolver& resolver) {
    _player.Reset(resolver.TryResolve<Managers::PlayerStats>());
}

void WireCutterComponent::Start() {
    _agentStats = GetComponent<AgentStats>();
    if (Managers::PlayerStats* player = _player.Get()) {
        _playerStats = player->GetComponent<Managers::PlayerStats>();
        _wire.Reset(player->GetComponent<WireComponent>());
    }
    if (!_playerStats || !_wire)
        engine::Log::Error("WireCutterComponent on '{}': no spider with a silk line was injected; it cuts nothing",
                           name());
    if (!_agentStats) engine::Log::Error("WireCutterComponent on '{}': no AgentStats; it cuts nothing", name());
}

void WireCutterComponent::FixedUpdate() {
    // A destroyed line is skipped, and steps outside drawing leave the last position where it was.
    WireComponent* wire = _wire.Get();
    if (!wire || !wire->IsDrawing() || !_playerStats || !_agentStats) return;

    engine::Vector2 p = engine::ToVector2(transform().position());
    if (hasRadius) {
        // Cut from as far beyond the touched point as the creature stands before it, through the point.
        engine::Vector2 touched;
        if (wire->IsCircleOverlappingWire(p, radius, touched)) CutWireAlongSegment(2.0f * touched - p, p);
    } else if (wire->DoesIntersectWire(_lastPos, p)) {
        CutWireAlongSegment(_lastPos, p);
    }
    _lastPos = p;
}

void WireCutterComponent::CutWireAlongSegment(engine::Vector2 start, engine::Vector2 end) {
    if (WireComponent* wire = _wire.Get()) wire->CutWire(start, end);
    // Charged on every cut, also when the armour took it.
    _playerStats->SetHealth(_playerStats->Health() - _agentStats->Damage());
    engine::Log::Info("{}", _playerStats->Health());
}

void WireCutterComponent::Describe(engine::FieldVisitor& v) {
    v.Field("hasRadius", hasRadius);
    v.Field("radius", radius, engine::FieldRange::AtLeast(0));
    radius = std::max(radius, 0.1f);
}

}  // namespace Agents
