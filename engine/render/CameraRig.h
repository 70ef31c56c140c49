#pragma once
// A camera that follows a target with smoothing and keeps its view inside a confiner's shape. Put it on the
// rig's root with a CameraConfiner2D; the Camera it drives is its own or the first one below it. The render
// system moves it once per frame, after every LateUpdate.
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class CameraConfiner2D;
class Transform;

class CameraRig final : public Component {
    ENGINE_COMPONENT(CameraRig)
public:
    /// The transform followed; none leaves the camera where it is (still confined).
    Transform* Follow() const { return _follow.Get(); }
    void SetFollow(Transform* target);
    /// The camera moved; its own object's or the first in the rig's children.
    Camera* camera() const;
    /// The confiner used; the rig object's own or the first in its children.
    CameraConfiner2D* confiner() const;

    /// Seconds to close about 63% of the gap to the target; 0 follows exactly.
    float dampingSeconds() const { return _dampingSeconds; }
    void SetDampingSeconds(float seconds) { _dampingSeconds = std::max(0.0f, seconds); }
    /// World offset from the target to the view's centre.
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    /// Moves the camera by `deltaSeconds` of smoothing (the render system calls it every frame).
    void UpdateRig(float deltaSeconds);
    /// Jumps straight to the target (no smoothing), confined.
    void SnapToTarget();

    void OnEnable() override;
    void Describe(FieldVisitor& v) override;

private:
    Ref<Transform> _follow;
    Ref<Camera> _camera;
    float _dampingSeconds = 0.25f;
    Vector2 _offset{0.0f};
    /// Half the view height the rig sets on its camera; 0 keeps the camera's own.
    float _orthographicSize = 0.0f;
    bool _snapNext = true;
    bool _registered = false;
};

}  // namespace engine
