#pragma once
// Hears when a transform's world pose may have changed: one of its own setters, a parent's, a new parent.
// Transforms with no watcher in or below them pay one test per change; see Transform::AddWatcher.

namespace engine {

class Transform;

class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;
    /// Called at once, from inside the setter; keep it cheap (note the change, work later).
    virtual void TransformChanged() = 0;

private:
    friend class Transform;
    TransformWatcher* _nextWatcher = nullptr;  // the transform's watchers form a list
};

}  // namespace engine
