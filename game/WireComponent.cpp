#include "game/WireComponent.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Agents/AgentBase.h"
#include "game/Agents/AgentStats.h"
#include "game/Controllers/Actions.h"
#include "game/Controllers/Player/StatChangeComponent.h"
#include "game/Controllers/TargetComponent.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/PlayerStats.h"
#include "game/Managers/VFXManager.h"
#include "game/SpawnRingVisual.h"
#include "game/Utilities/ExtensionMethods.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int AbilityCount = 4;
// How far ahead of the spider the newest segment reaches when testing for a crossing: the ring closes a
// little before the spider actually meets its line, which feels right at walking speed.
constexpr float CrossingReachWorld = 0.7f;
/// Rings the history has room for from the start.
constexpr size_t kRingsKept = 256;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

bool IsOnSegment(Vector2 a, Vector2 b, Vector2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

}  // namespace

bool WireComponent::DoSegmentsIntersect(Vector2 p1, Vector2 p2, Vector2 q1, Vector2 q2) {
    Vector2 r = p2 - p1;
    Vector2 s = q2 - q1;
    Vector2 w = q1 - p1;
    float den = Cross(r, s);
    float tn = Cross(w, s);
    if (den != 0.0f) {
        float t = tn / den;
        if (t < 0.0f || t > 1.0f) return false;
        float u = Cross(w, r) / den;
        return 0.0f <= u && u <= 1.0f;
    }
    // Parallel and apart.
    if (tn != 0.0f) return false;
    // On one line: any end inside the other's box counts.
    return IsOnSegment(p1, p2, q1) || IsOnSegment(p1, p2, q2) || IsOnSegment(q1, q2, p1) || IsOnSegment(q1, q2, p2);
}

void WireComponent::Inject(engine::di::Resolver& resolver) {
    _actions = &resolver.Resolve<Actions>();
    _agentRegistry = &resolver.Resolve<Managers::GenericRegistry<Agents::AgentBase>>();
    _vfxManager = &resolver.Resolve<Managers::VFXManager>();
}

void WireComponent::Start() {
    _playerStats = GetComponent<Managers::PlayerStats>();
    _commonStats = GetComponent<DefaultNamespace::Controllers::CommonStats>();
    ValidateData();
    // Segments are longer than drawOffset, so a line holds at most about MaxRopeLength / drawOffset + 2
    // points: with room for them laying a point never allocates (ClearLine keeps the room).
    if (_playerStats && drawOffset > 0.0f) {
        float longest = std::min(_playerStats->MaxRopeLength() / drawOffset + 2.0f, 4096.0f);
        _points.reserve(static_cast<size_t>(std::max(longest, 0.0f)));
    }
    // Room for the rings of a long session; the history never forgets one, so past this it grows.
    _rings._starts.reserve(kRingsKept);
    _rings._points.reserve(kRingsKept * std::max<size_t>(_points.capacity(), 16));
    if (!_actions) return;
    engine::InputAction& draw = _actions->Player().Draw();
    draw.Enable();
    _drawStartedListener = draw.started.Add([this](const auto& context) { OnPlayerDraw_started(context); });
    _drawCanceledListener = draw.canceled.Add([this](const auto& context) { OnPlayerDraw_canceled(context); });
}

void WireComponent::ValidateData() const {
    const std::string& owner = gameObject().name();
    if (!_lineRenderer)
        engine::Log::Error("WireComponent on '{}': _lineRenderer is not set; the silk line cannot be drawn", owner);
    if (static_cast<int>(_ropeMaterials.size()) < AbilityCount)
        engine::Log::Error("WireComponent on '{}': _ropeMaterials holds {} entries, needs {} (None, ThickRope, "
                           "StunRope, ArmorRope); lines of a missing ability use the default material",
                           owner, _ropeMaterials.size(), AbilityCount);
    if (!_playerStats) engine::Log::Error("WireComponent on '{}': no PlayerStats on the same object", owner);
    if (!_vfxManager) engine::Log::Error("WireComponent on '{}': no VFXManager was injected", owner);
}

void WireComponent::OnDestroy() {
    // The Draw action stays enabled: the map is shared for the whole run.
    if (!_actions) return;
    engine::InputAction& draw = _actions->Player().Draw();
    if (_drawStartedListener) draw.started.Remove(_drawStartedListener);
    if (_drawCanceledListener) draw.canceled.Remove(_drawCanceledListener);
    _drawStartedListener = _drawCanceledListener = 0;
}

void WireComponent::OnPlayerDraw_started(const engine::InputAction::CallbackContext& /*context*/) {
    if (!_playerStats || _playerStats->Rope() <= 0.0f) return;
    // The first point waits for the next physics step.
    _isDrawing = true;
}

void WireComponent::OnPlayerDraw_canceled(const engine::InputAction::CallbackContext& /*context*/) {
    CancelDrawing();
}

void WireComponent::CancelDrawing() {
    _isDrawing = false;
    ClearLine();
    SpawnRingVisual(nullptr, nullptr);
    if (auto* line = _lineRenderer.Get()) line->SetPositionCount(0);
}

void WireComponent::ClearLine() {
    _points.clear();
    _drawDistance = 0.0f;
    _drawBounds = engine::Rect{};
    if (_vfxManager) _vfxManager->DestroyRopeStart();
}

void WireComponent::FixedUpdate() {
    if (!_isDrawing) return;
    Vector2 p = engine::ToVector2(transform().position());
    if (_points.empty()) {
        AddPoint(p);
        // The material of the ability held now stays for the whole line.
        int ability = _playerStats ? static_cast<int>(_playerStats->AbilityType()) : 0;
        auto* line = _lineRenderer.Get();
        if (line && ability >= 0 && ability < static_cast<int>(_ropeMaterials.size()))
            line->SetMaterial(_ropeMaterials[static_cast<size_t>(ability)]);
    } else if (engine::Magnitude(p - _points.back()) > drawOffset) {
        AddPoint(p);
    }
    if (_playerStats && _drawDistance > _playerStats->MaxRopeLength()) CancelDrawing();
}

void WireComponent::AddPoint(Vector2 point) {
    if (_points.empty()) {
        _drawBounds = engine::Rect{point.x, point.y, 0.0f, 0.0f};
        if (_vfxManager) _vfxManager->SpawnRopeStart(point);
    } else {
        _drawDistance += engine::Magnitude(point - _points.back());
    }
    _points.push_back(point);
    _drawBounds = Utilities::ExtensionMethods::Encompass(_drawBounds, point);
    int count = static_cast<int>(_points.size());
    if (auto* line = _lineRenderer.Get()) {
        line->SetPositionCount(count);
        line->SetPosition(count - 1, Vector3(point.x, point.y, 0.0f));
    }
    // The oldest crossing wins; after it the line is empty.
    if (int crossed = FindSelfCrossing(_points); crossed >= 0) OnIntersection(crossed + 1, count - 2);
}

int WireComponent::FindSelfCrossing(const std::vector<Vector2>& points) {
    int count = static_cast<int>(points.size());
    if (count < 5) return -1;
    Vector2 c = points[static_cast<size_t>(count - 2)];
    Vector2 d = points[static_cast<size_t>(count - 1)];
    float length = engine::Magnitude(d - c);
    Vector2 dir = length > 0.00001f ? (d - c) / length : Vector2(0.0f);
    Vector2 q = d + CrossingReachWorld * dir;
    // Oldest first, and never the two segments just before the newest: they always touch it.
    for (int i = 0; i < count - 4; ++i) {
        if (DoSegmentsIntersect(points[static_cast<size_t>(i)], points[static_cast<size_t>(i + 1)], c, q)) return i;
    }
    return -1;
}

void WireComponent::OnIntersection(int fromIndex, int toIndex) {
    _rings._starts.push_back(static_cast<uint32_t>(_rings._points.size()));
    _rings._points.insert(_rings._points.end(), _points.begin() + fromIndex, _points.begin() + toIndex);
    ClearLine();
    engine::Transform* captured = nullptr;
    std::span<const Vector2> ring = _rings.back();
    CheckTrap(ring, captured);
    // The renderer still shows the whole line here; the copy animates all of it.
    SpawnRingVisual(&ring, captured);
    if (auto* line = _lineRenderer.Get()) line->SetPositionCount(0);
}

namespace {

enum class RingHit { Skipped, Survived, Killed };

// The held stun or thick silk is spent on the first living creature the ring reaches, killed or not.
RingHit DamageInRing(Agents::AgentStats& creature, Managers::PlayerStats& spider, float damage) {
    if (creature.Health() <= 0.0f) return RingHit::Skipped;
    if (spider.AbilityType() == AbilityType::ThickRope) {
        spider.ClearAbility();
        damage *= 2.0f;
    } else if (spider.AbilityType() == AbilityType::StunRope) {
        // Stunned first, so a ring that also kills leaves the death's stop as the last word.
        creature.SetStunned(true);
        spider.ClearAbility();
    }
    // A kill raises Died in here, and the creature's own handler stops it.
    creature.ApplyDamage(damage);
    return creature.Health() != 0.0f ? RingHit::Survived : RingHit::Killed;
}

}  // namespace

bool WireComponent::IsPointInPolygon(Vector2 point, std::span<const Vector2> polygon) {
    // Even-odd rule, ray toward +x. The smallest normal float only keeps the division defined: edges with
    // equal y at both ends never pass the first test.
    constexpr float epsilon = std::numeric_limits<float>::min();
    bool inside = false;
    size_t count = polygon.size();
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        Vector2 a = polygon[i];
        Vector2 b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y + epsilon))
            inside = !inside;
    }
    return inside;
}

void WireComponent::CheckTrap(std::span<const Vector2> ring, engine::Transform*& captured) {
    captured = nullptr;
    if (!_agentRegistry || !_playerStats || ring.empty()) return;

    // The ring's box: lower edges in, upper edges out.
    engine::Rect box{ring[0].x, ring[0].y, 0.0f, 0.0f};
    for (size_t i = 1; i < ring.size(); ++i) box = Utilities::ExtensionMethods::Encompass(box, ring[i]);

    // Registration order; creatures leave the registry only when destroyed, after this step.
    for (Agents::AgentBase* creature : _agentRegistry->All()) {
        Vector2 p = engine::ToVector2(creature->transform().position());
        if (!box.Contains(p) || !IsPointInPolygon(p, ring)) continue;

        // Damage, or capture at once for a creature without stats.
        if (auto* stats = creature->GetComponent<Agents::AgentStats>()) {
            float damage = _commonStats ? _commonStats->Damage() : _playerStats->Damage();
            RingHit hit = DamageInRing(*stats, *_playerStats, damage);
            if (hit == RingHit::Skipped) continue;
            if (hit == RingHit::Survived) {
                _onHurt.Invoke(&creature->transform());
                continue;
            }
        }

        // Capture: rewards first, then the trapped event, the capture event and the rope cost.
        if (auto* target = creature->GetComponent<DefaultNamespace::Controllers::TargetComponent>()) {
            for (const auto& reward : target->Rewards()) {
                engine::GameObject* object = reward.Get();
                auto* change = object ? object->GetComponent<Controllers::Player::StatChangeComponent>() : nullptr;
                if (change) change->Apply(_playerStats->gameObject());
            }
            if (!target->Rewards().empty()) _onReward.Invoke();
            target->NotifyTrapped();
        }
        captured = &creature->transform();
        _onCapture.Invoke(&creature->transform());
        _playerStats->ApplyDamage(_playerStats->RopeCost());
    }
}

void WireComponent::SpawnRingVisual(const std::span<const Vector2>* ring, engine::Transform* captured) {
    auto* line = _lineRenderer.Get();
    if (!line) return;
    StartRoutine(::SpawnRingVisual::Run({.source = line,
                                         .ring = ring,
                                         .captured = captured,
                                         .durationSeconds = _ringAnimationDuration,
                                         .vfxManager = _vfxManager,
                                         .positionsAtMost = static_cast<int>(_points.capacity())}));
}

void WireComponent::Update() {
    if (engine::DebugDraw::IsEnabled()) DrawDebug();
}

void WireComponent::DrawDebug() const {
    const engine::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 1; i < _points.size(); ++i)
        engine::DebugDraw::Line(engine::ToVector3(_points[i - 1]), engine::ToVector3(_points[i]), yellow);
    for (size_t r = 0; r < _rings.size(); ++r) {
        RingView ring = _rings[r];
        for (size_t i = 0; i < ring.size(); ++i) {
            Vector2 from = ring[i];
            Vector2 to = ring[(i + 1) % ring.size()];
            engine::DebugDraw::Line(engine::ToVector3(from), engine::ToVector3(to), red);
        }
    }
}

void WireComponent::Describe(engine::FieldVisitor& v) {
    v.Field("drawOffset", drawOffset);
    v.Field("_ringAnimationDuration", _ringAnimationDuration);
    v.Field("_lineRenderer", _lineRenderer);
    v.EventField("_onReward", _onReward);
    v.EventField("_onCapture", _onCapture);
    v.EventField("_onHurt", _onHurt);
    v.EventField("_onLineCut", _onLineCut);
    v.Field("_ropeMaterials", _ropeMaterials);
    if (drawOffset < 0.0f) drawOffset = 0.0f;
}

void WireComponent::DescribeMethods(engine::MethodBinder& binder) {
    binder.Method("CancelDrawing", std::function<void()>([this] { CancelDrawing(); }));
}
