// Templates at run time: made asleep, injected, then woken; placed by the caller; faults reported by name.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace datatest;

namespace {

// Each test gets its own library, so a fault remembered in one cannot reach another. The library
// is declared before the scene and so outlives the instances made from its templates.
class Templates : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        auto loaded = library.Load("Fly");
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        fly = *loaded;
    }
    TemplateLibrary library{std::string(kFixtures) + "/templates"};
    const TemplateAsset* fly = nullptr;
    Scene scene{"Run", 0};
};

// The callback runs between wiring and waking: references already lead to the new objects, but
// Awake has not run. This is where a caller can inject into the instance.
TEST_F(Templates, BeforeActivateSeesTheWholeTreeWiredButAsleep) {
    // Without this flag, a callback that was not called would skip its checks and the test would
    // still pass.
    bool ran = false;
    InstantiateParams params = At(&scene, {3, 4, 0});
    params.beforeActivate = [&](GameObject& made) {
        ran = true;
        auto* mover = made.GetComponent<Mover>();
        EXPECT_FALSE(made.activeSelf());
        EXPECT_FALSE(mover->awoke);
        // Guards the dereference below. A failing ASSERT leaves only the lambda, not the whole
        // test.
        ASSERT_TRUE(mover->target);
        EXPECT_EQ(mover->target->name(), "Wing");
    };
    GameObject* root = Instantiate(*fly, params);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_TRUE(root->GetComponent<Mover>()->awoke);
    EXPECT_TRUE(root->GetComponent<Mover>()->targetSetAtAwake);
    EXPECT_TRUE(VectorsEqual(root->transform().position(), {3, 4, 0}));
    EXPECT_EQ(&root->scene(), &scene);
}

// Makes two instances under the same holder, one with only a parent given and one with a world
// pose as well.
TEST_F(Templates, UnderAParentTheTemplatePoseIsLocalUnlessAWorldPoseIsGiven) {
    GameObject* holder = scene.CreateGameObject("Holder");
    holder->transform().SetLocalPosition({10, 0, 0});
    // Under sets the parent but no scene; the parent alone is enough to place the instance.
    GameObject* local = Instantiate(*fly, Under(&holder->transform()));
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->transform().parent(), &holder->transform());
    EXPECT_TRUE(VectorsEqual(local->transform().position(), {10, 1, 0}));  // the template's (0, 1)

    InstantiateParams params = Under(&holder->transform());
    // These are world values: under a holder at (10, 0, 0), the world origin means a local
    // position of (-10, 0, 0).
    params.position = Vector3(0, 0, 0);
    params.rotation = RotationZ(45);
    GameObject* placed = Instantiate(*fly, params);
    EXPECT_TRUE(VectorsEqual(placed->transform().position(), {0, 0, 0}));
    EXPECT_NEAR(placed->transform().eulerZ(), 45.0f, 1e-4f);
}

// The caller can keep the instance asleep past Instantiate; SetActive(true) then runs the Awake
// that was held back.
TEST_F(Templates, LeaveInactiveDefersCreationHooksToActivation) {
    InstantiateParams params = InScene(&scene);
    params.leaveInactive = true;
    GameObject* root = Instantiate(*fly, params);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(root->GetComponent<Mover>()->awoke);
    root->SetActive(true);
    EXPECT_TRUE(root->GetComponent<Mover>()->awoke);
}

TEST_F(Templates, TypedReferenceReturnsTheRootComponent) {
    TemplateRef<Counter> ref(fly);
    // The result is the Counter on the new root, not the GameObject. Its 5 hits come from the
    // template's data, as the class default is 0.
    Counter* counter = Instantiate(ref, InScene(&scene));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->hits, 5);
    EXPECT_TRUE(fly->RootHasComponent("Counter"));
    // A name that matches no component on the root gives false, not an error.
    EXPECT_FALSE(fly->RootHasComponent("Transform2"));
}

TEST_F(Templates, LoadFaultsNameTheTemplateFileAndAreRemembered) {
    std::string dir = std::string(kFixtures) + "/templates/";
    struct Case {
        const char* name;
        std::string message;
    } cases[] = {
        {"Ghost", "missing template 'Ghost' (no file " + dir + "Ghost.json)"},
        {"BrokenFly", dir + "BrokenFly.json: /components/0/_speed: expected a number, got \"fast\""},
        {"../Fly", "bad template name '../Fly'"},
    };
    for (const Case& c : cases) {
        // The second attempt must give the same message as the first, so a remembered fault keeps
        // its full text.
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto loaded = library.Load(c.name);
            ASSERT_FALSE(loaded) << c.name;
            EXPECT_EQ(loaded.ErrorMessage(), c.message);
        }
    }
    auto nest = library.Load("Nest");
    ASSERT_FALSE(nest);
    EXPECT_NE(nest.ErrorMessage().find("templates nest too deep"), std::string::npos) << nest.ErrorMessage();

    // The capture starts after the loads above, so the message it sees comes from Find. Find
    // returns null and logs, where Load hands the message back.
    LogCapture log;
    EXPECT_EQ(library.Find("Ghost"), nullptr);
    EXPECT_TRUE(log.Contains("missing template 'Ghost'"));
}

// The template itself is valid; the fault lies in the empty parameters.
TEST_F(Templates, RunTimeFailureLogsTheTemplateAndMakesNothing) {
    // No scene given, no parent and no engine running: there is nowhere to put it.
    LogCapture log;
    EXPECT_EQ(Instantiate(*fly, {}), nullptr);
    EXPECT_TRUE(log.Contains("cannot instantiate template 'Fly'")) << log.Text();
}

}  // namespace
