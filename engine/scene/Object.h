#pragma once
// The base of everything that lives in a scene, and the handles that tell a destroyed object.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

/// A scene object or component. Its liveness token dies with it, so handles can tell.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique for the run, never reused.
    int GetInstanceID() const { return _instanceId; }
    virtual const std::string& name() const = 0;

    /// For handles: expires when this object is deleted.
    std::weak_ptr<void> LivenessToken() const { return _liveness; }
    /// True from the deferred Destroy request on (the object still exists until the frame ends).
    bool IsDestroyRequested() const { return _destroyRequested; }

    /// Live object by instance id, or null.
    static Object* FindObjectFromInstanceID(int instanceId);

protected:
    bool _destroyRequested = false;

private:
    friend class Scene;
    int _instanceId;
    std::shared_ptr<int> _liveness;
};

/// A reference to another scene object that tests false once the object has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    void Reset(T* object = nullptr) {
        _ptr = object;
        _life = object ? static_cast<const Object*>(object)->LivenessToken() : std::weak_ptr<void>();
    }
    /// The object while it exists, else null.
    T* Get() const { return _ptr && !_life.expired() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    /// Set once and since destroyed (as opposed to never set).
    bool IsStale() const { return _ptr && _life.expired(); }

private:
    T* _ptr = nullptr;
    std::weak_ptr<void> _life;
};

}  // namespace engine
