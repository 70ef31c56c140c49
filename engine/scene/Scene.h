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

/// Owns its objects. The loop steps its behaviours in creation order: each pass walks the list of the
/// behaviours that override its hook, and Start walks only those that have become active since.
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

    // ---- Instance recycling (see TreeRecipe) ----
    /// Whether destroyed instance trees are kept for reuse; off, every destroyed tree is freed.
    static inline bool recycleInstances = true;
    /// Marks `root` as made from `recipe` (a key of its maker's: a template, the original of copies). When its
    /// tree is destroyed whole, every hook runs, handles test false and it leaves every list as any destroyed
    /// object does, but its memory is kept for the next instance of the same recipe.
    void SetRecipe(GameObject& root, uint64_t recipe) { root._recipe = recipe; }
    /// A kept tree of `recipe`, out of every list, its identities gone; null when none is kept. The caller
    /// remakes it (TreeRecipe::Remake), or hands it to DiscardRetired when that fails.
    GameObject* TakeRetired(uint64_t recipe);
    void DiscardRetired();
    /// Trees kept for reuse, and trees made again so far, for tests and tools.
    size_t RetiredCount() const;
    uint64_t RemadeCount() const { return _remadeCount; }

    size_t BehaviourCount() const { return _behaviourCount; }
    /// Behaviours waiting for their Start (awake, active and enabled, not started yet).
    size_t PendingStartCount() const { return _pendingStart.size() + _nextStarts.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class TreeRecipe;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);
    void Track(Component& component);
    /// Puts a behaviour that may have become ready to start on the start list (once; the pass checks).
    void QueueStart(Component& component);
    /// An entry of a hook list: a component, marked while that hook sleeps or the component is off (disabled,
    /// or its object inactive), so the pass passes it by without reading it (thousands of idle effects and
    /// hidden health bars are thousands of cache lines).
    class HookEntry {
    public:
        HookEntry(Component* component) : _bits(reinterpret_cast<uintptr_t>(component)) {}
        Component* get() const { return reinterpret_cast<Component*>(_bits & ~kAsleep); }
        bool asleep() const { return (_bits & kAsleep) != 0; }
        void SetAsleep(bool asleep) { _bits = asleep ? (_bits | kAsleep) : (_bits & ~kAsleep); }
        bool operator==(std::nullptr_t) const { return get() == nullptr; }

    private:
        static constexpr uintptr_t kAsleep = 1;  // components are aligned, so the lowest bit is free
        uintptr_t _bits;
    };
    using HookEntries = std::vector<HookEntry>;
    /// The hook is a template argument, so each pass makes a plain virtual call.
    template <void (Component::*Call)()>
    void RunHookPass(HookEntries& list, uint8_t hookBit, const char* hook);
    /// Marks the component's entries in its hooks' lists (found by creation order) as its flags now say.
    void RefreshHookEntries(const Component& component);
    void RefreshHookEntry(const Component& component, uint8_t hookBit);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void RunDestroyHooks(GameObject& object);
    /// Takes the trees out of the scene and frees them; their destroy hooks have run.
    void EraseTrees(const std::vector<GameObject*>& roots, const std::vector<Component*>& loneComponents);
    HookEntries& HookList(uint8_t hook);
    /// Whether the destroyed tree of `root` can be kept for a remake.
    bool CanRetire(const GameObject& root) const;
    /// Keeps the destroyed trees marked as retiring (their objects already out of _objects).
    void Retire(GameObject& root, std::vector<std::unique_ptr<GameObject>>& released);
    /// Puts the tree taken last back into the scene's lists, `order` depth first.
    void Readmit(const std::vector<GameObject*>& order);

    std::string _name;
    int _buildIndex;
    bool _deferActivation = false;
    bool _unloaded = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
    // One list per stepped hook, in creation order; entries go when their component is destroyed.
    HookEntries _fixedUpdaters;
    HookEntries _updaters;
    HookEntries _lateUpdaters;
    bool _hookListGaps = false;  // entries emptied since the lists were last closed up
    size_t _behaviourCount = 0;
    uint64_t _nextTrackOrder = 0;
    // The start list, in creation order; a start pass runs what became ready behind its cursor next time.
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _nextStarts;
    bool _pendingStartSorted = true;
    bool _startPassRunning = false;
    size_t _startCursor = 0;
    uint64_t _startCursorOrder = 0;
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    struct FlushBuffers {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        std::vector<Component*> lone;
        std::vector<GameObject*> roots;
    };
    FlushBuffers _flushBuffers;
    std::vector<GameObject*> _eraseTrees;
    struct RetiredPool {
        std::vector<std::unique_ptr<GameObject>> objects;  // tree after tree, each depth first
        std::vector<uint32_t> treeSizes;
    };
    std::unordered_map<uint64_t, RetiredPool> _retired;
    std::vector<std::unique_ptr<GameObject>> _taken;  // the tree TakeRetired handed out, until readmitted
    std::vector<GameObject*> _remakeOrder;
    std::vector<GameObject*> _retiringRoots;  // of the batch EraseTrees is sweeping
    std::vector<std::unique_ptr<GameObject>> _released;
    uint64_t _remadeCount = 0;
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
