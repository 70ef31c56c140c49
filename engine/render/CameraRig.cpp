/*
 * Moves a camera towards a followed target, then confines the result. UpdateRig starts from the
 * camera's current position, so the smoothing carries on from wherever the last confined step
 * ended. A pending snap, set by a new target, by enabling or by SnapToTarget, replaces one
 * smoothed step with a jump.
 */
#include "engine/render/CameraRig.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/CameraConfiner2D.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CameraRig::SetFollow(Transform* target) {
    // A new target is picked up at once rather than panned to.
    if (target != _follow.Get()) _snapNext = true;
    _follow.Reset(target);
}

Camera* CameraRig::camera() const {
    if (Camera* c = _camera.Get()) return c;
    return gameObject().GetComponentInChildren<Camera>(true);
}

CameraConfiner2D* CameraRig::confiner() const { return gameObject().GetComponentInChildren<CameraConfiner2D>(true); }

void CameraRig::UpdateRig(float dt) {
    Camera* cam = camera();
    if (!cam) return;
    // Must come before the confining below, since HalfExtentsWorld depends on this size.
    if (_orthographicSize > 0.0f) cam->SetOrthographicSize(_orthographicSize);
    Transform& camTransform = cam->transform();
    Vector3 current = camTransform.position();
    Vector2 position(current.x, current.y);
    if (Transform* target = _follow.Get()) {
        Vector2 desired = ToVector2(target->position()) + _offset;
        if (_snapNext || _dampingSeconds <= 0.0f) {
            position = desired;
        } else {
            // Frame-rate independent exponential approach.
            float k = 1.0f - std::exp(-std::max(0.0f, dt) / _dampingSeconds);
            // With damping 0.25 a step of 0.25 s closes 63% of the gap, and one of 1/60 s about
            // 6.4%.
            position += (desired - position) * k;
        }
        // Cleared only when there is a target, so a snap asked for without one waits for it.
        _snapNext = false;
    }
    if (const CameraConfiner2D* c = confiner()) {
        position = c->Confine(position, cam->HalfExtentsWorld());
    }
    camTransform.SetPosition({position.x, position.y, current.z});
}

void CameraRig::SnapToTarget() {
    _snapNext = true;
    // Zero time would give no smoothed movement; the flag makes it a jump.
    UpdateRig(0.0f);
}

void CameraRig::OnEnable() {
    // Set ahead of the early return, so each enabling snaps, not just the first.
    _snapNext = true;
    if (_registered) return;
    _registered = true;
    gameObject().scene().Service<RenderWorld>().Add(*this);
}

void CameraRig::Describe(FieldVisitor& v) {
    v.Field("_follow", _follow);
    v.Field("_camera", _camera);
    v.Field("_dampingSeconds", _dampingSeconds, FieldRange::AtLeast(0));
    v.Field("_offset", _offset);
    v.Field("_orthographicSize", _orthographicSize, FieldRange::AtLeast(0));  // 0 keeps the camera's
}

}  // namespace engine
