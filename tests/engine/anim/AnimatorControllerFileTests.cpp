// Faults in controller files: each names the file, the JSON path and the fault, and leaves no controller.
#include "AnimTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Plain pointers to string literals, so a row can be copied as a test parameter with nothing to
// own. Only `json` may be null; the test reads the other three without a check.
struct BadFile {
    const char* label;
    const char* json;  ///< null: no file at all
    // Compared as a whole path, not as a fragment.
    const char* path;  ///< expected JSON path in the message ("" when none)
    // A fragment of the message is enough; it is searched for as a substring.
    const char* fault;
};

// Each row holds one fault. Positions are exact: in the 1e400 row the number starts at column 48,
// so a change to the text before it moves the expected column. 1e39 fits a double but not a float
// (largest about 3.4e38), so that row gets as far as a JSON path while 1e400 does not.
const BadFile kBadFiles[] = {
    {"missing", nullptr, "", "missing file"},
    {"malformed", "{\"layers\": [", "", "malformed JSON"},
    {"number beyond a double", R"({"layers": [{"states": [{"name": "A", "speed": 1e400}]}]})", "",
     "a number too large at line 1, column 48"},
    {"number beyond a float", R"({"layers": [{"states": [{"name": "A", "speed": 1e39}]}]})", "/layers/0/states/0/speed",
     "1e+39 is too large for a number"},
    {"unknown key", R"({"layer": []})", "/layer", "unknown key 'layer'"},
    {"no layers", R"({"layers": []})", "/layers", "at least one layer"},
    {"bad clip name", R"({"layers": [{"states": [{"name": "A", "clip": "Wlak"}]}]})", "/layers/0/states/0/clip",
     "no clip named 'Wlak'"},
    {"bad parameter type", R"({"parameters": [{"name": "X", "type": "int"}], "layers": [{"states": [{"name": "A"}]}]})",
     "/parameters/0/type", "unknown parameter type 'int'"},
    {"unknown condition parameter",
     R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Walking", "is": true}]}]}]})",
     "/layers/0/transitions/0/conditions/0/parameter", "no parameter named 'Walking'"},
    {"float without comparison",
     R"({"parameters": [{"name": "S", "type": "float"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "S", "is": true}]}]}]})",
     "/layers/0/transitions/0/conditions/0", "needs \"greater\" or \"less\""},
    {"transition that always fires", R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]}]})",
     "/layers/0/transitions/0", "conditions or an exit time"},
    {"unknown state", R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "exitTime": 1}]}]})",
     "/layers/0/transitions/0/to", "no state named 'Z'"},
    {"keys out of order",
     R"({"clips": {"C": {"curves": [{"property": "localScale", "keys": [{"time": 1, "value": [1, 1]}, {"time": 0, "value": [2, 2]}]}]}}, "layers": [{"states": [{"name": "A", "clip": "C"}]}]})",
     "/clips/C/curves/0/keys/1/time", "time order"},
    {"unknown property",
     R"({"clips": {"C": {"curves": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]}}, "layers": [{"states": [{"name": "A", "clip": "C"}]}]})",
     "/clips/C/curves/0/property", "'wobble'"},
    {"wrong value kind",
     R"({"clips": {"C": {"curves": [{"property": "localPosition", "keys": [{"time": 0, "value": "up"}]}]}}, "layers": [{"states": [{"name": "A", "clip": "C"}]}]})",
     "/clips/C/curves/0/keys/0/value", "expected [x, y] or [x, y, z]"},
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ControllerFiles : public anim_test::AnimFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ControllerFiles, FaultNamesFileAndPath) {
    const BadFile& bad = GetParam();
    // The null row writes nothing, so the load below looks for a file that was never written.
    if (bad.json) WriteController("Bad", bad.json);
    auto loaded = AnimatorControllerLibrary::Instance().Load("Bad");
    ASSERT_FALSE(loaded.Ok());
    const std::string& message = loaded.ErrorMessage();
    EXPECT_NE(message.find(FileOf("Bad")), std::string::npos) << message;
    if (*bad.path) {
        // The separators on both sides pin the full path: "/layers" is searched as ": /layers: ",
        // which a message about "/layers/0/states" does not contain.
        EXPECT_NE(message.find(std::string(": ") + bad.path + ": "), std::string::npos) << message;
    }
    EXPECT_NE(message.find(bad.fault), std::string::npos) << message;

    // An animator given the broken controller logs that message and stays inert.
    LogCapture log;
    GameObject* object = Create("Broken");
    auto* animator = object->AddComponent<Animator>();
    // The name is loaded a second time here, after the capture began, so the log must repeat the
    // full text of the first failure.
    EXPECT_FALSE(animator->SetControllerName("Bad"));
    EXPECT_TRUE(log.Contains(message));
    EXPECT_EQ(animator->controller(), nullptr);
    // Nothing is checked afterwards: the step only has to get through with no controller set.
    Step();
}

INSTANTIATE_TEST_SUITE_P(Faults, ControllerFiles, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             std::string name = info.param.label;
                             // gtest takes only letters, digits and underscores in these names,
                             // and they must be unique: "no layers" becomes "no_layers", so two
                             // labels differing only in punctuation would clash.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
