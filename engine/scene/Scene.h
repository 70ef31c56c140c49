#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

/// Per-scene state of an engine module (the physics world, the render lists); dies with the scene.
class SceneService {
public:
    virtual ~SceneService() = default;
};

/// Owns its objects. The loop steps its behaviours in creation order.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    /// Position in the scene list, or -1 for a scene that is not in it.
    int buildIndex() const { return _buildIndex; }

    /// A new active object at the origin (or under `parent`, which must belong to this scene).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    /// Every object, in creation order (including inactive ones and those pending destruction).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;

    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& object : _objects) {
            if (object->IsDestroyRequested() || (!includeInactive && !object->activeInHierarchy())) continue;
            object->GetComponents<T>(out);
        }
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        FindObjectsOfType(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    /// The scene's one service of type T, made on first use.
    template <typename T>
    T& Service() {
        auto& slot = _services[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }
    template <typename T>
    T* FindService() const {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // ---- Loading: objects made while activation is deferred wait for EndDeferredActivation ----
    void BeginDeferredActivation() { _deferActivation = true; }
    /// Runs creation and enable hooks of every waiting object, in creation order.
    void EndDeferredActivation();
    bool IsActivationDeferred() const { return _deferActivation; }
    /// Lets objects made from now on wake at once while the load goes on (objects that a scope build
    /// creates wake during the build); BeginDeferredActivation resumes deferring. Waiting objects stay waiting.
    void SuspendDeferredActivation() { _deferActivation = false; }

    // ---- The loop's passes (see Engine::Frame) ----
    void RunPendingStarts();
    void FixedUpdatePass();
    void UpdatePass();
    void LateUpdatePass();
    /// Destroys what was destroyed this frame: every hook of the batch first, then the memory.
    void FlushDestroyed();
    /// Runs every object's disable and destroy hooks (scene unload); memory goes with the scene.
    void Unload();

    size_t BehaviourCount() const { return _behaviours.size(); }

private:
    friend class GameObject;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);
    void Track(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void RunDestroyHooks(GameObject& object);
    void Erase(GameObject& object);

    std::string _name;
    int _buildIndex;
    bool _deferActivation = false;
    bool _unloaded = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _behaviours;    // stepped in this order; null once destroyed
    std::vector<Component*> _pendingStart;
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    bool _behavioursDirty = false;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> _services;
};

/// Runs a component hook, logging (not passing on) anything it throws: one failing component must not
/// stop the frame.
template <typename F>
void RunHook(Component& component, const char* hook, F&& call);

void LogHookFailure(Component& component, const char* hook, const char* what);

template <typename F>
void RunHook(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogHookFailure(component, hook, e.what());
    } catch (...) {
        LogHookFailure(component, hook, "unknown error");
    }
}

}  // namespace engine
