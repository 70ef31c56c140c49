// The silk line's cut and its two tests, used by line-cutting creatures and by projectiles.
#include "engine/render/LineRenderer.h"
#include "game/Managers/PlayerStats.h"
#include "game/Managers/VFXManager.h"
#include "game/WireComponent.h"

using engine::Vector2;

void WireComponent::CutWire(Vector2 from, Vector2 to) {
    // The effect plays even when the armour takes the cut.
    if (_vfxManager) _vfxManager->SpawnCutEffects(from, to);
    if (_playerStats && _playerStats->AbilityType() == AbilityType::ArmorRope) {
        _playerStats->ClearAbility();
        return;
    }

    // The line is lost.
    _isDrawing = false;
    ClearLine();
    _onLineCut.Invoke(from + (to - from) * 0.5f);
    if (_playerStats && _playerStats->RopeCutPenalty() > 0.0f) _playerStats->ApplyDamage(_playerStats->RopeCutPenalty());
    // The renderer still shows the line here: its copy retracts.
    SpawnRingVisual(nullptr, nullptr);
    if (auto* line = _lineRenderer.Get()) line->SetPositionCount(0);
}

bool WireComponent::DoesIntersectWire(Vector2 p1, Vector2 p2) const {
    // The segment to the newest point is not tested: nothing is cut or blocked right at the spider's feet.
    for (size_t i = 0; i + 2 < _points.size(); ++i)
        if (DoSegmentsIntersect(p1, p2, _points[i], _points[i + 1])) return true;
    return false;
}

bool WireComponent::IsCircleOverlappingWire(Vector2 center, float radius, Vector2& firstOverlappedPoint) const {
    float radiusSquared = radius * radius;
    for (Vector2 point : _points) {
        float dx = point.x - center.x;
        float dy = point.y - center.y;
        if (dx * dx + dy * dy <= radiusSquared) {
            firstOverlappedPoint = point;
            return true;
        }
    }
    firstOverlappedPoint = Vector2(0.0f);
    return false;
}
