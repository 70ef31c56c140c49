#pragma once
// The base of every behaviour attached to a scene object. The loop calls the hooks; see Engine.h for when.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/routine/Routine.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class MethodBinder;
namespace di {
class Resolver;
}

/// Put in a component's class body: gives it the type name that data and dumps use.
#define ENGINE_COMPONENT(Type)                                    \
public:                                                           \
    static const char* StaticTypeName() { return #Type; }        \
    const char* TypeName() const override { return #Type; }      \
                                                                  \
private:

/// The per-step hooks a component type overrides. The loop keeps one list per hook and steps a component
/// only in the passes it takes part in, so behaviours with nothing to do each step cost nothing.
enum ComponentHooks : uint8_t {
    kFixedUpdateHook = 1 << 0,
    kUpdateHook = 1 << 1,
    kLateUpdateHook = 1 << 2,
    kAllHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

/// The hooks of T, read from its declarations: a hook T inherits unchanged from Component is not one of
/// them. (A hook declared out of reach, private or protected, counts as overridden.)
template <typename T>
constexpr uint8_t HooksOf();

class Component : public Object, public RoutineOwner {
public:
    static const char* StaticTypeName() { return "Component"; }
    virtual const char* TypeName() const { return "Component"; }

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const { return *_transform; }
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// A disabled behaviour gets no frame or physics-step calls; its routines go on.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy; read every step by the loop and the systems, so the
    /// object's state is kept here too.
    bool isActiveAndEnabled() const { return _enabled && _objectActive; }

    template <typename T>
    T* GetComponent() const;

    // ---- Hooks (all optional) ----
    /// When the object is created active, or first activated.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Once, before the first FixedUpdate or Update, whichever comes first.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    /// When the object is destroyed, also when its scene unloads.
    virtual void OnDestroy() {}

    /// Declares the serialised fields, once, for loading, dumps and copies.
    virtual void Describe(FieldVisitor& /*visitor*/) {}
    /// Declares the methods that data may bind to event lists.
    virtual void DescribeMethods(MethodBinder& /*binder*/) {}
    /// Receives collaborators from the dependency-injection container.
    virtual void Inject(di::Resolver& /*resolver*/) {}

    bool HasStarted() const { return _started; }
    bool HasAwoken() const { return _awoken; }
    /// The hooks the loop calls on this component (ComponentHooks); every hook unless it was made by
    /// MakeComponent or AddComponent<T>, which read them from the type.
    uint8_t SteppedHooks() const { return _hooks; }

    /// Whether a destroyed component of this one's type can be made again in place (see RemakeAs).
    bool CanBeRemade() const { return _remake != nullptr; }

protected:
    /// While a hook sleeps the loop passes this component by in that hook's pass without calling it: for a
    /// hook with nothing to do until the component itself wakes it (an idle effect among thousands). The
    /// component keeps its place in the pass, so once woken it is called in creation order as before.
    void SetHookAsleep(ComponentHooks hook, bool asleep);
    /// Whether a pass of this hook goes by it: asleep there, or off.
    bool PassedBy(uint8_t hook) const { return (_sleepingHooks & hook) || !isActiveAndEnabled(); }
    bool CanStartRoutines() const override;
    const char* RoutineOwnerName() const override;
    /// Copies nothing of the base: a component made again in place keeps its object and its place in the
    /// loop, and only the members of the derived type are copied (see RemakeAs).
    Component& operator=(const Component&) { return *this; }

private:
    friend class GameObject;
    friend class Scene;
    friend class TreeRecipe;
    template <typename T, typename... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    // The flags a hook pass tests come first: wherever the object starts within a cache line, they lie in
    // the two lines the pass asks for ahead of each component.
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool _hasBehaviour = true;    // false for Transform: never stepped
    bool _inStartList = false;    // waiting in its scene's start list
    bool _objectActive = false;   // its object's activeInHierarchy, kept current by the object
    uint8_t _hooks = kAllHooks;
    uint8_t _sleepingHooks = 0;   // hooks the loop passes by for now (SetHookAsleep)
    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // its object's, kept here so reaching it is one read
    uint64_t _trackOrder = 0;     // position in its scene's creation order
    void (*_remake)(Component&) = nullptr;
};

namespace detail {
template <typename T>
concept InheritsFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <typename T>
concept InheritsUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <typename T>
concept InheritsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}  // namespace detail

template <typename T>
constexpr uint8_t HooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    uint8_t hooks = 0;
    if constexpr (!detail::InheritsFixedUpdate<T>) hooks |= kFixedUpdateHook;
    if constexpr (!detail::InheritsUpdate<T>) hooks |= kUpdateHook;
    if constexpr (!detail::InheritsLateUpdate<T>) hooks |= kLateUpdateHook;
    return hooks;
}

/// Makes `target`, a destroyed component of type T whose memory was kept, into a new one in place: every
/// member as a newly constructed T has it (the constructor runs, on a temporary), under that new one's
/// instance id, the containers keeping the room they had.
template <typename T>
void RemakeAs(Component& target) {
    T fresh;
    static_cast<T&>(target) = fresh;
    static_cast<Object&>(target).TakeIdentity(fresh);
}

/// A new component of type T that the loop steps only in the hooks T overrides, and that can be made again
/// in place when T can be copied.
template <typename T, typename... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_hooks = HooksOf<T>();
    if constexpr (std::is_copy_assignable_v<T> && std::is_default_constructible_v<T>) component->_remake = &RemakeAs<T>;
    return component;
}

/// Deferred to the end of the frame; the object still exists until then.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// At once: for tests and teardown, never from inside the object's own hooks.
void DestroyImmediate(GameObject* object);

}  // namespace engine
