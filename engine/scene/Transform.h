#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformWatcher.h"

namespace engine {

/// Position, rotation and scale in a parent's space; every object has exactly one.
class Transform final : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform();

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Changed();
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) {
        _localRotation = q;
        Changed();
    }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Changed();
    }

    /// All three at once, for code that poses an object every step: watchers hear of it once.
    void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
        _localPosition = position;
        _localRotation = rotation;
        _localScale = scale;
        Changed();
    }

    Vector3 position() const { return _parent ? WorldPosition() : _localPosition; }
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    /// World scale, ignoring any skew from rotated parents.
    Vector3 lossyScale() const;
    /// World position, rotation and scale in one walk up the parents (cheaper than the three reads).
    void GetWorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    /// Rotation about +z in degrees.
    float eulerZ() const { return AngleZ(rotation()); }

    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    Transform* parent() const { return _parent; }
    /// Reparents (null: to the scene's root). With `worldPositionStays` the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children[index]; }
    Transform* Find(std::string_view childName) const;
    int GetSiblingIndex() const;
    Transform* root();

    void Describe(FieldVisitor& v) override;

    /// `watcher` hears of every change to this transform's world pose until removed (see TransformWatcher).
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

private:
    /// position() of a transform that has a parent.
    Vector3 WorldPosition() const;

    friend class GameObject;
    friend class Scene;
    void Changed() {
        if (_watchedBelow) NotifyWatchers();
    }
    void NotifyWatchers();

    // The pose and the parent first, right after the component's own fields: what every position read
    // needs then sits in the object's first cache lines.
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1.0f};
    Transform* _parent = nullptr;
    // This transform or one below it has (or had) a watcher; a change elsewhere costs this one test.
    bool _watchedBelow = false;
    TransformWatcher* _watchers = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace engine
