// The tether rope's per-step knot update: the detour around obstacles, winding and unwinding the last post,
// stacking loops on it and catching the next post. Only the last knot ever changes, but for the loops of a post
// that is gone.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Controllers/Player/RopePlayerComponent.h"
#include "game/Controllers/TargetComponent.h"

namespace Controllers::Player {

namespace {

using engine::Vector3;

/// Unsigned angle in degrees between two vectors; 0 when either is (almost) zero.
float UnsignedAngle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(engine::SqrMagnitude(from) * engine::SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    float cosine = engine::Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return engine::Mathf::Acos(cosine) * engine::Mathf::Rad2Deg;
}

/// Angle from `from` to `to`, negative when the turn runs against `axis`.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = UnsignedAngle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

/// `from` turned toward `to` by at most `maxDegrees`, as a unit vector. Opposite vectors turn about
/// `fallbackAxis`, so a spider straight across the post still winds in the knot's sense.
Vector3 RotateTowards(Vector3 from, Vector3 to, float maxDegrees, Vector3 fallbackAxis) {
    float angle = UnsignedAngle(from, to);
    if (angle <= maxDegrees) return engine::Normalized(to);
    Vector3 axis = glm::cross(from, to);
    if (engine::SqrMagnitude(axis) < 1e-12f) axis = fallbackAxis;
    axis = engine::Normalized(axis);
    // Rodrigues' rotation of `from` about `axis`.
    float radians = maxDegrees * engine::Mathf::Deg2Rad;
    Vector3 unit = engine::Normalized(from);
    Vector3 turned = unit * engine::Mathf::Cos(radians) + glm::cross(axis, unit) * engine::Mathf::Sin(radians) +
                     axis * glm::dot(axis, unit) * (1.0f - engine::Mathf::Cos(radians));
    return engine::Normalized(turned);
}

}  // namespace

float RopePlayerComponent::LimitOf(const TargetKnot& knot) const {
    if (knot.Type == KnotType::Target)
        if (engine::Transform* post = knot.Transform.Get())
            if (auto* target = post->gameObject().GetComponent<TargetComponent>(); target && target->MaxKnots() >= 0)
                return static_cast<float>(target->MaxKnots());
    return _maxKnots;
}

void RopePlayerComponent::DropDeadTargets() {
    // A post destroyed under the rope (a captured creature carrying a post) can no longer be wound round:
    // its loops come off wherever they sit, and the rope runs on from the knot before them to the knot after.
    for (size_t i = 1; i < _targets.size();) {
        TargetKnot& knot = *_targets[i];
        if (knot.Type != KnotType::Target || knot.Transform) {
            ++i;
            continue;
        }
        IncreaseKnotCount(knot.Metadata.Id, -1);
        DropKnot(i);
        // Two detours now meet: the rope still bends round both routes' corners, as one detour.
        if (i < _targets.size() && _targets[i - 1]->Type == KnotType::Path && _targets[i]->Type == KnotType::Path) {
            std::vector<Vector3>& into = _targets[i - 1]->Directions;
            const std::vector<Vector3>& from = _targets[i]->Directions;
            into.insert(into.end(), from.begin(), from.end());
            DropKnot(i);
        }
    }
}

void RopePlayerComponent::FindNewTargets() {
    if (_targets.empty()) return;
    DropDeadTargets();
    Vector3 spider = transform().position();

    // Detour
    bool winds = false;
    UpdateDetour(spider, winds);

    // Winding of the last post
    if (winds) WindLastTarget(*_targets.back(), spider);

    // New post
    CatchNewTarget(spider);
}

void RopePlayerComponent::UpdateDetour(Vector3 spider, bool& winds) {
    Vector3 start = GetLastPointPosition(false);
    engine::NavMesh::CalculatePath(start, spider, engine::NavMesh::AllAreas, _path);
    bool complete = _path.status == engine::NavMeshPathStatus::PathComplete;
    int corners = _path.cornerCount();
    TargetKnot& last = *_targets.back();

    if (last.Type == KnotType::Path && (!complete || corners <= 2)) {
        // The detour has straightened (or the route failed).
        DropKnot(_targets.size() - 1);
    } else if (last.Type != KnotType::Path && complete && corners >= 3) {
        auto detour = NewKnot();
        detour->Type = KnotType::Path;
        detour->Directions.assign(_path.corners().begin() + 1, _path.corners().end() - 1);
        _targets.push_back(std::move(detour));
    } else if (last.Type == KnotType::Path) {
        // assign reuses the list's room once it has held this many corners.
        last.Directions.assign(_path.corners().begin() + 1, _path.corners().end() - 1);
    } else if (last.Type == KnotType::Target) {
        winds = true;
    }
}

void RopePlayerComponent::WindLastTarget(TargetKnot& last, Vector3 spider) {
    // Count and limit as they stand before this step: a post can carry one loop more than its limit.
    int count = GetKnotCount(last.Metadata.Id);
    float limit = LimitOf(last);

    Vector3 centre = CentreOf(last);
    Vector3 offset = spider - centre;
    float distance = engine::Magnitude(offset);
    Vector3 radial = distance > 0.00001f ? offset / distance : Vector3(0.0f);
    Vector3 previous = last.Directions.back();
    Vector3 axis(0.0f, 0.0f, last.Direction);
    float angle = SignedAngle(previous, radial, axis);

    if (angle > _loopDegreeThreshold) {
        // Past the post's limit no further layer is stacked, but the top one goes on laying rope at its own
        // radius: its last direction keeps following the spider, so a turn forward is never read as a turn
        // back once the spider is half a turn past it.
        last.LoopProgress += _loopResolution;
        Vector3 fallback(0.0f, 0.0f, last.Direction < 0.0f ? -1.0f : 1.0f);
        last.Directions.push_back(RotateTowards(previous, radial, _loopResolution, fallback));
    } else if (angle < -_loopDegreeThreshold) {
        last.LoopProgress -= _loopResolution;
        last.Directions.pop_back();
    }

    if (last.Directions.empty()) {
        // Unwound past the direction it was caught with: the post lets go.
        IncreaseKnotCount(last.Metadata.Id, -1);
        DropKnot(_targets.size() - 1);
        return;
    }
    // A spider standing on the centre gives no direction to start a new layer with.
    if (last.LoopProgress >= 360.0f && static_cast<float>(count) <= limit && distance > 0.00001f) {
        AddNewTarget(last.Metadata, radial, last.Direction);
    }
}

void RopePlayerComponent::CatchNewTarget(Vector3 spider) {
    Vector3 ropeEnd = GetLastPointPosition(true);
    Vector3 stretch = ropeEnd - spider;
    float stretchLength = engine::Magnitude(stretch);
    if (!(stretchLength > 0.0f)) return;
    Vector3 along = stretch / stretchLength;

    const TargetKnot& last = *_targets.back();
    const TargetKnot* beforeLast = _targets.size() >= 2 ? _targets[_targets.size() - 2].get() : nullptr;
    // The post carrying the rope's last loop decides whether others can be caught.
    float limit = last.Type == KnotType::Target ? LimitOf(last) : _maxKnots;

    for (const TargetMetadata& record : _allTargets) {
        if (record.Id == last.Metadata.Id) continue;
        // A detour that starts at a post does not catch that post again.
        if (last.Type == KnotType::Path && beforeLast && record.Id == beforeLast->Metadata.Id) continue;

        Vector3 projection = along * glm::dot(along, record.Position - ropeEnd);
        if (engine::SqrMagnitude(projection) > stretchLength * stretchLength) continue;
        if (glm::dot(along, projection) > 0.0f) continue;

        int count = GetKnotCount(record.Id);
        if (limit < static_cast<float>(count)) continue;

        Vector3 foot = ropeEnd + projection;
        Vector3 reachVector = foot - record.Position;
        float reach = record.Radius + _stackThickness * static_cast<float>(std::max(count - 1, 0));
        if (!(engine::SqrMagnitude(reachVector) < reach * reach)) continue;
        // A post found by its tag and destroyed since is not there to wind around.
        if (!dynamic_cast<engine::Transform*>(engine::Object::FindObjectFromInstanceID(record.Id))) continue;

        float reachLength = engine::Magnitude(reachVector);
        // The stretch runs straight over the centre: the post is caught on the stretch's left side.
        Vector3 radial = reachLength > 0.0f ? reachVector / reachLength
                                            : engine::Normalized(Vector3(-along.y, along.x, 0.0f));
        float direction = stretch.x * radial.y - stretch.y * radial.x;
        AddNewTarget(record, radial, direction);
        return;
    }
}

}  // namespace Controllers::Player
