#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    static const char* StaticTypeName() { return "GameObject"; }
    const std::string& name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    Transform& transform() { return *_transform; }
    const Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    bool activeSelf() const { return _activeSelf; }
    /// Active itself, every ancestor active, and not waiting for its scene's activation. Kept up to date by
    /// every change of those, so reading it costs nothing.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Made by a scene load that has not activated it yet (its creation hooks are still to come).
    bool IsActivationDeferred() const { return _activationDeferred; }
    /// Activating runs creation (first time) and enable hooks down the tree; deactivating runs the
    /// disable hooks and stops the tree's routines.
    void SetActive(bool active);

    /// Adds a component; on an active object its creation and enable hooks run at once.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = MakeComponent<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponent(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    /// This object first, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    /// Changes whenever a component is added to the object or leaves it (see CachedComponent).
    uint32_t ComponentsVersion() const { return _componentsVersion; }

    /// Active objects with the tag, across loaded scenes, in creation order.
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);
    /// Active object by name, across loaded scenes.
    static GameObject* Find(std::string_view name);

    /// Bindable from data: SetActive(bool).
    void DescribeMethods(MethodBinder& binder);

private:
    friend class Scene;
    friend class Transform;
    friend class TreeRecipe;
    void PropagateActivation(bool nowActive);
    void ActivateComponent(Component& c);
    /// Recomputes the cached activeInHierarchy from the flags and the parent's, and the children's when it
    /// changed.
    void RefreshActiveInHierarchy();

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activationDeferred = false;  // created by a scene load: hooks wait for the scene's activation
    bool _activeInHierarchy = true;
    bool _retiring = false;  // its tree is kept for a remake instead of freed (see Scene::SetRecipe)
    uint64_t _recipe = 0;    // on the root of an instance tree: what it was made from
    uint32_t _releasedAt = 0;  // while a destroy batch keeps its tree: its place among the released objects
    Transform* _transform;
    uint32_t _componentsVersion = 1;
    std::vector<std::unique_ptr<Component>> _components;
};

/// One object's component of type T, looked up again only when that object's components have changed:
/// for a component that asks every step for a sibling that may come and go.
template <typename T>
class CachedComponent {
public:
    T* Get(const GameObject& object) {
        if (&object != _object || object.ComponentsVersion() != _version) {
            _found = object.GetComponent<T>();
            _object = &object;
            _version = object.ComponentsVersion();
        }
        return _found;
    }

private:
    const GameObject* _object = nullptr;
    uint32_t _version = 0;
    T* _found = nullptr;
};

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (int i = 0; i < _transform->childCount(); ++i) {
        if (T* found = _transform->GetChild(i)->gameObject().template GetComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (int i = 0; i < _transform->childCount(); ++i)
        _transform->GetChild(i)->gameObject().template GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (T* found = t->gameObject().template GetComponent<T>()) return found;
    return nullptr;
}

/// Creates from a typed template and returns the root's component of that type (or the root itself).
template <typename T>
T* Instantiate(const TemplateRef<T>& ref, const InstantiateParams& params = {}) {
    if (!ref.Asset()) return nullptr;
    GameObject* root = Instantiate(*ref.Asset(), params);
    if constexpr (std::is_same_v<T, GameObject>) {
        return root;
    } else {
        return root ? root->GetComponent<T>() : nullptr;
    }
}

}  // namespace engine
