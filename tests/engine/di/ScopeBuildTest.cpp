/*
 * Loads scenes through a running engine and checks how dependency scopes are built, used and torn
 * down with them. LoadGame sets up the game scope in the persistent scene and AddLevel describes a
 * level whose scope becomes its child, so a request the level cannot meet goes up the chain. Both
 * come before LoadSceneNow, which builds the scope, injects the level's objects and wakes them.
 * Probe components record what they saw at Awake or Initialize, since everything is awake once the
 * load returns. Exact counts such as Registry::made rely on the static counters starting at zero
 * in each test.
 */
#include <vector>

#include "ScopeFixture.h"
#include "engine/core/Log.h"

namespace ditest {
namespace {

// Compares addresses across all consumers: the same pointer in both listeners and the manager
// means one shared instance, and the counters confirm that no spare was made and dropped.
TEST_F(ScopeTest, BuildShareOneInstanceOfEachRegistrationPerScope) {
    LoadGame();
    AddLevel("level");
    ASSERT_TRUE(engine->LoadSceneNow("level").Ok());

    std::vector<Listener*> listeners;
    engine->ActiveScene().FindObjectsOfType(listeners, true);
    ASSERT_EQ(listeners.size(), 2u);
    auto* manager = FindInLevel<ManagerProbe>();
    auto* gameService = Find<GameService>(engine->PersistentScene());

    // Both listed objects and the manager share the scene's registry; the game scope's settings come from above.
    EXPECT_EQ(listeners[0]->registry, listeners[1]->registry);
    EXPECT_EQ(listeners[0]->registry, manager->registry);
    EXPECT_EQ(listeners[0]->settings, listeners[1]->settings);
    EXPECT_EQ(listeners[0]->service, gameService);
    EXPECT_EQ(Registry::made, 1);
    EXPECT_EQ(Settings::made, 1);
    EXPECT_EQ(Unused::made, 0) << "a plain object nobody asks for is never made";
    // The container injects itself: the nearest scope's.
    EXPECT_EQ(listeners[0]->resolver, &SceneResolver());
    // One spider, made for the manager's injection.
    std::vector<PlayerProbe*> players;
    engine->ActiveScene().FindObjectsOfType(players, true);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(manager->player, players[0]);
    // Asking the container after the build returns the player it already made, not a second one.
    EXPECT_EQ(&SceneResolver().Resolve<PlayerProbe>(), players[0]);
    // Listed objects wake after the build, injected.
    EXPECT_TRUE(listeners[0]->injectedAtAwake);
    EXPECT_TRUE(listeners[1]->injectedAtAwake);
    // Two listeners, two items: both joined the one registry that the manager holds.
    EXPECT_EQ(manager->registry->items.size(), 2u);
}

// The order under test is player from template, then entry point, then placed objects. Starter
// notes what was awake when it ran, because the difference is gone by the time the load returns.
TEST_F(ScopeTest, PlayerFromTemplateWakesDuringTheBuildBeforeEntryPointsAndSceneObjects) {
    LoadGame();
    AddLevel("level");
    ASSERT_TRUE(engine->LoadSceneNow("level").Ok());
    auto* starter = FindInLevel<Starter>();
    // When the entry point ran, the spider was awake with its settings, the placed manager was not.
    EXPECT_TRUE(starter->playerAwakeAtInitialize);
    EXPECT_FALSE(starter->managerAwakeAtInitialize);
    EXPECT_TRUE(FindInLevel<ManagerProbe>()->HasAwoken());
    // The instance belongs to the level's scene, not to the persistent one, and so goes away with
    // the level.
    EXPECT_EQ(FindInLevel<PlayerProbe>()->gameObject().scene().name(), "level");
}

TEST_F(ScopeTest, TemplateRegistrationInjectsOnlyItsComponentUnlessTheTemplateCarriesAnInjector) {
    LoadGame();
    AddLevel("level");
    // The spider's other parts want the scene's registry too.
    playerTemplate = CodeTemplate("Spider", [](GameObject& root) {
        // The level reads playerTemplate when it loads, not when it is added. That is why setting
        // it after AddLevel works, and why the second load picks up the new template.
        root.AddComponent<PlayerProbe>();
        root.AddComponent<CreatureProbe>();
    });
    ASSERT_TRUE(engine->LoadSceneNow("level").Ok());
    EXPECT_NE(FindInLevel<PlayerProbe>()->settings, nullptr);
    EXPECT_EQ(FindInLevel<CreatureProbe>()->registry, nullptr) << "only the registered component is injected";

    playerTemplate = CodeTemplate("Spider", [](GameObject& root) {
        // Must be added first: components on the root wake in the order they were added, and the
        // injector has to run before the others' Awake.
        root.AddComponent<di::GameObjectInjector>();
        root.AddComponent<PlayerProbe>();
        root.AddComponent<CreatureProbe>();
    });
    ASSERT_TRUE(engine->LoadSceneNow("level").Ok());
    auto* part = FindInLevel<CreatureProbe>();
    EXPECT_TRUE(part->injectedAtAwake) << "the injector, first on the root, injects the rest before they wake";
    EXPECT_EQ(part->resolver, &SceneResolver());
    EXPECT_EQ(part->registry, FindInLevel<ManagerProbe>()->registry);
}

// Starter is registered only to be run, so the container injects and initializes it but does not
// hand it out.
TEST_F(ScopeTest, EntryPointRunsOnceAndCannotBeResolvedByItsType) {
    LoadGame();
    AddLevel("level");
    ASSERT_TRUE(engine->LoadSceneNow("level").Ok());
    // Further frames must not run Initialize again.
    Step(3);
    auto* starter = FindInLevel<Starter>();
    EXPECT_EQ(starter->initializeCount, 1);
    ASSERT_NE(starter->player, nullptr) << "an entry point is injected";

    Resolver& resolver = SceneResolver();
    // The two calls differ in how they refuse: TryResolve returns null, while Resolve throws an
    // error that names the type and the reason.
    EXPECT_EQ(resolver.TryResolve<Starter>(), nullptr);
    try {
        resolver.Resolve<Starter>();
        FAIL() << "an entry point must not resolve";
    } catch (const di::ResolveError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("Starter"));
        EXPECT_THAT(e.what(), testing::HasSubstr("only as an entry point"));
    }
}

// The child scope comes before its parent in the scene, so building in placement order would leave
// it without a parent container. The build has to order scopes by parentage.
TEST_F(ScopeTest, ChildScopeBuiltAfterItsParentEvenWhenPlacedFirst) {
    LoadGame();
    AddLevel("level", {.withChildScopeFirst = true});
    Status loaded = engine->LoadSceneNow("level");
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();

    auto* child = FindInLevel<TestChildScope>();
    auto* sceneScope = FindInLevel<TestSceneScope>();
    ASSERT_TRUE(child->IsBuilt());
    // The whole chain is checked: child to scene scope, and scene scope to game scope.
    EXPECT_EQ(child->Container()->Parent(), sceneScope->Container());
    EXPECT_EQ(sceneScope->Container()->Parent(), Find<TestGameScope>(engine->PersistentScene())->Container());
    // The creature below the child scope gets the scene's registry through the chain, and the child's container.
    auto* creature = FindInLevel<CreatureProbe>();
    EXPECT_EQ(creature->registry, FindInLevel<ManagerProbe>()->registry);
    // The registry comes from further up, but the injected resolver is the nearest one, so the
    // creature's own requests start at the child scope.
    EXPECT_EQ(creature->resolver, child->Container());
    // The child scope uses its parent's registry and does not make a second.
    EXPECT_EQ(Registry::made, 1);
}

// Destroy hooks may still use injected plain objects, so a scope must dispose them only after the
// last hook has run.
TEST_F(ScopeTest, PlainObjectsAreDisposedWithTheirScopeAfterEveryDestroyHook) {
    LoadGame();
    AddLevel("level");
    ASSERT_TRUE(engine->LoadSceneNow("level").Ok());
    Step();
    ASSERT_TRUE(engine->LoadSceneNow("empty").Ok());
    // The listeners left the registry in their destroy hooks, which ran before the scope disposed it.
    EXPECT_FALSE(Listener::registryDisposedAtDestroy);
    EXPECT_EQ(Registry::disposed, 1);
    EXPECT_EQ(Settings::disposed, 0) << "the game scope outlives scene loads";
    // Destroying the engine ends the persistent scene and its game scope, which takes
    // Settings::disposed from 0 to 1. The engine must not be used after this line.
    engine.reset();
    EXPECT_EQ(Settings::disposed, 1);
}

TEST_F(ScopeTest, ReloadGivesFreshSceneInstancesAndKeepsTheGameScopes) {
    LoadGame();
    AddLevel("level");
    ASSERT_TRUE(engine->LoadSceneNow("level").Ok());
    // Serial and instance id are copied as numbers because the objects are gone after the reload:
    // their pointers would dangle, and a new object could reuse the same address. The settings
    // outlive the reload, so a pointer will do for them.
    int firstRegistry = FindInLevel<ManagerProbe>()->registry->serial;
    int firstPlayer = FindInLevel<PlayerProbe>()->GetInstanceID();
    Settings* settings = FindInLevel<Listener>()->settings;

    ASSERT_TRUE(engine->LoadSceneNow("level").Ok());
    auto* manager = FindInLevel<ManagerProbe>();
    EXPECT_NE(manager->registry->serial, firstRegistry);
    EXPECT_TRUE(manager->registry->items.size() == 2u) << "the new registry holds only this scene's listeners";
    EXPECT_NE(manager->player->GetInstanceID(), firstPlayer);
    EXPECT_EQ(FindInLevel<Listener>()->settings, settings);
    EXPECT_EQ(Settings::made, 1);
}

// Each string in mentions must occur somewhere in the message, in no set order. The name only
// labels the trace of a failing case.
struct BuildErrorCase {
    const char* name;
    LevelOptions options;
    std::vector<const char*> mentions;
};

// Each row breaks one part of an otherwise working level, and the error must let a reader find the
// scope, the scene and the cause.
TEST_F(ScopeTest, BuildErrorsNameTheScopeTheSceneAndTheType) {
    const std::vector<BuildErrorCase> cases = {
        {"missing scene component", {.parent = "TestGameScope", .withManager = false, .withPlayerPrefab = true, .withChildScopeFirst = false}, {"TestSceneScope", "'cave'", "no ManagerProbe in scene"}},
        {"unset template", {.parent = "TestGameScope", .withManager = true, .withPlayerPrefab = false, .withChildScopeFirst = false}, {"TestSceneScope", "'cave'", "PlayerProbe", "not set"}},
        // Without the game scope nobody registers the settings that the spider asks for.
        {"request no ancestor satisfies", {.parent = "", .withManager = true, .withPlayerPrefab = true, .withChildScopeFirst = false}, {"TestSceneScope", "'cave'", "cannot resolve", "Settings"}},
        {"named parent missing", {.parent = "NoSuchScope", .withManager = true, .withPlayerPrefab = true, .withChildScopeFirst = false}, {"TestSceneScope", "'cave'", "NoSuchScope"}},
    };
    LoadGame();
    for (const BuildErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Adds the same scene name again for each row, so the latest description is the one that
        // gets loaded.
        AddLevel("cave", c.options);
        Status loaded = engine->LoadSceneNow("cave");
        ASSERT_FALSE(loaded.Ok());
        for (const char* mention : c.mentions) EXPECT_THAT(loaded.ErrorMessage(), testing::HasSubstr(mention));
        // The one scene left is the persistent one.
        EXPECT_EQ(engine->Scenes().size(), 1u) << "a failed build leaves no half-loaded scene";
    }
    // The game scope is untouched by its children's failures.
    AddLevel("cave");
    // A level with default options now loads under the same game scope, so the failed builds left
    // nothing behind that blocks a later one.
    EXPECT_TRUE(engine->LoadSceneNow("cave").Ok());
}

// Runs without LoadGame, so both registrations belong to a single scope and no parent is involved.
TEST_F(ScopeTest, RegisteringATypeTwiceIsABuildError) {
    struct TwiceScope : LifetimeScope {
        void Configure(ContainerBuilder& builder) override {
            builder.Register<Registry>();
            builder.Register<Registry>();
        }
    };
    scenes.Add("twice", [](Scene& scene) { scene.CreateGameObject("Scope")->AddComponent<TwiceScope>(); });
    // The duplicate surfaces as a failed Status from the load, with the scene's name in the
    // message, and not as an exception to the caller.
    Status loaded = engine->LoadSceneNow("twice");
    ASSERT_FALSE(loaded.Ok());
    EXPECT_THAT(loaded.ErrorMessage(), testing::HasSubstr("registered twice"));
    EXPECT_THAT(loaded.ErrorMessage(), testing::HasSubstr("'twice'"));
}

}  // namespace
}  // namespace ditest
