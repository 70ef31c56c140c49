#pragma once
// The base of everything that lives in a scene, and the handles that tell a destroyed object.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
/// One generation per liveness slot; a slot's generation moves on when its object goes, and the slot is
/// handed to a later object. Slot 0 is never handed out. Main thread only. A plain table rather than a
/// vector behind a function, as every handle's test reads it: no guard, one load for the size, one for the
/// generation. Its storage is never freed while in use, so objects that outlive static destruction still
/// find it.
struct LivenessTable {
    uint32_t* generations;
    uint32_t size;
    uint32_t capacity;
    /// How many objects have gone so far: a pass holding plain addresses of objects it collected can tell
    /// that every one still exists while this has not moved.
    uint64_t departures;
};
inline constinit uint32_t g_firstGeneration[1] = {1};
inline constinit LivenessTable g_liveness{g_firstGeneration, 1, 1, 0};

/// See LivenessTable::departures.
inline uint64_t Departures() { return g_liveness.departures; }
}  // namespace detail

/// Tells whether one object still exists: a slot and the generation it had when the handle was taken.
/// Plain data, so handles copy freely and fit wherever a pointer does.
struct LivenessHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool IsLive() const {
        const detail::LivenessTable& table = detail::g_liveness;
        return slot < table.size && table.generations[slot] == generation;
    }
};

/// A scene object or component. Its liveness token dies with it, so handles can tell.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Objects of one size share slabs of their own (SlabMemory.h): a pass over every component of a type
    /// then walks memory in the order the objects were made, not a heap that interleaves them.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* memory, std::size_t size) noexcept;
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept;

    /// Unique for the run, never reused.
    int GetInstanceID() const { return _instanceId; }
    virtual const std::string& name() const = 0;

    /// For handles: expires when this object is deleted.
    LivenessHandle LivenessToken() const { return {_slot, detail::g_liveness.generations[_slot]}; }
    /// True from the deferred Destroy request on (the object still exists until the frame ends).
    bool IsDestroyRequested() const { return _destroyRequested; }

    /// Live object by instance id, or null.
    static Object* FindObjectFromInstanceID(int instanceId);

    /// While one is alive, new objects take no instance id (0, which no lookup finds). For trees made ahead
    /// of need and kept for later (TemplateAsset::Prepare): they take their ids when they are made into new
    /// instances, so making them ahead moves none of the ids that play hands out. Main thread only.
    class WithoutIdentities {
    public:
        WithoutIdentities();
        ~WithoutIdentities();
        WithoutIdentities(const WithoutIdentities&) = delete;
        WithoutIdentities& operator=(const WithoutIdentities&) = delete;
    };

protected:
    bool _destroyRequested = false;
    bool _erasing = false;  // its memory goes in the scene's destroy batch under way

private:
    friend class Scene;
    friend class TreeRecipe;
    template <typename T>
    friend void RemakeAs(class Component& target);
    /// Gone for the rest of the run: every handle taken so far tests false, the id finds nothing. The memory
    /// stays, to be made into a new object (see Scene's recycling).
    void RetireIdentity();
    /// A retired object becomes a new one: the next instance id, and handles from now on.
    void RenewIdentity();
    /// Takes the instance id of `fresh`, a new object made only to be copied into this one; `fresh` keeps none.
    void TakeIdentity(Object& fresh);

    int _instanceId;
    uint32_t _slot;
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
        _life = object ? static_cast<const Object*>(object)->LivenessToken() : LivenessHandle{};
    }
    /// The object while it exists, else null.
    T* Get() const { return _ptr && _life.IsLive() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    /// Set once and since destroyed (as opposed to never set).
    bool IsStale() const { return _ptr && !_life.IsLive(); }

private:
    T* _ptr = nullptr;
    LivenessHandle _life;
};

}  // namespace engine
