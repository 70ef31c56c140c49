// The game and scene scopes built from scene data: what each scene gets, what survives a load, and the
// builds that must fail.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DataSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/DataSceneSource.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/ScopeBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Controllers/Actions.h"
#include "game/GameComponents.h"
#include "game/Environment/EnvironmentLifetimeScope.h"
#include "game/GameLifetimeScope.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/LobbyLifetimeScope.h"
#include "game/Managers/PlayerStats.h"

namespace Agents {
// Forward declarations are enough here: the tests name these types only as registry arguments and
// never touch a creature, trap or post.
class AgentBase;
}
namespace DefaultNamespace {
class Trap;
}
namespace DefaultNamespace::Controllers {
class TargetComponent;
}

namespace {

using Managers::GenericRegistry;
using Managers::PlayerStats;
using Creatures = GenericRegistry<Agents::AgentBase>;
using Traps = GenericRegistry<DefaultNamespace::Trap>;
using Posts = GenericRegistry<DefaultNamespace::Controllers::TargetComponent>;

/// Stands in for the scene objects a scope injects (the counter, the rope, the HUD): it notes what it got
/// and what it saw when it woke.
class ScopeProbe : public engine::Component {
    ENGINE_COMPONENT(ScopeProbe)
public:
    // Keeps the address of each resolved object, so tests can tell by pointer whether two probes,
    // or a probe and a container, were given the very same instance.
    void Inject(engine::di::Resolver& resolver) override {
        stats = &resolver.Resolve<PlayerStats>();
        creatures = &resolver.Resolve<Creatures>();
        traps = &resolver.Resolve<Traps>();
        posts = &resolver.Resolve<Posts>();
        levelManager = &resolver.Resolve<Managers::LevelManager>();
        actions = &resolver.Resolve<Actions>();
    }
    // stats is null until Inject has run, so finding it set here proves that injection came before
    // waking. Health is copied now because later damage would hide what the scene saw as it woke.
    void Awake() override {
        injectedBeforeAwake = stats != nullptr;
        if (stats) healthAtAwake = stats->Health();
    }

    // Borrowed pointers: the spider dies with its scene, so a test must not follow stats after the
    // next load.
    PlayerStats* stats = nullptr;
    Creatures* creatures = nullptr;
    Traps* traps = nullptr;
    Posts* posts = nullptr;
    Managers::LevelManager* levelManager = nullptr;
    Actions* actions = nullptr;
    bool injectedBeforeAwake = false;
    // Stays at -1 if Awake runs without stats, which cannot be mistaken for the full 3 or a dead
    // spider's 0.
    float healthAtAwake = -1;
};

class ScopeTest : public testing_support::DataSceneFixture {
protected:
    // Component types are registered before any scene is loaded, since scene data can only name
    // types the registry knows. ScopeProbe is registered separately because it exists only in this
    // test. One test calls this again after TearDown, so it must be able to run more than once.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameComponents();
        engine::ComponentRegistry::Instance().Register<ScopeProbe>();
        OpenSource("tests/game/fixtures");
    }

    // Comes before Load in each test: the scene scopes take the scene loader and the input map
    // from the game scope this creates.
    void StartGame(const char* persistent = "Game") { LoadPersistent(persistent); }

    // Gives a snapshot of one scene. After a load it has to be asked again, as the old pointers
    // belong to objects that are gone.
    template <typename T>
    std::vector<T*> All(engine::Scene& scene) {
        std::vector<T*> found;
        scene.FindObjectsOfType(found, true);
        return found;
    }
    std::vector<ScopeProbe*> Probes() { return All<ScopeProbe>(Scene()); }
    template <typename T>
    T* Persistent() {
        return Engine().PersistentScene().FindObjectOfType<T>(true);
    }
};

// Follows one spider through the lobby: the probes show it was ready before they woke, the scene
// search shows there is just one, and its values are compared with the template's.
TEST_F(ScopeTest, LobbyScopeMakesTheSpiderFromItsTemplateBeforeTheSceneWakes) {
    StartGame();
    Load("Lobby");

    auto probes = Probes();
    // Stops the test here if the count is off, because both probes are indexed below.
    ASSERT_EQ(probes.size(), 2u);
    for (ScopeProbe* probe : probes) {
        ASSERT_TRUE(probe->injectedBeforeAwake);
        EXPECT_EQ(probe->healthAtAwake, 3.0f) << "the spider is awake, at full health, when the scene wakes";
    }

    // One spider, in the lobby, with the template's values.
    auto spiders = All<PlayerStats>(Scene());
    ASSERT_EQ(spiders.size(), 1u);
    PlayerStats& spider = *spiders[0];
    EXPECT_EQ(probes[0]->stats, &spider);
    EXPECT_EQ(spider.gameObject().tag(), "Player");
    EXPECT_EQ(spider.Health(), spider.MaxHealth());
    EXPECT_EQ(spider.MaxRope(), 12.0f);
    EXPECT_EQ(spider.Rope(), 12.0f);
    EXPECT_EQ(spider.Damage(), 2.0f);
    EXPECT_EQ(spider.AbilityType(), AbilityType::ThickRope);
    // The spider must not land in the persistent scene, where it would outlive the lobby.
    EXPECT_EQ(All<PlayerStats>(Engine().PersistentScene()).size(), 0u);

    // The two objects share the scene's three registries, which start empty.
    EXPECT_EQ(probes[0]->creatures, probes[1]->creatures);
    EXPECT_EQ(probes[0]->traps, probes[1]->traps);
    EXPECT_EQ(probes[0]->posts, probes[1]->posts);
    EXPECT_TRUE(probes[0]->creatures->All().empty());
    // The registries are different types, so their addresses can only be compared as void
    // pointers.
    EXPECT_NE(static_cast<void*>(probes[0]->creatures), static_cast<void*>(probes[0]->traps));

    // The scene loader comes from the game scope above.
    EXPECT_EQ(probes[0]->levelManager, Persistent<Managers::LevelManager>());
    ASSERT_NE(probes[0]->actions, nullptr);
    EXPECT_EQ(probes[0]->actions, probes[1]->actions);
}

TEST_F(ScopeTest, GameManagerHidesTheCursorAndAsksForSixtyFramesOnStart) {
    StartGame();
    Load("Lobby");
    // Still visible after the load, which shows that the change comes with the first frame and not
    // with the build.
    ASSERT_TRUE(Engine().cursorVisible);
    Step();
    EXPECT_FALSE(Engine().cursorVisible);
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
}

TEST_F(ScopeTest, ASceneLoadDropsTheSceneScopeAndKeepsTheGameScope) {
    StartGame();
    Load("Lobby");
    auto* gameManager = Persistent<Managers::GameManager>();
    auto* levelManager = Persistent<Managers::LevelManager>();
    auto* gameScope = Persistent<DefaultNamespace::GameLifetimeScope>();
    ASSERT_TRUE(gameManager && levelManager && gameScope);

    ScopeProbe* before = Probes()[0];
    // Copied out now, because the probe itself goes with the lobby and cannot be read after the
    // load.
    Actions* actions = before->actions;
    // Hurts the old spider first, so that reading 3 after the load can only mean a new one.
    before->stats->ApplyDamage(2);
    // A Ref turns false once its object is destroyed, so it can be tested after the load, where a
    // raw pointer would dangle.
    engine::Ref<PlayerStats> oldSpider(before->stats);
    engine::Ref<Managers::LobbyLifetimeScope> oldScope(Scene().FindObjectOfType<Managers::LobbyLifetimeScope>(true));
    ASSERT_TRUE(oldScope);

    // Loads happen at the end of the frame that asks for them.
    levelManager->Load("Level");
    EXPECT_EQ(Scene().name(), "Lobby");
    Step();
    ASSERT_EQ(Scene().name(), "Level");

    EXPECT_FALSE(oldScope) << "the lobby's scope went with its scene";
    EXPECT_FALSE(oldSpider);
    ScopeProbe* after = Probes().at(0);
    EXPECT_EQ(after->stats->Health(), 3.0f) << "a new spider, with the template's values";
    EXPECT_TRUE(after->creatures->All().empty());
    EXPECT_EQ(after->levelManager, levelManager);
    EXPECT_EQ(after->actions, actions) << "one input map for the whole run";
    EXPECT_EQ(Persistent<Managers::GameManager>(), gameManager);
    EXPECT_EQ(Persistent<DefaultNamespace::GameLifetimeScope>(), gameScope);
    EXPECT_TRUE(gameScope->IsBuilt());
}

TEST_F(ScopeTest, ReloadingByTheSceneGivesAFreshSpider) {
    StartGame();
    Load("Level");
    PlayerStats* spider = Probes()[0]->stats;
    // 5 damage against 3 health stops at 0 instead of going to -2.
    spider->ApplyDamage(5);
    ASSERT_EQ(spider->Health(), 0.0f);

    // This overload takes the scene itself, not its name. The name is the same before and after,
    // so the health going from 0 back to 3 is what proves the reload.
    Persistent<Managers::LevelManager>()->Load(Scene());
    Step();
    ASSERT_EQ(Scene().name(), "Level");
    EXPECT_EQ(Probes().at(0)->stats->Health(), 3.0f);
}

TEST_F(ScopeTest, EnvironmentScopeBuildsBelowTheLevelScope) {
    StartGame();
    Load("Level");
    auto* environment = Scene().FindObjectOfType<DefaultNamespace::Environment::EnvironmentLifetimeScope>(true);
    ASSERT_NE(environment, nullptr);
    ASSERT_TRUE(environment->IsBuilt());
    // What the creatures it makes will ask for comes from the chain above it.
    auto& resolver = *environment->Container();
    EXPECT_EQ(&resolver.Resolve<PlayerStats>(), Probes()[0]->stats);
    EXPECT_EQ(&resolver.Resolve<Creatures>(), Probes()[0]->creatures);
    EXPECT_EQ(&resolver.Resolve<Managers::LevelManager>(), Persistent<Managers::LevelManager>());
}

TEST_F(ScopeTest, AnUnknownSceneNameEndsInTheErrorLogAndKeepsTheScene) {
    StartGame();
    Load("Lobby");
    // Opened before the request, so it catches the error whether it is logged at once or when the
    // load runs at the frame's end.
    engine::LogCapture log;
    Persistent<Managers::LevelManager>()->Load("Nowhere");
    Step();
    EXPECT_EQ(Scene().name(), "Lobby");
    EXPECT_TRUE(log.Contains("Nowhere")) << log.Text();
}

struct FailingBuild {
    const char* persistent;
    const char* scene;  // null: the persistent scene's own build fails
    // Each part must appear somewhere in the error message; their order is not checked.
    std::vector<const char*> messageParts;
};

TEST_F(ScopeTest, BuildsThatCannotBeSatisfiedFailTheLoadNamingTheFault) {
    const FailingBuild cases[] = {
        {"GameWithoutLevelManager", nullptr, {"GameLifetimeScope", "LevelManager"}},
        {"Game", "NoSpider", {"LobbyLifetimeScope", "NoSpider", "PlayerStats", "not set"}},
        // Without a game scope above, nothing registers the scene loader.
        {"Game", "Orphan", {"LobbyLifetimeScope", "Orphan", "LevelManager"}},
    };
    for (const FailingBuild& c : cases) {
        SCOPED_TRACE(c.scene ? c.scene : c.persistent);
        // The test framework has already run SetUp once, so each case first closes the running
        // engine and starts a fresh one. The last case is closed by the framework's own TearDown.
        TearDown();
        SetUp();
        engine::LogCapture log;
        engine::Status status = Engine().LoadPersistent(c.persistent);
        if (c.scene) {
            // The game has to start properly here, or a failure there would pass for the scene's.
            ASSERT_TRUE(status) << status.ErrorMessage();
            status = Engine().LoadSceneNow(c.scene);
        }
        // With no scene named, this is still the status of the persistent load.
        ASSERT_FALSE(status);
        for (const char* part : c.messageParts) EXPECT_NE(status.ErrorMessage().find(part), std::string::npos)
            << "'" << part << "' missing from: " << status.ErrorMessage();
    }
}

}  // namespace
