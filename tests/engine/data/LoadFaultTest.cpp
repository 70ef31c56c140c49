// Every kind of bad input must fail the whole load with a message naming the file, the JSON path and the
// fault, and leave no object of the scene behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/data/DataSceneSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace datatest;

namespace {

// One bad scene and what its error must say. The scene's name is also its file name and the suffix
// of the test's name, so it must be unique and hold only letters and digits to suit GoogleTest.
struct FaultCase {
    const char* scene;
    const char* path;  ///< JSON pointer the message must name ("" for the whole file)
    // A piece of the message, looked for anywhere in it, so a row can leave out wording it does
    // not care about.
    const char* fault;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside FaultCase.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.scene; }

const std::string kSceneDir = std::string(kFixtures) + "/scenes/";
const std::string kTemplateDir = std::string(kFixtures) + "/templates/";

class SceneLoadFault : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        RegisterTestComponents();
        auto opened = DataSceneSource::Open(kFixtures);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null `source`.
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        source = std::move(*opened);
    }
    std::unique_ptr<DataSceneSource> source;
};

TEST_P(SceneLoadFault, NamesFilePathAndFaultAndLeavesNothing) {
    const FaultCase& c = GetParam();
    Scene scene(c.scene, -1);
    // There is no matching end call: the load is expected to fail, and nothing should remain to be
    // woken.
    scene.BeginDeferredActivation();
    Status status = source->Populate(c.scene, scene);
    ASSERT_FALSE(status) << "a bad file loaded";
    const std::string& message = status.ErrorMessage();
    // For WrongType this gives the scene directory, then "WrongType.json:
    // /objects/2/components/0/_speed: ". With an empty path it stops after "WrongType.json:
    // "-style file name and colon, since the fault concerns the whole file.
    std::string prefix = kSceneDir + c.scene + ".json: " + (*c.path ? std::string(c.path) + ": " : "");
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the prefix.
    EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    EXPECT_TRUE(scene.Objects().empty()) << scene.Objects().size() << " objects left behind";
}

// Most paths start at /objects/2, so two objects are listed ahead of the bad one and could be left
// behind by a careless failure. The number rows fail at different stages: HugeNumber is refused by
// the parser, so it has a line and column but no path, while -1e+39 fits a double, parses, and is
// refused at the field because a float ends near 3.4e38.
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
        FaultCase{"DuplicateId", "/objects/2/id", "duplicate id 0"},
        // Numbers no double or float holds, and integers past an int, are faults of their own.
        FaultCase{"HugeNumber", "", "malformed JSON: a number too large at line 5, column 66"},
        FaultCase{"HugeTemplate", "/objects/2/template",
                  "templates/HugeFly.json: malformed JSON: a number too large at line 2, column 47"},
        FaultCase{"HugeFloat", "/objects/2/components/0/_speed", "-1e+39 is too large for a number"},
        FaultCase{"HugeInteger", "/objects/2/components/0/_count",
                  "expected an integer from -2147483648 to 2147483647, got 18446744073709551615"},
        FaultCase{"WideId", "/objects/2/id", "expected an integer from -2147483648 to 2147483647, got 1e+300"},
        FaultCase{"WideRef", "/objects/2/components/0/_target/ref", "expected an integer from -2147483648"},
        // A field's declared range.
        FaultCase{"NegativeRadius", "/objects/2/components/0/_radius", "-0.5 is out of range (the field takes 0 or more)"},
        FaultCase{"NegativeSize", "/objects/2/components/0/_size/1", "-2 is out of range (the field takes 0 or more)"},
        FaultCase{"UnknownGait", "/objects/2/components/0/_gait", "3 is out of range (the field takes from 0 to 2)"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.scene); });

// Children nested without end once overflowed the stack while building; a deep but honest tree still loads.
TEST(SceneNestingFault, ChildrenNestedWithoutEndAreRefusedAtTheirPath) {
    RegisterTestComponents();
    // Builds a scene holding Fine and a chain of `levels` objects, each the sole child of the one
    // before, with Leaf at the bottom. One level gives a Level whose children are just the Leaf.
    // Each "]}" closes one children list and its object, and the last one closes the objects list
    // and the document.
    auto nested = [](int levels) {
        std::string text = R"({"objects": [{"name": "Fine", "components": [{"type": "Counter"}]}, )";
        for (int i = 0; i < levels; ++i) text += R"({"name": "Level", "children": [)";
        text += R"({"name": "Leaf"})";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    };
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "spider-nesting-test";
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // Open reads it. The same goes for the two scene files.
    std::ofstream(root / "scenes.json") << R"({"persistent": null, "scenes": ["Deep", "Honest"]})";
    // Far past the limit of 100 levels named in the error, while Honest's 40 stays well below it.
    std::ofstream(root / "scenes" / "Deep.json") << nested(50000);
    std::ofstream(root / "scenes" / "Honest.json") << nested(40);
    auto opened = DataSceneSource::Open(root.string());
    ASSERT_TRUE(opened) << opened.ErrorMessage();

    Scene honest("Honest", -1);
    honest.BeginDeferredActivation();
    Status loaded = (*opened)->Populate("Honest", honest);
    EXPECT_TRUE(loaded) << loaded.ErrorMessage();
    // Fine, the 40 levels and the leaf: 42 objects.
    EXPECT_EQ(honest.Objects().size(), 1u + 40u + 1u);

    Scene deep("Deep", -1);
    deep.BeginDeferredActivation();
    Status refused = (*opened)->Populate("Deep", deep);
    ASSERT_FALSE(refused);
    // Fine is object 0, so the chain starts at /objects/1. Just the start of the path is checked,
    // and the printed message is cut to 300 characters because a path a hundred levels long runs
    // past a thousand.
    EXPECT_NE(refused.ErrorMessage().find("Deep.json: /objects/1/children/0/children/0/"), std::string::npos)
        << refused.ErrorMessage().substr(0, 300);
    EXPECT_NE(refused.ErrorMessage().find("objects nest more than 100 levels deep"), std::string::npos);
    EXPECT_TRUE(deep.Objects().empty());
    std::filesystem::remove_all(root);
}

// Both faults come from opening the source, before a scene is asked for. The messages are compared
// whole, so a change of wording breaks this test.
TEST(SceneListFault, MissingOrMalformedListNamesTheFile) {
    auto missing = DataSceneSource::Open(std::string(kFixtures) + "/none");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.ErrorMessage(), std::string(kFixtures) + "/none/scenes.json: missing file");

    auto malformed = DataSceneSource::Open(std::string(kFixtures) + "/badlist");
    ASSERT_FALSE(malformed);
    // Index 1 is the second entry of the list, a number where a scene name belongs.
    EXPECT_EQ(malformed.ErrorMessage(),
              std::string(kFixtures) + "/badlist/scenes.json: /scenes/1: expected a string, got 7");
}

TEST(SceneListFault, EngineKeepsNoHalfLoadedSceneAndReportsThePath) {
    RegisterTestComponents();
    auto opened = DataSceneSource::Open(kFixtures);
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    Engine engine;
    // The engine gets a plain pointer while `opened` keeps ownership. `opened` is declared first,
    // so it outlives the engine.
    engine.SetSceneSource(opened->get());
    ASSERT_TRUE(engine.LoadSceneNow("Good"));
    // Good is loaded first, so the failure meets an engine that already has a scene in play.
    Status failed = engine.LoadSceneNow("WrongType");
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.ErrorMessage().find("WrongType.json: /objects/2/components/0/_speed"), std::string::npos)
        << failed.ErrorMessage();
    // No object of the bad scene exists anywhere, and nothing of it woke.
    for (Scene* scene : engine.Scenes())
        for (auto& object : scene->Objects()) EXPECT_NE(object->name(), "Fine") << "in " << scene->name();
}

// A load asked for while the game runs that fails leaves no level to play: the game stops, marked failed,
// so the run ends with a non-zero exit.
TEST(SceneListFault, ALoadThatFailsWhileTheGameRunsStopsTheGame) {
    RegisterTestComponents();
    auto opened = DataSceneSource::Open(kFixtures);
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    for (const char* next : {"WrongType", "NoSuchScene"}) {
        SCOPED_TRACE(next);
        // A new engine for each name, so the failed state of the first round cannot satisfy the
        // checks of the second.
        Engine engine;
        engine.SetSceneSource(opened->get());
        ASSERT_TRUE(engine.LoadSceneNow("Good"));
        engine.Frame(1.0f / 60.0f);
        // Shows the engine was healthy after a frame of Good, so the failure below comes from the
        // load.
        EXPECT_FALSE(engine.Failed());
        LogCapture log;
        // Unlike LoadSceneNow, no status is read here. The outcome is looked for after the next
        // frame, in the engine's flags and the log.
        engine.LoadScene(next);
        engine.Frame(1.0f / 60.0f);
        EXPECT_TRUE(engine.Failed());
        EXPECT_TRUE(engine.QuitRequested());
        EXPECT_TRUE(log.Contains(next)) << log.Text();
    }
}

}  // namespace
