#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Assert.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    Unload();
    _objects.clear();   // memory after every hook has run, so hooks may still reach each other
    _services.clear();  // services last: components' destructors may still reach them
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->_activationDeferred = _deferActivation;
    _objects.push_back(std::move(object));
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (auto& object : _objects)
        if (!object->transform().parent()) out.push_back(object.get());
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& object : _objects)
        if (object->CompareTag(tag) && object->activeInHierarchy() && !object->IsDestroyRequested())
            return object.get();
    return nullptr;
}

void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (auto& object : _objects)
        if (object->CompareTag(tag) && object->activeInHierarchy() && !object->IsDestroyRequested())
            out.push_back(object.get());
}

void Scene::Track(Component& component) {
    if (!component._hasBehaviour) return;
    _behaviours.push_back(&component);
    _pendingStart.push_back(&component);
}

void Scene::EndDeferredActivation() {
    _deferActivation = false;
    std::vector<GameObject*> waiting;
    for (auto& object : _objects)
        if (object->_activationDeferred) waiting.push_back(object.get());
    for (GameObject* object : waiting) object->_activationDeferred = false;
    // Parents before children, each tree in creation order: a root's activation covers its subtree.
    for (GameObject* object : waiting) {
        if (object->IsDestroyRequested()) continue;
        Transform* parent = object->transform().parent();
        bool parentWaited = parent && std::find(waiting.begin(), waiting.end(), &parent->gameObject()) != waiting.end();
        if (!parentWaited && object->activeInHierarchy()) object->PropagateActivation(true);
    }
}

void Scene::RunPendingStarts() {
    // Index loop: a Start may create objects, which join the list and start in this same pass.
    size_t kept = 0;
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        if (!c || c->_destroyRequested || c->_started) continue;
        if (!c->_awoken || !c->isActiveAndEnabled()) {
            _pendingStart[kept++] = c;
            continue;
        }
        c->_started = true;
        RunHook(*c, "Start", [&] { c->Start(); });
    }
    _pendingStart.resize(kept);
}

void Scene::FixedUpdatePass() {
    size_t count = _behaviours.size();  // objects made during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if (c && c->_started && c->isActiveAndEnabled()) RunHook(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
}

void Scene::UpdatePass() {
    size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if (c && c->_started && c->isActiveAndEnabled()) RunHook(*c, "Update", [&] { c->Update(); });
    }
}

void Scene::LateUpdatePass() {
    size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if (c && c->_started && c->isActiveAndEnabled()) RunHook(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

void Scene::QueueDestroy(GameObject& object) {
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    _destroyObjects.push_back(&object);
}

void Scene::QueueDestroy(Component& component) {
    if (component._destroyRequested || !component._hasBehaviour) return;
    component._destroyRequested = true;
    _destroyComponents.push_back(&component);
}

void Scene::RunDestroyHooks(GameObject& object) {
    // Children first: a parent's OnDestroy may still read what its children did.
    for (size_t i = 0; i < object.transform()._children.size(); ++i)
        RunDestroyHooks(object.transform()._children[i]->gameObject());
    object._destroyRequested = true;
    for (auto& owned : object._components) {
        Component& c = *owned;
        if (!c._hasBehaviour) continue;
        c._destroyRequested = true;
        if (c._enabledCalled) {
            c._enabledCalled = false;
            RunHook(c, "OnDisable", [&] { c.OnDisable(); });
        }
        c.StopAllRoutines();
        if (c._awoken) RunHook(c, "OnDestroy", [&] { c.OnDestroy(); });
        c.StopAllRoutines();  // OnDestroy must not leave a routine behind
    }
}

void Scene::Erase(GameObject& object) {
    Transform& t = object.transform();
    if (t._parent) std::erase(t._parent->_children, &t);
    t._parent = nullptr;
    // Gather the whole tree, then drop it from every list in one pass each: batches can be large.
    std::unordered_set<const void*> gone;
    std::vector<GameObject*> tree{&object};
    for (size_t i = 0; i < tree.size(); ++i) {
        gone.insert(tree[i]);
        for (auto& c : tree[i]->_components) gone.insert(c.get());
        for (Transform* child : tree[i]->transform()._children) tree.push_back(&child->gameObject());
    }
    for (auto*& c : _behaviours)
        if (c && gone.count(c)) c = nullptr;
    for (auto*& c : _pendingStart)
        if (c && gone.count(c)) c = nullptr;
    _behavioursDirty = true;
    // Children are owned by the scene's list too; unlink them so no object points at freed memory.
    for (GameObject* o : tree) o->transform()._children.clear();
    std::erase_if(_objects, [&](auto& o) { return gone.count(o.get()) != 0; });
}

void Scene::FlushDestroyed() {
    // Destroy hooks may destroy more: repeat until nothing is left.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::vector<GameObject*> objects;
        std::swap(objects, _destroyObjects);
        std::vector<Component*> components;
        std::swap(components, _destroyComponents);

        // A component destroyed on its own: hooks, then out of its object.
        for (Component* c : components) {
            if (c->_gameObject->_destroyRequested) continue;  // goes with its object below
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                RunHook(*c, "OnDisable", [&] { c->OnDisable(); });
            }
            c->StopAllRoutines();
            if (c->_awoken) RunHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
            c->StopAllRoutines();
            for (auto*& b : _behaviours)
                if (b == c) b = nullptr;
            for (auto*& b : _pendingStart)
                if (b == c) b = nullptr;
            _behavioursDirty = true;
            auto& owned = c->_gameObject->_components;
            owned.erase(std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == c; }));
        }

        // Whole objects: every hook of the batch before any memory goes.
        std::vector<GameObject*> roots;
        for (GameObject* o : objects) {
            bool ancestorQueued = false;
            for (Transform* p = o->transform().parent(); p; p = p->parent())
                if (std::find(objects.begin(), objects.end(), &p->gameObject()) != objects.end()) ancestorQueued = true;
            if (!ancestorQueued) roots.push_back(o);
        }
        for (GameObject* o : roots) RunDestroyHooks(*o);
        for (GameObject* o : roots) Erase(*o);
    }
    if (_behavioursDirty) {
        std::erase(_behaviours, nullptr);
        std::erase(_pendingStart, nullptr);
        _behavioursDirty = false;
    }
}

void Scene::Unload() {
    if (_unloaded) return;
    _unloaded = true;
    for (auto& object : _objects)
        if (!object->transform().parent()) RunDestroyHooks(*object);
}

void Destroy(GameObject* object) {
    if (object) object->scene().QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Destroy(&component->gameObject());  // an object cannot live without its transform
        return;
    }
    component->gameObject().scene().QueueDestroy(*component);
}

void DestroyImmediate(GameObject* object) {
    if (!object) return;
    Scene& scene = object->scene();
    scene.RunDestroyHooks(*object);
    scene.Erase(*object);
    std::erase(scene._destroyObjects, object);
    std::erase(scene._behaviours, nullptr);
    std::erase(scene._pendingStart, nullptr);
}

}  // namespace engine
