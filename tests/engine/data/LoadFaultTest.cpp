// Every kind of bad input must fail the whole load with a message naming the file, the JSON path and the
// fault, and leave no object of the scene behind.
#include <gtest/gtest.h>

#include <string>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/data/DataSceneSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace datatest;

namespace {

// One row of the fault table. The scene string serves as fixture file name, scene name and test
// name suffix, so it must be unique and hold only characters GoogleTest accepts in a test name.
struct FaultCase {
    const char* scene;
    const char* path;  ///< JSON pointer the message must name ("" for the whole file)
    // Matched as a substring, so a row may stop early: "unknown field '_sped' (Mover declares"
    // leaves out the list that follows.
    const char* fault;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in FaultCase's namespace.
// Failures then show the scene name instead of the struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.scene; }

// Compared character by character with the start of the loader's message, so it must be spelled
// just as the loader joins its paths.
const std::string kSceneDir = std::string(kFixtures) + "/scenes/";
const std::string kTemplateDir = std::string(kFixtures) + "/templates/";

// Opens the fixture directory anew for each row, so no row depends on what an earlier one loaded.
class SceneLoadFault : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        RegisterTestComponents();
        auto opened = DataSceneSource::Open(kFixtures);
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        source = std::move(*opened);
    }
    std::unique_ptr<DataSceneSource> source;
};

// Runs once per table row and checks three things: the message starts with file and path, it
// contains the fault, and the scene ends up empty.
TEST_P(SceneLoadFault, NamesFilePathAndFaultAndLeavesNothing) {
    const FaultCase& c = GetParam();
    Scene scene(c.scene, -1);
    // Deferral is begun but not ended here, since the load is expected to fail before there is
    // anything to activate.
    scene.BeginDeferredActivation();
    Status status = source->Populate(c.scene, scene);
    ASSERT_FALSE(status) << "a bad file loaded";
    const std::string& message = status.ErrorMessage();
    // For WrongType this gives the scene directory, then "WrongType.json:
    // /objects/2/components/0/_speed: ". With an empty path the prefix stops after ".json: ".
    std::string prefix = kSceneDir + c.scene + ".json: " + (*c.path ? std::string(c.path) + ": " : "");
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // test.
    EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    // Rows with a path put their fault in /objects/2, the third entry, so whatever was made for
    // the entries before it has to be removed again.
    EXPECT_TRUE(scene.Objects().empty()) << scene.Objects().size() << " objects left behind";
}

// The last argument names each test after its scene, so a failing row can be picked out by name
// with a filter.
INSTANTIATE_TEST_SUITE_P(
    Data, SceneLoadFault,
    testing::Values(
        FaultCase{"Nowhere", "", "missing file"},
        FaultCase{"BadJson", "", "malformed JSON: parse error at line 4, column 24"},
        FaultCase{"UnknownType", "/objects/2/components/0/type", "unknown component type \"Nope\""},
        FaultCase{"UnknownField", "/objects/2/components/0/_sped", "unknown field '_sped' (Mover declares"},
        FaultCase{"WrongType", "/objects/2/components/0/_speed", "expected a number, got \"fast\""},
        FaultCase{"WrongVector", "/objects/2/components/0/_direction", "expected [x, y], got an array of 1"},
        FaultCase{"BadNested", "/objects/2/components/0/_stages/1/min", "expected a number, got \"low\""},
        FaultCase{"MissingRef", "/objects/2/components/0/_target", "reference to missing id 99"},
        FaultCase{"WrongRefType", "/objects/2/components/0/_counter", "object 'Empty' has no Counter component"},
        FaultCase{"MissingTemplate", "/objects/2/template", "missing template 'Ghost'"},
        FaultCase{"MissingTemplateField", "/objects/2/components/0/_spawn", "missing template 'Ghost'"},
        FaultCase{"WrongTemplateType", "/objects/2/components/0/_counterTemplate",
                  "template 'Bare' has no Counter component"},
        // A broken template names its own file and path inside the scene's message.
        FaultCase{"BrokenTemplate", "/objects/2/template",
                  "templates/BrokenFly.json: /components/0/_speed: expected a number, got \"fast\""},
        FaultCase{"NestedTemplate", "/objects/2/template", "templates nest too deep"},
        FaultCase{"BadMethod", "/objects/2/components/0/_onHit/0/method", "'Fine' has no bindable method 'Explode'"},
        FaultCase{"BadOverride", "/objects/2/overrides/Counter/_hitz", "unknown field '_hitz'"},
        FaultCase{"DuplicateId", "/objects/2/id", "duplicate id 0"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.scene); });

// Here Open itself fails, before any scene is asked for. The whole message is compared, not just a
// prefix.
TEST(SceneListFault, MissingOrMalformedListNamesTheFile) {
    auto missing = DataSceneSource::Open(std::string(kFixtures) + "/none");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.ErrorMessage(), std::string(kFixtures) + "/none/scenes.json: missing file");

    auto malformed = DataSceneSource::Open(std::string(kFixtures) + "/badlist");
    ASSERT_FALSE(malformed);
    // JSON pointer indices count from zero, so /scenes/1 is the second entry of the list, the one
    // holding the number 7.
    EXPECT_EQ(malformed.ErrorMessage(),
              std::string(kFixtures) + "/badlist/scenes.json: /scenes/1: expected a string, got 7");
}

// The same guarantee one level up: a load through Engine must hand on the loader's message and
// keep none of the bad scene's objects.
TEST(SceneListFault, EngineKeepsNoHalfLoadedSceneAndReportsThePath) {
    RegisterTestComponents();
    auto opened = DataSceneSource::Open(kFixtures);
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    Engine engine;
    // The engine gets a plain pointer. The opened source is declared before the engine, so it is
    // destroyed after it and stays valid throughout.
    engine.SetSceneSource(opened->get());
    // A good scene is loaded first, so the failing load meets an engine that already holds one.
    ASSERT_TRUE(engine.LoadSceneNow("Good"));
    Status failed = engine.LoadSceneNow("WrongType");
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.ErrorMessage().find("WrongType.json: /objects/2/components/0/_speed"), std::string::npos)
        << failed.ErrorMessage();
    // No object of the bad scene exists anywhere, and nothing of it woke.
    for (Scene* scene : engine.Scenes())
        for (auto& object : scene->Objects()) EXPECT_NE(object->name(), "Fine") << "in " << scene->name();
}

}  // namespace
