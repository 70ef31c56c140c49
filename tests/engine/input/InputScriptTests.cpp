/*
 * Checks the text format that plays input back by frame number, from parsing up to its effect on a
 * device. Each line holds a frame, an event, a control path and the values the event needs.
 * Parsing checks the control and its kind as well as the syntax, so a bad script is refused before
 * anything runs. A loaded script is applied one frame at a time to an input system, and an update
 * has to follow each Apply before the device is read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

TEST(InputScript, ReadsEventsPerFrameInFileOrder) {
    // Comments, whether on their own line or after an event, and blank lines are skipped. Frame
    // 130 appears twice to show that events of the same frame are kept in the order written.
    auto script = InputScript::Parse(
        "# walk up, then push the stick\n"
        "120 down <Keyboard>/w\n"
        "\n"
        "121 up <Keyboard>/w   # let go\n"
        "130 move <Gamepad>/leftStick 0.5 0\n"
        "130 set <Gamepad>/leftTrigger 0.25\n",
        "walk.input");
    ASSERT_TRUE(script) << script.ErrorMessage();
    EXPECT_EQ(script->LastFrame(), 130);
    // A frame without events gives null, not an empty list, so callers must test the pointer
    // first.
    EXPECT_EQ(script->EventsAt(119), nullptr);
    ASSERT_EQ(script->EventsAt(130)->size(), 2u);
    EXPECT_EQ(script->EventsAt(130)->at(0).value, Vector2(0.5f, 0));
    EXPECT_EQ(script->EventsAt(130)->at(1).path, "<Gamepad>/leftTrigger");
}

TEST(InputScript, RefusesABadLineNamingFileAndLine) {
    struct Case {
        const char* line;
        const char* fault;
    } cases[] = {
        {"x down <Keyboard>/w", "frame index \"x\""},
        {"-1 down <Keyboard>/w", "frame index \"-1\""},
        {"5 press <Keyboard>/w", "unknown event \"press\""},
        {"5 down", "expected:"},
        {"5 down <Keyboard>/w 1", "takes no value"},
        {"5 move <Gamepad>/leftStick 0.5", "takes two values"},
        {"5 move <Gamepad>/leftStick 0.5 up", "\"up\" is not a number"},
        {"5 down <Keyboard>/ww", "no control"},
        {"5 down <Gamepad>/leftStick", "does not take one value"},
        {"5 move <Keyboard>/w 1 0", "does not take two values"},
        {"5 down Keyboard/w", "must start with"},
    };
    for (const auto& c : cases) {
        // The faulty line always comes third, after a comment and a valid event. The expected
        // ":3:" therefore shows that comment lines count towards the line number.
        auto script = InputScript::Parse(std::string("# header\n10 down <Keyboard>/a\n") + c.line + "\n", "bad.input");
        ASSERT_FALSE(script) << c.line;
        EXPECT_EQ(script.ErrorMessage().rfind("bad.input:3: ", 0), 0u) << script.ErrorMessage();
        EXPECT_NE(script.ErrorMessage().find(c.fault), std::string::npos) << script.ErrorMessage();
    }
}

TEST(InputScript, LoadsAFileAndNamesAMissingOne) {
    auto missing = InputScript::Load("no-such-dir/none.input");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.ErrorMessage(), "no-such-dir/none.input: cannot read");
    std::string name = testing::TempDir() + "input_script_test.input";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(name) << "0 down <Keyboard>/space\n1 up <Keyboard>/space\n";
    auto script = InputScript::Load(name);
    ASSERT_TRUE(script) << script.ErrorMessage();
    InputSystem input;
    script->Apply(0, input);
    input.Update();
    const InputDevice& keys = *input.devices().back();  // the virtual keyboard the script writes
    EXPECT_TRUE(keys.isVirtual());
    EXPECT_EQ(keys.ReadValue(keys.FindControl("space")).As<float>(), 1.0f);
    script->Apply(1, input);
    input.Update();
    EXPECT_EQ(keys.ReadValue(keys.FindControl("space")).As<float>(), 0.0f);
    std::remove(name.c_str());
}

}  // namespace
