/*
 * Builds the small worlds the container tests run in, with callbacks filling the scenes and
 * templates instead of stored data. The engine asks the scene source for a name, and the stored
 * callback then fills the scene it is handed. Each test starts with a new engine, zeroed counters
 * and a "game" scene holding the outer scope; a test loads that one first, then adds and loads a
 * level whose scope names the game scope as its parent.
 */
#include "ScopeFixture.h"

namespace ditest {

void CodeScenes::Add(std::string name, std::function<void(Scene&)> populate) {
    // A name added again keeps its first place in the order and only its callback is replaced.
    // This check must come before the next line, which moves the name away.
    if (!_scenes.count(name)) _order.push_back(name);
    _scenes[std::move(name)] = std::move(populate);
}

Status CodeScenes::Populate(std::string_view name, Scene& scene) {
    auto it = _scenes.find(name);
    if (it == _scenes.end()) return Error{"no scene " + std::string(name)};
    it->second(scene);
    return {};
}

GameObject* CodeTemplate::Instantiate(const InstantiateParams& params) const {
    // A parent decides the scene even when params.scene is also set; the active scene is the last
    // resort.
    Scene* scene = params.parent ? &params.parent->gameObject().scene()
                   : params.scene ? params.scene
                                  : &Engine::Current()->ActiveScene();
    GameObject* root = scene->CreateGameObject(_name, params.parent);
    root->SetActive(false);
    _fill(*root);
    if (params.position) root->transform().SetPosition(*params.position);
    if (params.beforeActivate) params.beforeActivate(*root);
    if (!params.leaveInactive) root->SetActive(true);
    return root;
}

void ScopeTest::SetUp() {
    // These counters are static, so without the reset they would carry over from the previous
    // test.
    Settings::made = Settings::disposed = 0;
    Registry::made = Registry::disposed = 0;
    Unused::made = 0;
    NeedyProbe::woke = 0;
    Listener::registryDisposedAtDestroy = false;
    engine = std::make_unique<Engine>();
    engine->SetSceneSource(&scenes);
    di::InstallScopeBuilder(*engine);
    scenes.Add("game", [](Scene& scene) {
        GameObject* root = scene.CreateGameObject("GameScope");
        root->AddComponent<TestGameScope>();
        scene.CreateGameObject("Services")->AddComponent<GameService>();
    });
    scenes.Add("empty", [](Scene&) {});
}

// Runs before any fixture member is destroyed, so the engine goes while the scenes and templates,
// including those of derived fixtures, still exist.
void ScopeTest::TearDown() { engine.reset(); }

void ScopeTest::AddLevel(const std::string& name, LevelOptions options) {
    // The callback runs when the level is loaded, so the options are copied; options.parent stays
    // a bare pointer and must live until then, as a string literal does.
    scenes.Add(name, [this, options](Scene& scene) {
        if (options.withChildScopeFirst) {
            auto* child = scene.CreateGameObject("Environment")->AddComponent<TestChildScope>();
            child->SetParentTypeName("TestSceneScope");
            GameObject* creature = scene.CreateGameObject("Creature", &child->gameObject().transform());
            creature->AddComponent<CreatureProbe>();
            child->AutoInjectGameObjects().push_back(creature);
        }
        auto* scope = scene.CreateGameObject("SceneScope")->AddComponent<TestSceneScope>();
        scope->SetParentTypeName(options.parent);
        if (options.withPlayerPrefab) scope->playerPrefab = TemplateRef<PlayerProbe>(&playerTemplate);
        if (options.withManager) scene.CreateGameObject("Manager")->AddComponent<ManagerProbe>();
        scene.CreateGameObject("Starter")->AddComponent<Starter>();
        for (const char* listener : {"Listener A", "Listener B"}) {
            GameObject* object = scene.CreateGameObject(listener);
            object->AddComponent<Listener>();
            scope->AutoInjectGameObjects().push_back(object);
        }
    });
}

void ScopeTest::LoadGame() { ASSERT_TRUE(engine->LoadPersistent("game").Ok()); }

}  // namespace ditest
