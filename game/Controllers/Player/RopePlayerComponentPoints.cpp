// The tether rope's points: built from the knots every physics step, measured against the rope budget, the
// spider pulled back when overdrawn, relaxed by the spring simulation and handed to the line. Every list is
// cleared and refilled, so a warm rope builds without allocating.
#include <algorithm>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/Controllers/Player/RopePlayerComponent.h"
#include "game/Managers/PlayerStats.h"

namespace Controllers::Player {

namespace {

using engine::Vector2;
using engine::Vector3;

float PlanarDistance(Vector3 a, Vector3 b) { return engine::Magnitude(engine::ToVector2(b - a)); }

constexpr float kSampleSpacing = 0.5f;
constexpr int kConstraintIterations = 2;
/// How far a sample's home may move in one step and still be sprung after, world units: a sample spacing, more
/// than walking moves one.
constexpr float kLeap = kSampleSpacing;

}  // namespace

Vector3 RopePlayerComponent::RopeEndPosition() const {
    if (engine::Transform* end = _ropeEnd.Get()) return end->position();
    return transform().position();
}

void RopePlayerComponent::BuildRope() {
    _ropePoints.clear();
    _overshoot = 0.0f;
    // Whatever changed Rope since the rope last wrote it (a reward, a penalty) moves the budget for good.
    if (_enablePhysics || _enablePull) KeepRopeChanges();
    if (_enablePhysics)
        BuildPhysicsRope();
    else
        BuildPlainRope();
    Present();
}

float RopePlayerComponent::PopulatePointsByDistance(Vector3 parent, Vector3 child) {
    // `parent` is the rope's last point already; the stretch adds its samples and ends on `child`.
    float length = PlanarDistance(parent, child);
    if (length > 0.0f) {
        Vector3 unit = (child - parent) / length;
        // Counting samples rather than adding 0.5 each time keeps the last sample exact on long stretches.
        for (int k = 1;; ++k) {
            float d = static_cast<float>(k) * kSampleSpacing;
            if (!(d < length)) break;
            _ropePoints.push_back({.Position = parent + unit * d, .Fixed = false});
        }
        _ropePoints.push_back({.Position = child, .Fixed = true});
    }
    if (!_ropePoints.empty()) _ropePoints.back().Fixed = true;
    return length;
}

void RopePlayerComponent::KeepRopeChanges() {
    if (!_playerStat) return;
    if (_ropeWritten) _spareRope += _playerStat->Rope() - _writtenRope;
}

float RopePlayerComponent::Budget() const {
    float maxRope = _playerStat ? _playerStat->MaxRope() : 0.0f;
    return std::max(maxRope + _spareRope, 0.0f);
}

void RopePlayerComponent::ChargeRope(float length) {
    _chargedLength = length;
    if (!_playerStat) return;
    _playerStat->SetRope(std::max(Budget() - length * _distanceMultiplier, 0.0f));
    _writtenRope = _playerStat->Rope();
    _ropeWritten = true;
}

float RopePlayerComponent::MoveBackPlayer(float length) {
    float overshoot = std::max(_distanceMultiplier * length - Budget(), 0.0f);
    Vector3 spider = transform().position();
    Vector3 toRope = GetLastPointPosition(true) - spider;
    float distance = engine::Magnitude(toRope);
    Vector3 direction = distance > 0.00001f ? toRope / distance : Vector3(0.0f);
    // The pull grows with the square of the overshoot, so a little slack overdrawn is a soft wall. A budget
    // that drops at once (a loop bonus lost) could make one step's pull longer than the way to the rope's
    // last point; it stops there rather than fling the spider past it.
    float pull = std::min(overshoot * overshoot * engine::Time::fixedDeltaTime * _overshootForce, distance);
    Vector3 offset = direction * pull;
    if (_agent && engine::SqrMagnitude(offset) > 0.0f && _agent->isOnNavMesh()) _agent->Move(offset);
    return overshoot;
}

void RopePlayerComponent::BuildPhysicsRope() {
    // Points and length: from the spawn point through every knot's points to the spider. Every stretch is
    // charged once, as it is drawn; the straight ones are sampled every half unit, the arcs round a post are
    // drawn by their wrap points, and every knot's point is an anchor.
    float length = 0.0f;
    for (const auto& knot : _targets) {
        switch (knot->Type) {
        case KnotType::Source:
            _ropePoints.push_back({.Position = CentreOf(*knot), .Fixed = true});
            break;
        case KnotType::Target:
            for (size_t j = 0; j < knot->Directions.size(); ++j) {
                Vector3 p = WrapPoint(*knot, knot->Directions[j]);
                if (j == 0) {
                    length += PopulatePointsByDistance(_ropePoints.back().Position, p);
                } else {
                    length += PlanarDistance(_ropePoints.back().Position, p);
                    _ropePoints.push_back({.Position = p, .Fixed = true});
                }
            }
            break;
        case KnotType::Path:
            for (Vector3 corner : knot->Directions)
                length += PopulatePointsByDistance(_ropePoints.back().Position, corner);
            break;
        }
    }

    // Tail
    length += PopulatePointsByDistance(_ropePoints.back().Position, RopeEndPosition());

    // Budget
    ChargeRope(length);

    // Resize and anchor the simulated points
    FollowRopePoints();

    // Pull
    if (_enablePull) _overshoot = MoveBackPlayer(length);

    // Simulation: an overdrawn rope is drawn tauter.
    float stiffness = std::min(_neighborStiffness + _overshoot * _neighborStiffnessOvershoot, _maxNeighborStiffness);
    _velvetRope->Simulate(engine::Time::fixedDeltaTime, _homeStiffness, _homeDamping, stiffness, _restDistance,
                          kConstraintIterations);

    _ropePointPositions.clear();
    for (const Utilities::VelvetRopePoint& point : _ropeSplinePoints)
        _ropePointPositions.push_back(engine::ToVector3(point.Position));
}

void RopePlayerComponent::FollowRopePoints() {
    // Resize: simulated points follow rope points by index; new ones start at rest on their homes.
    if (_ropeSplinePoints.size() > _ropePoints.size()) _ropeSplinePoints.resize(_ropePoints.size());
    while (_ropeSplinePoints.size() < _ropePoints.size()) {
        Vector2 home = engine::ToVector2(_ropePoints[_ropeSplinePoints.size()].Position);
        _ropeSplinePoints.push_back({.Position = home, .Velocity = Vector2(0.0f), .Home = home});
    }

    // Anchoring: the anchors are held on their rope points; the samples between them are free. A sample
    // whose home leapt (the rope let go of a post, its detour took the other side of an obstacle, or a new
    // wrap point moved the samples after it along by one) starts over on it: springing across the gap would
    // draw rope that is not there.
    for (size_t i = 0; i < _ropePoints.size(); ++i) {
        Utilities::VelvetRopePoint& point = _ropeSplinePoints[i];
        Vector2 home = engine::ToVector2(_ropePoints[i].Position);
        if (engine::SqrMagnitude(home - point.Home) > kLeap * kLeap) {
            point.Position = home;
            point.Velocity = Vector2(0.0f);
        }
        point.Home = home;
        point.Pinned = _ropePoints[i].Fixed;
    }
}

void RopePlayerComponent::BuildPlainRope() {
    // The knots' own points, as they are
    _ropePointPositions.clear();
    for (const auto& knot : _targets) {
        switch (knot->Type) {
        case KnotType::Source:
            _ropePointPositions.push_back(CentreOf(*knot));
            break;
        case KnotType::Target:
            for (Vector3 direction : knot->Directions) _ropePointPositions.push_back(WrapPoint(*knot, direction));
            break;
        case KnotType::Path:
            _ropePointPositions.insert(_ropePointPositions.end(), knot->Directions.begin(), knot->Directions.end());
            break;
        }
    }
    _ropePointPositions.push_back(RopeEndPosition());

    // Only the pull charges a plain rope: with it off, Rope keeps whatever it had.
    if (!_enablePull) return;
    float length = 0.0f;
    for (size_t i = 1; i < _ropePointPositions.size(); ++i)
        length += PlanarDistance(_ropePointPositions[i - 1], _ropePointPositions[i]);
    _overshoot = MoveBackPlayer(length);
    ChargeRope(length);
}

void RopePlayerComponent::Present() {
    if (auto* particles = _overhootParticles.Get()) particles->emission.rateOverTime = _overshoot;
    if (engine::LineRenderer* line = _line.Get()) {
        line->SetPositionCount(static_cast<int>(_ropePointPositions.size()));
        line->SetPositions(std::span<const Vector3>(_ropePointPositions));
    }
}

}  // namespace Controllers::Player
