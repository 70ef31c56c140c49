/*
 * Keeps each transform's pose in its parent's space and works out world values by walking up
 * `_parent` at the time of the read, so no cached world pose can go stale. World setters first
 * turn their argument into a local pose. Changes then go down the tree through Changed() and
 * NotifyWatchers(), which enter just the branches marked `_watchedBelow`. AddWatcher and SetParent
 * keep one invariant for those marks: when a transform is marked, so are all its ancestors.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

Transform::Transform() = default;

void Transform::GetWorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    // One walk up the chain for all three: reading them one by one walks it again for every level.
    if (!_parent) {
        position = _localPosition;
        rotation = _localRotation;
        scale = _localScale;
        return;
    }
    Vector3 parentPosition, parentScale;
    Quaternion parentRotation;
    _parent->GetWorldPose(parentPosition, parentRotation, parentScale);
    // Scale, then rotate, then translate: under a parent at (10,0,0) with scale 2 and a quarter
    // turn about z, local (1,0,0) becomes (2,0,0), then (0,2,0), then (10,2,0).
    position = parentPosition + parentRotation * (parentScale * _localPosition);
    rotation = parentRotation * _localRotation;
    scale = parentScale * _localScale;
}

Vector3 Transform::WorldPosition() const {
    // GetWorldPose's position, without working out this level's rotation and scale.
    Vector3 parentPosition, parentScale;
    Quaternion parentRotation;
    _parent->GetWorldPose(parentPosition, parentRotation, parentScale);
    return parentPosition + parentRotation * (parentScale * _localPosition);
}

void Transform::SetPosition(Vector3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Changed();
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion q) {
    // Solves parent * local = q for local; quaternion products do not commute, so the inverse must
    // stand on the left.
    _localRotation = _parent ? glm::inverse(_parent->rotation()) * q : q;
    Changed();
}

Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 position, scale;
    Quaternion rotation;
    GetWorldPose(position, rotation, scale);
    return position + rotation * (scale * local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 position, scale;
    Quaternion rotation;
    GetWorldPose(position, rotation, scale);
    Vector3 unrotated = glm::inverse(rotation) * (world - position);
    // An axis scaled to 0 puts all local values in the same place, so there is none to recover and
    // 0 replaces the division.
    auto safe = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safe(unrotated.x, scale.x), safe(unrotated.y, scale.y), safe(unrotated.z, scale.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    for (Transform* t = parent; t; t = t->_parent)
        if (t == this) return;  // would make a cycle
    // Read before the links change, because these three walk the old parent chain.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        // World scale 6 under a parent scale of 2 gives local scale 3; under a parent scale of 0
        // the world scale is stored as it is.
        auto safe = [](float v, float s) { return s != 0.0f ? v / s : v; };
        _localScale = {safe(worldScale.x, parentScale.x), safe(worldScale.y, parentScale.y),
                       safe(worldScale.z, parentScale.z)};
    }
    // Watchers below now hear of the new parent's changes too.
    if (_watchedBelow)
        for (Transform* t = parent; t && !t->_watchedBelow; t = t->_parent) t->_watchedBelow = true;
    // Needed even after the two setters above: they notified before the scale and the new marks
    // were in place, and without `worldPositionStays` they did not run.
    Changed();
    gameObject().RefreshActiveInHierarchy();
    bool isActive = gameObject().activeInHierarchy();
    if (wasActive != isActive) gameObject().PropagateActivation(isActive);
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    // A watcher carries a single link, so it can be in one transform's list at a time, and once;
    // the newest hears first.
    watcher._nextWatcher = _watchers;
    _watchers = &watcher;
    for (Transform* t = this; t && !t->_watchedBelow; t = t->_parent) t->_watchedBelow = true;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // The marks up the chain stay: they only cost a walk that finds nothing.
    for (TransformWatcher** link = &_watchers; *link; link = &(*link)->_nextWatcher) {
        if (*link == &watcher) {
            *link = watcher._nextWatcher;
            watcher._nextWatcher = nullptr;
            return;
        }
    }
}

void Transform::NotifyWatchers() {
    // The link is read after the call, so a watcher has to stay listed while its TransformChanged
    // runs.
    for (TransformWatcher* w = _watchers; w; w = w->_nextWatcher) w->TransformChanged();
    for (Transform* child : _children)
        if (child->_watchedBelow) child->NotifyWatchers();
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : _children)
        if (child->gameObject().name() == childName) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

void Transform::Describe(FieldVisitor& v) {
    v.Field("position", _localPosition);
    float angle = AngleZ(_localRotation);
    v.Field("rotation", angle);
    _localRotation = RotationZ(angle);
    v.Field("scale", _localScale);
    Changed();
}

}  // namespace engine
