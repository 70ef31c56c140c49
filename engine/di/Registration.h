#pragma once
// The four kinds of registration. Each holds its scope's one instance, made or looked up on first request.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <typeindex>

#include "engine/di/IInitializable.h"
#include "engine/di/Resolver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace engine::di {

enum class RegistrationKind { SceneComponent, FromTemplate, PlainObject, EntryPoint };

class Registration {
public:
    Registration(std::type_index type, std::string typeName) : _type(type), _typeName(std::move(typeName)) {}
    virtual ~Registration() = default;

    virtual RegistrationKind Kind() const = 0;
    /// The shared instance (as the registered type's pointer). Throws ResolveError.
    virtual void* Instance(Resolver& owner) = 0;
    /// This registration's turn in the build: scene components are looked up and injected, templates checked.
    virtual void Build(Resolver& /*owner*/) {}
    /// Entry points only, once.
    virtual void Initialize() {}
    /// Plain objects only: their Dispose, when they have one and were made.
    virtual void Dispose() {}

    std::type_index Type() const { return _type; }
    const std::string& TypeName() const { return _typeName; }

private:
    std::type_index _type;
    std::string _typeName;
};

/// The first T among the scope's scene objects, inactive ones included (a loading scene's objects are not
/// active yet), in creation order.
template <typename T>
T* FindInScene(const Scene& scene) {
    for (auto& object : scene.Objects()) {
        if (object->IsDestroyRequested()) continue;
        if (T* found = object->template GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
class SceneComponentRegistration : public Registration {
public:
    SceneComponentRegistration() : Registration(typeid(T), TypeNameOf<T>()) {}
    RegistrationKind Kind() const override { return RegistrationKind::SceneComponent; }

    void* Instance(Resolver& owner) override {
        if (_lookedUp) {
            if (T* live = _component.Get()) return live;
            throw ResolveError(fmt::format("the {} registered by {} has been destroyed", TypeName(), owner.Where()));
        }
        T* found = FindInScene<T>(owner.scene());
        if (!found) throw ResolveError(fmt::format("no {} in scene '{}'", TypeName(), owner.scene().name()));
        // Stored before its injection, so collaborators that ask for it back get this same instance.
        _lookedUp = true;
        _component.Reset(found);
        try {
            found->Inject(owner);
        } catch (...) {
            _lookedUp = false;
            _component.Reset();
            throw;
        }
        return found;
    }
    void Build(Resolver& owner) override { Instance(owner); }

private:
    bool _lookedUp = false;
    Ref<T> _component;
};

/// Only the registered component is injected: the template's other components get theirs however the
/// template itself arranges it (a scope listing them, or an injector of its own).
template <typename T>
class FromTemplateRegistration : public Registration {
public:
    explicit FromTemplateRegistration(TemplateRef<T> ref) : Registration(typeid(T), TypeNameOf<T>()), _ref(ref) {}
    RegistrationKind Kind() const override { return RegistrationKind::FromTemplate; }

    void* Instance(Resolver& owner) override {
        if (_made) {
            if (T* live = _component.Get()) return live;
            throw ResolveError(fmt::format("the {} made from template '{}' by {} has been destroyed", TypeName(),
                                           _ref.Name(), owner.Where()));
        }
        CheckSet();
        const TemplateAsset& asset = *_ref.Asset();
        T* made = nullptr;
        try {
            owner.CreateInjected([&](const InstantiateParams& p) { return asset.Instantiate(p); }, {},
                                 [&](GameObject& root) {
                                     made = root.GetComponent<T>();
                                     if (!made)
                                         throw ResolveError(fmt::format("template '{}' has no {} on its root",
                                                                        asset.Name(), TypeName()));
                                     _made = true;
                                     _component.Reset(made);
                                     made->Inject(owner);
                                 },
                                 true);
        } catch (...) {
            _made = false;
            _component.Reset();
            throw;
        }
        if (!made) throw ResolveError(fmt::format("template '{}' made nothing for {}", asset.Name(), TypeName()));
        return made;
    }
    // Made on first request, not here: the first request usually comes from a later registration's injection.
    void Build(Resolver&) override { CheckSet(); }

private:
    void CheckSet() const {
        if (_ref.Asset()) return;
        if (_ref.Name().empty()) throw ResolveError(fmt::format("the template for {} is not set", TypeName()));
        throw ResolveError(fmt::format("the template '{}' for {} is not loaded", _ref.Name(), TypeName()));
    }

    TemplateRef<T> _ref;
    bool _made = false;
    Ref<T> _component;
};

template <typename T>
class PlainObjectRegistration : public Registration {
public:
    PlainObjectRegistration() : Registration(typeid(T), TypeNameOf<T>()) {}
    RegistrationKind Kind() const override { return RegistrationKind::PlainObject; }

    void* Instance(Resolver&) override {
        if (!_object) _object = std::make_unique<T>();
        return _object.get();
    }
    void Dispose() override {
        if constexpr (requires(T& t) { t.Dispose(); }) {
            if (_object) _object->Dispose();
        }
    }

private:
    std::unique_ptr<T> _object;
};

template <typename T>
class EntryPointRegistration : public Registration {
public:
    EntryPointRegistration() : Registration(typeid(T), TypeNameOf<T>()) {}
    RegistrationKind Kind() const override { return RegistrationKind::EntryPoint; }

    // Nothing asks for an entry point by its type; the resolver never calls this.
    void* Instance(Resolver& owner) override { return _lookup.Instance(owner); }
    void Build(Resolver& owner) override { _entry = static_cast<T*>(_lookup.Instance(owner)); }
    void Initialize() override {
        if (_initialized || !_entry) return;
        _initialized = true;
        static_cast<IInitializable*>(_entry)->Initialize();
    }

private:
    SceneComponentRegistration<T> _lookup;
    T* _entry = nullptr;
    bool _initialized = false;
};

}  // namespace engine::di
