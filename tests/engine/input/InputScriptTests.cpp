/*
 * Checks that the text form of recorded input turns into the right events, and that bad text is
 * refused with a message saying where and why. Most tests parse a short script held in a string,
 * test the result for success, then look up the events of one frame and compare path or value.
 * Numbers get the closest attention: accepted forms, overflow, locale and clamping to a control's
 * range. The final test goes the whole way, from a file on disk through Apply and Update to the
 * value read from a device.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <locale>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

TEST(InputScript, ReadsEventsPerFrameInFileOrder) {
    // The whole-line comment, the blank line and the trailing comment must produce no events. The
    // second argument is the name that error messages start with.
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
    // A frame without events gives a null pointer, not an empty list, so callers must test before
    // dereferencing.
    EXPECT_EQ(script->EventsAt(119), nullptr);
    // Both lines for frame 130 are kept, the move at index 0 and the set at index 1, as written.
    ASSERT_EQ(script->EventsAt(130)->size(), 2u);
    EXPECT_EQ(script->EventsAt(130)->at(0).value, Vector2(0.5f, 0));
    EXPECT_EQ(script->EventsAt(130)->at(1).path, "<Gamepad>/leftTrigger");
}

TEST(InputScript, RefusesABadLineNamingFileAndLine) {
    struct Case {
        const char* line;
        // Matched as a substring, so the wording around it is free to change.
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
        auto script = InputScript::Parse(std::string("# header\n10 down <Keyboard>/a\n") + c.line + "\n", "bad.input");
        ASSERT_FALSE(script) << c.line;
        // Searching backwards from position 0 can match only at the start, so 0 means the message
        // begins with this prefix.
        EXPECT_EQ(script.ErrorMessage().rfind("bad.input:3: ", 0), 0u) << script.ErrorMessage();
        EXPECT_NE(script.ErrorMessage().find(c.fault), std::string::npos) << script.ErrorMessage();
    }
}

// Numbers: the forms a script may write, read the same in every locale; anything else, NaN and infinity
// above all, refused at its line (one NaN on the stick once spread through every transform it reached).
TEST(InputScript, ReadsPlainDecimalsAndRefusesAnyOtherNumber) {
    struct Case {
        const char* word;
        // Underflow is accepted and overflow is not: 1e-400 reads as 0, while 3e38 fits below
        // float's limit of about 3.4e38 and -3.5e38 goes past it.
        float value;        ///< when `fault` is null
        const char* fault;  ///< what the message must say, or null
    } cases[] = {
        {"0.5", 0.5f, nullptr},       {"-0.25", -0.25f, nullptr},  {".5", 0.5f, nullptr},
        {"7.", 7.0f, nullptr},        {"2E1", 20.0f, nullptr},      {"1e-2", 0.01f, nullptr},
        {"1e-400", 0.0f, nullptr},    {"3e38", 3e38f, nullptr},     {"0.000000000000000000000000000000000000000000000001", 0.0f, nullptr},
        {"nan", 0, "\"nan\" is not a finite number"},    {"-NaN", 0, "is not a finite number"},
        {"inf", 0, "is not a finite number"},             {"-Infinity", 0, "is not a finite number"},
        {"1e39", 0, "\"1e39\" is too large"},            {"-3.5e38", 0, "is too large"},
        {"1e99999999999", 0, "is too large"},             {"0x10", 0, "\"0x10\" is not a number"},
        {"0,5", 0, "is not a number"},                    {"+1", 0, "is not a number"},
        {"1e", 0, "is not a number"},                     {".", 0, "is not a number"},
        {"--1", 0, "is not a number"},                    {"1.2.3", 0, "is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The mouse position has no bound, so the value comes back as read.
        auto script = InputScript::Parse(std::string("0 down <Keyboard>/a\n5 move <Mouse>/position ") + c.word + " 0\n",
                                         "numbers.input");
        if (c.fault) {
            ASSERT_FALSE(script);
            EXPECT_EQ(script.ErrorMessage().rfind("numbers.input:2: ", 0), 0u) << script.ErrorMessage();
            EXPECT_NE(script.ErrorMessage().find(c.fault), std::string::npos) << script.ErrorMessage();
        } else {
            ASSERT_TRUE(script) << script.ErrorMessage();
            EXPECT_FLOAT_EQ(script->EventsAt(5)->at(0).value.x, c.value);
        }
    }
}

TEST(InputScript, NumbersDoNotFollowTheLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it, so there is no delete here. Streams created
    // from now on use the comma.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    auto script = InputScript::Parse("5 set <Gamepad>/leftTrigger 0.75\n", "locale.input");
    // Restored before the assertion, because a failing ASSERT leaves the test at once and later
    // tests would inherit the comma.
    std::locale::global(previous);
    ASSERT_TRUE(script) << script.ErrorMessage();
    // A reader that followed the comma locale would stop at the point and give 0.
    EXPECT_FLOAT_EQ(script->EventsAt(5)->at(0).value.x, 0.75f);
}

// What no device could send is clamped to what the control can read: a stick pushed to 3e38 is a stick
// pushed all the way. Pointer positions and wheel ticks have no bound.
TEST(InputScript, ClampsValuesToWhatTheControlCanRead) {
    struct Case {
        const char* line;
        // Each axis is clamped by itself, without scaling the vector to length 1: (0.5, -2)
        // becomes (0.5, -1). A trigger's range starts at 0, so -5 becomes 0, where a stick would
        // give -1. One-value events leave y at 0.
        Vector2 value;
    } cases[] = {
        {"move <Gamepad>/leftStick 3e38 -3e38", {1, -1}},
        {"move <Gamepad>/rightStick 0.5 -2", {0.5f, -1}},
        {"move <Joystick>/stick -7 0", {-1, 0}},
        {"set <Gamepad>/leftStick/x 9", {1, 0}},
        {"set <Gamepad>/leftTrigger -5", {0, 0}},
        {"set <Pen>/pressure 2", {1, 0}},
        {"move <Mouse>/position 3e38 -5", {3e38f, -5}},
        {"move <Mouse>/scroll 0 12", {0, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto script = InputScript::Parse(std::string("5 ") + c.line + "\n", "clamp.input");
        ASSERT_TRUE(script) << script.ErrorMessage();
        EXPECT_EQ(script->EventsAt(5)->at(0).value, c.value);
    }
}

TEST(InputScript, LoadsAFileAndNamesAMissingOne) {
    auto missing = InputScript::Load("no-such-dir/none.input");
    ASSERT_FALSE(missing);
    // No line was reached, so the message carries the path alone, without a line number.
    EXPECT_EQ(missing.ErrorMessage(), "no-such-dir/none.input: cannot read");
    std::string name = testing::TempDir() + "input_script_test.input";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(name) << "0 down <Keyboard>/space\n1 up <Keyboard>/space\n";
    auto script = InputScript::Load(name);
    ASSERT_TRUE(script) << script.ErrorMessage();
    InputSystem input;
    // Apply hands over one frame's events and Update follows before the key is read; frame 1
    // repeats the same order.
    script->Apply(0, input);
    input.Update();
    // This reference is kept across the next Apply and Update, so the release in frame 1 has to
    // reach this same device for the last check to read 0.
    const InputDevice& keys = *input.devices().back();  // the virtual keyboard the script writes
    EXPECT_TRUE(keys.isVirtual());
    EXPECT_EQ(keys.ReadValue(keys.FindControl("space")).As<float>(), 1.0f);
    script->Apply(1, input);
    input.Update();
    EXPECT_EQ(keys.ReadValue(keys.FindControl("space")).As<float>(), 0.0f);
    std::remove(name.c_str());
}

}  // namespace
