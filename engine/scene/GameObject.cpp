/*
 * Keeps each object's cached active state in step with its own flag and its ancestors, and turns
 * changes of that state into component hooks. SetActive first refreshes the cached flags down the
 * tree, then walks the tree again to run the hooks. A component added to an active object takes
 * the same ActivateComponent step at once. The static lookups search the current engine's scenes
 * and find nothing without an engine.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Engine.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->_transform = transform.get();
    transform->_objectActive = _activeInHierarchy;
    transform->_hasBehaviour = false;
    transform->_awoken = true;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

// The object's own flag is stored before its children are visited, since each child reads its
// parent's. A child whose own flag is on still gets false under an inactive parent.
void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = _transform->parent();
    bool active = _activeSelf && !_activationDeferred && (!parent || parent->gameObject()._activeInHierarchy);
    if (active == _activeInHierarchy) return;  // the children's state follows from ours: unchanged too
    _activeInHierarchy = active;
    for (auto& c : _components) {
        c->_objectActive = active;
        _scene->RefreshHookEntries(*c);
    }
    for (Transform* child : _transform->_children) child->gameObject().RefreshActiveInHierarchy();
}

// Under an inactive parent only the object's own flag changes: before and after are both false, so
// no hook runs. Otherwise the tree's flags are already updated when the first hook runs.
void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool before = activeInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    bool after = activeInHierarchy();
    if (before != after) PropagateActivation(after);
}

// Each flag is set before its hook runs, so a hook that leads back here does not start itself
// again.
void GameObject::ActivateComponent(Component& c) {
    if (!c._hasBehaviour || c._destroyRequested) return;
    if (!c._awoken) {
        c._awoken = true;
        RunHook(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have deactivated the object or disabled the component.
    if (activeInHierarchy() && c._enabled && !c._enabledCalled) {
        c._enabledCalled = true;
        RunHook(c, "OnEnable", [&] { c.OnEnable(); });
    }
    _scene->QueueStart(c);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (nowActive) {
            // An earlier hook may have switched the object off; going on would wake the remaining
            // components of an inactive object.
            if (!activeInHierarchy()) return;
            ActivateComponent(c);
        } else if (c._hasBehaviour) {
            // OnDisable answers only an OnEnable that was called; routines stop either way.
            if (c._enabledCalled) {
                c._enabledCalled = false;
                RunHook(c, "OnDisable", [&] { c.OnDisable(); });
            }
            c.StopAllRoutines();
        }
    }
    for (size_t i = 0; i < _transform->_children.size(); ++i) {
        GameObject& child = _transform->_children[i]->gameObject();
        // A child switched off by itself did not change state with this object, so its whole
        // subtree is left out.
        if (child._activeSelf && !child._activationDeferred) child.PropagateActivation(nowActive);
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_transform = _transform;
    raw->_objectActive = _activeInHierarchy;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    _scene->Track(*raw);
    if (activeInHierarchy()) ActivateComponent(*raw);
    return raw;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (Scene* scene : engine->Scenes())
        if (GameObject* found = scene->FindWithTag(tag)) return found;
    return nullptr;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (Scene* scene : engine->Scenes()) scene->FindGameObjectsWithTag(tag, out);
}

GameObject* GameObject::Find(std::string_view name) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (Scene* scene : engine->Scenes())
        for (auto& object : scene->Objects())
            if (object->name() == name && object->activeInHierarchy() && !object->IsDestroyRequested())
                return object.get();
    return nullptr;
}

void GameObject::DescribeMethods(MethodBinder& binder) {
    binder.Method("SetActive", std::function<void(bool)>([this](bool active) { SetActive(active); }));
}

// Objects of other kinds offer no methods, and the binder is left as it was.
void DescribeMethodsOf(Object& object, MethodBinder& binder) {
    if (auto* component = dynamic_cast<Component*>(&object)) {
        component->DescribeMethods(binder);
    } else if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        gameObject->DescribeMethods(binder);
    }
}

}  // namespace engine
