#pragma once
// The base of every behaviour attached to a scene object. The loop calls the hooks; see Engine.h for when.
#include <string>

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

class Component : public Object, public RoutineOwner {
public:
    static const char* StaticTypeName() { return "Component"; }
    virtual const char* TypeName() const { return "Component"; }

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// A disabled behaviour gets no frame or physics-step calls; its routines go on.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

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

protected:
    bool CanStartRoutines() const override;
    const char* RoutineOwnerName() const override;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool _hasBehaviour = true;    // false for Transform: never stepped
};

/// Deferred to the end of the frame; the object still exists until then.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// At once: for tests and teardown, never from inside the object's own hooks.
void DestroyImmediate(GameObject* object);

}  // namespace engine
