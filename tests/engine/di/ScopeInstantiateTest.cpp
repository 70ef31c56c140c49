/*
 * Tests that objects made at run time through a scope's resolver have their fields set before they
 * wake. The fixture loads the game scene, then a level below it, and runs one frame so that the
 * level's scope is ready. The tests then pass a template or a live object to the level's resolver,
 * and the probes record at Awake whether injection had already happened. The last two tests use a
 * component whose injection must fail and check that it never wakes.
 */
#include "ScopeFixture.h"
#include "engine/core/Log.h"

namespace ditest {
namespace {

class InstantiateTest : public ScopeTest {
protected:
    void SetUp() override {
        ScopeTest::SetUp();
        // The game scene has to come first: the level's scope names TestGameScope as its parent.
        LoadGame();
        AddLevel("level");
        ASSERT_TRUE(engine->LoadSceneNow("level").Ok());
        Step();
    }
    // A creature with an inactive child that also wants injection.
    CodeTemplate creatureTemplate{"Bee", [](GameObject& root) {
                                      root.AddComponent<CreatureProbe>();
                                      GameObject* wing = root.scene().CreateGameObject("Wing", &root.transform());
                                      // The wing is switched off in its own right, so activating
                                      // the root later does not wake its probe.
                                      wing->SetActive(false);
                                      wing->AddComponent<CreatureProbe>();
                                  }};
    CodeTemplate needyTemplate{"Needy", [](GameObject& root) { root.AddComponent<NeedyProbe>(); }};
};

TEST_F(InstantiateTest, InjectsTheWholeTreeBeforeCreationHooks) {
    Resolver& resolver = SceneResolver();
    GameObject* bee = resolver.Instantiate(creatureTemplate);
    ASSERT_NE(bee, nullptr);
    auto* probe = bee->GetComponent<CreatureProbe>();
    EXPECT_TRUE(probe->HasAwoken());
    EXPECT_TRUE(probe->injectedAtAwake);
    // Resolving Resolver gives the scope that did the injecting, not its parent.
    EXPECT_EQ(probe->resolver, &resolver);
    EXPECT_EQ(&bee->scene(), &engine->ActiveScene()) << "made in the scope's scene";
    // The inactive wing is injected too, and waits for its own activation.
    auto* wing = bee->transform().GetChild(0)->gameObject().GetComponent<CreatureProbe>();
    EXPECT_NE(wing->registry, nullptr);
    EXPECT_FALSE(wing->HasAwoken());
}

TEST_F(InstantiateTest, HonoursTheCallersParameters) {
    Resolver& resolver = SceneResolver();
    bool fieldsSetInHook = false;
    TemplateRef<CreatureProbe> ref(&creatureTemplate);
    InstantiateParams params;
    params.position = Vector3(2, 3, 0);
    // With a reference capture the hook may only run inside the Instantiate call below, while
    // these locals exist.
    params.beforeActivate = [&](GameObject& root) {
        fieldsSetInHook = root.GetComponent<CreatureProbe>()->registry != nullptr;
    };
    params.leaveInactive = true;
    CreatureProbe* probe = resolver.Instantiate(ref, params);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(fieldsSetInHook) << "the caller's hook sees injected fields";
    EXPECT_FALSE(probe->HasAwoken());
    EXPECT_NE(probe->registry, nullptr);
    EXPECT_EQ(probe->transform().position().x, 2.0f);
    // Awake was held back by leaveInactive; it runs now and finds the registry already set.
    probe->gameObject().SetActive(true);
    EXPECT_TRUE(probe->injectedAtAwake);
    EXPECT_EQ(resolver.Instantiate(TemplateRef<CreatureProbe>()), nullptr) << "an unset template makes nothing";
}

TEST_F(InstantiateTest, CopiesOfLiveObjectsAreInjectedToo) {
    // Follows the same contract as a template: inactive first, then the hook, then activation. The
    // new probe starts with null fields, so the hook is its only chance to be injected before it
    // wakes.
    SetCloneFunction([](const GameObject& original, const InstantiateParams& params) {
        GameObject* copy = params.scene->CreateGameObject(original.name() + " (copy)", params.parent);
        copy->SetActive(false);
        copy->AddComponent<CreatureProbe>();
        if (params.beforeActivate) params.beforeActivate(*copy);
        if (!params.leaveInactive) copy->SetActive(original.activeSelf());
        return copy;
    });
    GameObject* original = engine->ActiveScene().CreateGameObject("Moth");
    CreatureProbe* copy = SceneResolver().Instantiate(*original->AddComponent<CreatureProbe>());
    // Cleared before the first assertion, because a failing ASSERT leaves the test and would keep
    // the function set for later tests.
    SetCloneFunction(nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->injectedAtAwake);
}

TEST_F(InstantiateTest, FailedInjectionThrowsAndTheObjectNeverWakes) {
    Resolver& resolver = SceneResolver();
    try {
        resolver.Instantiate(needyTemplate);
        // Reached only when nothing was thrown.
        FAIL() << "expected a ResolveError";
    } catch (const di::ResolveError& e) {
        // The message must name the missing type, the scope that was asked and the scene it
        // belongs to.
        EXPECT_THAT(e.what(), testing::HasSubstr("Unregistered"));
        EXPECT_THAT(e.what(), testing::HasSubstr("TestSceneScope"));
        EXPECT_THAT(e.what(), testing::HasSubstr("'level'"));
    }
    EXPECT_EQ(NeedyProbe::woke, 0);
    // The failed object is not removed at once; it takes one frame to disappear from the scene.
    Step();
    EXPECT_EQ(FindInLevel<NeedyProbe>(), nullptr) << "dropped at the end of the frame";
}

TEST_F(InstantiateTest, ARunTimeFailureFromAHookIsLoggedAndTheFrameGoesOn) {
    struct Spawner : Component {
        void Start() override { resolver->Instantiate(*needy); }
        Resolver* resolver = nullptr;
        const TemplateAsset* needy = nullptr;
    };
    auto* spawner = engine->ActiveScene().CreateGameObject("Spawner")->AddComponent<Spawner>();
    // Start has not run yet when AddComponent returns, which leaves time to set both pointers
    // before the next frame.
    spawner->resolver = &SceneResolver();
    spawner->needy = &needyTemplate;
    LogCapture log;
    // The ResolveError must be caught inside the frame; if it escaped from Step, the test would
    // fail here.
    Step();
    EXPECT_TRUE(log.Contains("cannot resolve")) << log.Text();
    EXPECT_TRUE(log.Contains("Start"));
    Step();
    EXPECT_EQ(NeedyProbe::woke, 0);
}

}  // namespace
}  // namespace ditest
