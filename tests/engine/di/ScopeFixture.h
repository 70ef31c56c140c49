#pragma once
// Scenes and templates made in code, and the components and scopes the container tests use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/GameObjectInjector.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/ScopeBuilder.h"
#include "engine/scene/Engine.h"

namespace ditest {

using namespace engine;
using engine::di::ContainerBuilder;
using engine::di::LifetimeScope;
using engine::di::Resolver;

/// Scenes populated by code, in the order added.
class CodeScenes : public SceneSource {
public:
    void Add(std::string name, std::function<void(Scene&)> populate);
    const std::vector<std::string>& BuildOrder() const override { return _order; }
    bool Has(std::string_view name) const override { return _scenes.count(std::string(name)) != 0; }
    Status Populate(std::string_view name, Scene& scene) override;

private:
    std::vector<std::string> _order;
    std::map<std::string, std::function<void(Scene&)>, std::less<>> _scenes;
};

/// A template that adds components in code, keeping the data layer's contract: the root is made inactive,
/// `beforeActivate` runs on the whole tree, then the root activates unless `leaveInactive`.
class CodeTemplate : public TemplateAsset {
public:
    CodeTemplate(std::string name, std::function<void(GameObject&)> fill) : _name(std::move(name)), _fill(std::move(fill)) {}
    const std::string& Name() const override { return _name; }
    GameObject* Instantiate(const InstantiateParams& params) const override;
    bool RootHasComponent(std::string_view) const override { return true; }

private:
    std::string _name;
    std::function<void(GameObject&)> _fill;
};

// ---- Plain objects ----
struct Settings {
    Settings() : serial(++made) {}
    void Dispose() { ++disposed; }
    int serial;
    static inline int made = 0;
    static inline int disposed = 0;
};
struct Registry {
    Registry() : serial(++made) {}
    void Dispose() { isDisposed = true; ++disposed; }
    int serial;
    bool isDisposed = false;
    std::vector<int> items;
    static inline int made = 0;
    static inline int disposed = 0;
};
struct Unused {
    Unused() { ++made; }
    static inline int made = 0;
};
struct Unregistered {};

// ---- Components ----
class GameService : public Component {
    ENGINE_COMPONENT(GameService)
};

/// The spider's stats: injected with the game-wide settings, and checks them when it wakes.
class PlayerProbe : public Component {
    ENGINE_COMPONENT(PlayerProbe)
public:
    void Inject(Resolver& r) override { settings = &r.Resolve<Settings>(); }
    void Awake() override { settingsAtAwake = settings != nullptr; }
    Settings* settings = nullptr;
    bool settingsAtAwake = false;
};

class ManagerProbe : public Component {
    ENGINE_COMPONENT(ManagerProbe)
public:
    void Inject(Resolver& r) override {
        player = &r.Resolve<PlayerProbe>();
        registry = &r.Resolve<Registry>();
    }
    PlayerProbe* player = nullptr;
    Registry* registry = nullptr;
};

class Starter : public Component, public di::IInitializable {
    ENGINE_COMPONENT(Starter)
public:
    void Inject(Resolver& r) override { player = &r.Resolve<PlayerProbe>(); }
    void Initialize() override {
        ++initializeCount;
        playerAwakeAtInitialize = player && player->HasAwoken() && player->settingsAtAwake;
        auto* manager = FindInSceneOf<ManagerProbe>();
        managerAwakeAtInitialize = manager && manager->HasAwoken();
    }
    template <typename T>
    T* FindInSceneOf() {
        return gameObject().scene().FindObjectOfType<T>(true);
    }
    PlayerProbe* player = nullptr;
    int initializeCount = 0;
    bool playerAwakeAtInitialize = false;
    bool managerAwakeAtInitialize = true;
};

/// A scene object listed by its scope; tells, when destroyed, whether its registry was still usable.
class Listener : public Component {
    ENGINE_COMPONENT(Listener)
public:
    void Inject(Resolver& r) override {
        registry = &r.Resolve<Registry>();
        settings = &r.Resolve<Settings>();
        service = &r.Resolve<GameService>();
        resolver = &r.Resolve<Resolver>();
    }
    void Awake() override {
        injectedAtAwake = registry && settings && service && resolver;
        if (registry) registry->items.push_back(GetInstanceID());
    }
    void OnDestroy() override {
        if (!registry) return;
        std::erase(registry->items, GetInstanceID());
        registryDisposedAtDestroy = registry->isDisposed;
    }
    Registry* registry = nullptr;
    Settings* settings = nullptr;
    GameService* service = nullptr;
    Resolver* resolver = nullptr;
    bool injectedAtAwake = false;
    static inline int destroyed = 0;
    static inline bool registryDisposedAtDestroy = false;
};

/// Made at run time through a scope: records whether its fields were set when it woke.
class CreatureProbe : public Component {
    ENGINE_COMPONENT(CreatureProbe)
public:
    void Inject(Resolver& r) override {
        registry = &r.Resolve<Registry>();
        resolver = &r.Resolve<Resolver>();
    }
    void Awake() override { injectedAtAwake = registry != nullptr; }
    Registry* registry = nullptr;
    Resolver* resolver = nullptr;
    bool injectedAtAwake = false;
};

class NeedyProbe : public Component {
    ENGINE_COMPONENT(NeedyProbe)
public:
    void Inject(Resolver& r) override { r.Resolve<Unregistered>(); }
    void Awake() override { ++woke; }
    static inline int woke = 0;
};

// ---- Scopes ----
class TestGameScope : public LifetimeScope {
    ENGINE_COMPONENT(TestGameScope)
public:
    void Configure(ContainerBuilder& builder) override {
        builder.RegisterComponentInHierarchy<GameService>();
        builder.Register<Settings>();
        builder.Register<Unused>();
    }
};

class TestSceneScope : public LifetimeScope {
    ENGINE_COMPONENT(TestSceneScope)
public:
    void Describe(FieldVisitor& visitor) override {
        LifetimeScope::Describe(visitor);
        visitor.Field("_playerPrefab", playerPrefab);
    }
    void Configure(ContainerBuilder& builder) override {
        LifetimeScope::Configure(builder);
        builder.RegisterComponentInNewPrefab(playerPrefab);
        builder.RegisterComponentInHierarchy<ManagerProbe>();
        builder.Register<Registry>();
        builder.RegisterEntryPoint<Starter>();
    }
    TemplateRef<PlayerProbe> playerPrefab;
};

/// A scope below the scene's, registering nothing of its own.
class TestChildScope : public LifetimeScope {
    ENGINE_COMPONENT(TestChildScope)
};

/// How a test level is put together; each flag removes one piece to provoke a build error.
struct LevelOptions {
    const char* parent = "TestGameScope";
    bool withManager = true;
    bool withPlayerPrefab = true;
    bool withChildScopeFirst = false;
};

class ScopeTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Adds a level scene: a scene scope, the manager, the entry point, two listed listeners.
    void AddLevel(const std::string& name, LevelOptions options = {});
    void LoadGame();
    template <typename T>
    T* Find(Scene& scene) {
        return scene.FindObjectOfType<T>(true);
    }
    template <typename T>
    T* FindInLevel() {
        return Find<T>(engine->ActiveScene());
    }
    Resolver& SceneResolver() { return *FindInLevel<TestSceneScope>()->Container(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 60.0f);
    }

    CodeScenes scenes;
    CodeTemplate playerTemplate{"Spider", [](GameObject& root) { root.AddComponent<PlayerProbe>(); }};
    std::unique_ptr<Engine> engine;
};

}  // namespace ditest
