#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Prefetch.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {
    // Room for the destroys of a busy frame from the first, so a frame with more than any before (a ring's
    // effects ending as shots land) does not reach the heap.
    constexpr size_t kDestroysExpected = 64;
    for (auto* queue : {&_destroyObjects, &_flushBuffers.objects, &_flushBuffers.roots, &_eraseTrees})
        queue->reserve(kDestroysExpected);
    for (auto* queue : {&_destroyComponents, &_flushBuffers.components, &_flushBuffers.lone})
        queue->reserve(kDestroysExpected);
}

Scene::~Scene() {
    Unload();
    _objects.clear();   // memory after every hook has run, so hooks may still reach each other
    _taken.clear();
    _retired.clear();
    _services.clear();  // services last: components' destructors may still reach them
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->_activationDeferred = _deferActivation;
    raw->RefreshActiveInHierarchy();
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
    component._trackOrder = _nextTrackOrder++;
    ++_behaviourCount;
    for (uint8_t hook : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook}) {
        if (!(component._hooks & hook)) continue;
        HookEntry entry(&component);
        entry.SetAsleep(component.PassedBy(hook));
        HookList(hook).push_back(entry);
    }
}

Scene::HookEntries& Scene::HookList(uint8_t hook) {
    if (hook == kFixedUpdateHook) return _fixedUpdaters;
    if (hook == kUpdateHook) return _updaters;
    return _lateUpdaters;
}

void Scene::RefreshHookEntries(const Component& component) {
    if (!component._hasBehaviour) return;
    for (uint8_t hook : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook}) RefreshHookEntry(component, hook);
}

void Scene::RefreshHookEntry(const Component& component, uint8_t hookBit) {
    if (!(component._hooks & hookBit)) return;
    // The list is in creation order; entries of destroyed components (empty until the flush) are stepped over.
    HookEntries& list = HookList(hookBit);
    size_t lo = 0, hi = list.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        size_t probe = mid;
        while (probe < hi && list[probe] == nullptr) ++probe;
        if (probe == hi) {
            hi = mid;
            continue;
        }
        const Component* at = list[probe].get();
        if (at == &component) {
            list[probe].SetAsleep(component.PassedBy(hookBit));
            return;
        }
        if (at->_trackOrder < component._trackOrder) lo = probe + 1;
        else hi = mid;
    }
    // Not listed (not tracked yet): Track marks it from its flags.
}

void Scene::QueueStart(Component& component) {
    if (!component._hasBehaviour || component._started || component._inStartList || component._destroyRequested)
        return;
    component._inStartList = true;
    auto byCreation = [](const Component* a, const Component* b) { return a->_trackOrder < b->_trackOrder; };
    if (_startPassRunning) {
        // As if every behaviour waited in one list in creation order: one the cursor has not reached yet
        // starts in this pass, one behind it in the next.
        if (component._trackOrder > _startCursorOrder) {
            auto at = std::upper_bound(_pendingStart.begin() + static_cast<std::ptrdiff_t>(_startCursor) + 1,
                                       _pendingStart.end(), &component, byCreation);
            _pendingStart.insert(at, &component);
        } else {
            _nextStarts.push_back(&component);
        }
        return;
    }
    if (!_pendingStart.empty() && byCreation(&component, _pendingStart.back())) _pendingStartSorted = false;
    _pendingStart.push_back(&component);
}

void Scene::EndDeferredActivation() {
    _deferActivation = false;
    // Parents before children, each tree in creation order: a root's activation covers its subtree.
    std::vector<GameObject*> roots;
    std::vector<GameObject*> waiting;
    for (auto& object : _objects) {
        if (!object->_activationDeferred) continue;
        waiting.push_back(object.get());
        Transform* parent = object->transform().parent();
        if (!parent || !parent->gameObject()._activationDeferred) roots.push_back(object.get());
    }
    for (GameObject* object : waiting) object->_activationDeferred = false;
    for (GameObject* object : waiting) object->RefreshActiveInHierarchy();
    for (GameObject* object : roots) {
        if (object->IsDestroyRequested()) continue;
        if (object->activeInHierarchy()) object->PropagateActivation(true);
    }
}

void Scene::RunPendingStarts() {
    if (!_nextStarts.empty()) {
        _pendingStart.insert(_pendingStart.end(), _nextStarts.begin(), _nextStarts.end());
        _nextStarts.clear();
        _pendingStartSorted = false;
    }
    if (_pendingStart.empty()) return;
    if (!_pendingStartSorted) {
        std::sort(_pendingStart.begin(), _pendingStart.end(),
                  [](const Component* a, const Component* b) { return a->_trackOrder < b->_trackOrder; });
        _pendingStartSorted = true;
    }
    // Index loop: a Start may create objects, which join the list behind the cursor and start in this pass.
    _startPassRunning = true;
    for (_startCursor = 0; _startCursor < _pendingStart.size(); ++_startCursor) {
        Component* c = _pendingStart[_startCursor];
        _startCursorOrder = c->_trackOrder;
        c->_inStartList = false;
        // One that went inactive or was disabled meanwhile comes back when it is active and enabled again.
        if (c->_destroyRequested || c->_started || !c->_awoken || !c->isActiveAndEnabled()) continue;
        c->_started = true;
        RunHook(*c, "Start", [&] { c->Start(); });
    }
    _startPassRunning = false;
    _pendingStart.clear();
}

template <void (Component::*Call)()>
void Scene::RunHookPass(HookEntries& list, uint8_t hookBit, const char* hook) {
    size_t count = list.size();  // objects made during the pass wait for the next one
    const size_t prefetched = count >= kPrefetchFrom ? count : 0;
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < prefetched && !list[i + kPrefetchAhead].asleep())
            PrefetchObject(list[i + kPrefetchAhead].get());
        // Read afresh each time: a hook may wake a component further on, which is then called in this pass.
        const HookEntry entry = list[i];
        if (entry.asleep()) continue;
        Component* c = entry.get();
        if (c && c->_started && c->isActiveAndEnabled() && !(c->_sleepingHooks & hookBit))
            RunHook(*c, hook, [&] { (c->*Call)(); });
    }
}

void Scene::FixedUpdatePass() {
    RunHookPass<&Component::FixedUpdate>(_fixedUpdaters, kFixedUpdateHook, "FixedUpdate");
}
void Scene::UpdatePass() { RunHookPass<&Component::Update>(_updaters, kUpdateHook, "Update"); }
void Scene::LateUpdatePass() { RunHookPass<&Component::LateUpdate>(_lateUpdaters, kLateUpdateHook, "LateUpdate"); }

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

void Scene::EraseTrees(const std::vector<GameObject*>& roots, const std::vector<Component*>& loneComponents) {
    // Mark everything that goes; lists are then swept once each, however large the batch.
    std::vector<GameObject*> trees = std::move(_eraseTrees);
    trees.assign(roots.begin(), roots.end());
    uint8_t hooks = 0;
    size_t behaviours = 0;
    auto mark = [&](Component& c) {
        c._erasing = true;
        if (!c._hasBehaviour) return;
        hooks |= c._hooks;
        ++behaviours;
    };
    for (size_t i = 0; i < trees.size(); ++i) {
        trees[i]->_erasing = true;
        for (auto& c : trees[i]->_components) mark(*c);
        for (Transform* child : trees[i]->transform()._children) trees.push_back(&child->gameObject());
    }
    for (Component* c : loneComponents) mark(*c);
    // Given back at every return: an immediate destroy from a hook may run while another batch waits.
    struct GiveBack {
        std::vector<GameObject*>& from;
        std::vector<GameObject*>& to;
        ~GiveBack() { to = std::move(from); }
    } giveBack{trees, _eraseTrees};
    if (trees.empty() && loneComponents.empty()) return;
    _behaviourCount -= behaviours;
    // Whole instance trees of a recipe are kept for the next instance instead of freed. Their roots are
    // listed now: once the sweep below has run, the batch's other roots are freed memory.
    std::vector<GameObject*>& retiringRoots = _retiringRoots;
    retiringRoots.clear();
    for (GameObject* root : roots) {
        if (!root->_recipe || !recycleInstances || _unloaded || !CanRetire(*root)) continue;
        retiringRoots.push_back(root);
        std::vector<GameObject*>& walk = _remakeOrder;
        walk.assign(1, root);
        for (size_t i = 0; i < walk.size(); ++i) {
            walk[i]->_retiring = true;
            for (Transform* child : walk[i]->transform()._children) walk.push_back(&child->gameObject());
        }
    }

    // Out of every list first, while the memory is still there to be read.
    for (uint8_t hook : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook}) {
        if (!(hooks & hook)) continue;
        // Emptied in place: a pass may be walking the list (an immediate destroy from a hook).
        for (HookEntry& entry : HookList(hook)) {
            if (Component* c = entry.get(); c && c->_erasing) {
                entry = nullptr;
                _hookListGaps = true;
            }
        }
    }
    auto erasing = [](const auto* item) { return item->_erasing; };
    if (_startPassRunning) {
        // The pass goes on after the entry its cursor stood on: the cursor moves back by the entries that
        // go at or before it (wrapping below zero is fine, the pass's step brings it back to 0).
        size_t before = 0;
        for (size_t i = 0; i <= _startCursor && i < _pendingStart.size(); ++i)
            if (_pendingStart[i]->_erasing) ++before;
        _startCursor -= before;
    }
    std::erase_if(_pendingStart, erasing);
    std::erase_if(_nextStarts, erasing);
    std::erase_if(_destroyObjects, erasing);
    std::erase_if(_destroyComponents, erasing);

    // Then the memory: lone components from their objects, trees unlinked from their parents and freed.
    for (Component* c : loneComponents) {
        auto& owned = c->_gameObject->_components;
        ++c->_gameObject->_componentsVersion;
        owned.erase(std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == c; }));
    }
    for (GameObject* root : roots) {
        Transform& t = root->transform();
        if (t._parent && !t._parent->gameObject()._erasing) std::erase(t._parent->_children, &t);
        t._parent = nullptr;
    }
    // Children are owned by the scene's list too; unlink them so no object points at freed memory. A kept
    // tree keeps its shape.
    for (GameObject* o : trees)
        if (!o->_retiring) o->transform()._children.clear();
    size_t kept = 0;
    for (auto& object : _objects) {
        if (!object->_erasing) {
            _objects[kept++] = std::move(object);
        } else if (object->_retiring) {
            object->_releasedAt = static_cast<uint32_t>(_released.size());
            _released.push_back(std::move(object));
        } else {
            object.reset();
        }
    }
    _objects.resize(kept);
    for (GameObject* root : retiringRoots) Retire(*root, _released);
    retiringRoots.clear();
    _released.clear();
}

void Scene::FlushDestroyed() {
    // Destroy hooks may destroy more: repeat until nothing is left.
    // The batch's lists are kept buffers, taken for the while: a hook queues its destroys into the emptied
    // queues, which then keep the room of the batch before.
    FlushBuffers buffers = std::move(_flushBuffers);
    auto& [objects, components, lone, roots] = buffers;
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        objects.clear();
        components.clear();
        lone.clear();
        roots.clear();
        std::swap(objects, _destroyObjects);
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
            lone.push_back(c);
        }

        // Whole objects: every hook of the batch before any memory goes. A root is one with no ancestor in
        // the batch (marked while the roots are picked).
        for (GameObject* o : objects) o->_erasing = true;
        for (GameObject* o : objects) {
            bool ancestorQueued = false;
            for (Transform* p = o->transform().parent(); p && !ancestorQueued; p = p->parent())
                ancestorQueued = p->gameObject()._erasing;
            if (!ancestorQueued) roots.push_back(o);
        }
        for (GameObject* o : objects) o->_erasing = false;
        for (GameObject* o : roots) RunDestroyHooks(*o);
        EraseTrees(roots, lone);
    }
    if (_hookListGaps)
        for (auto* list : {&_fixedUpdaters, &_updaters, &_lateUpdaters}) std::erase(*list, nullptr);
    _hookListGaps = false;
    _flushBuffers = std::move(buffers);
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
    scene.EraseTrees({object}, {});
}

}  // namespace engine
