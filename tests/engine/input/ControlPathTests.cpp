/*
 * Exercises control paths in three stages: parsing text into a path, matching a parsed path
 * against the controls of a device layout, and checking that the layout and control it names
 * exist. The stages are separate, so a misspelt name still parses and is refused only by the last
 * check. Parsing and checking return results that test false on failure and carry a message, and
 * the tests look for fragments of it instead of the whole text.
 */
#include <gtest/gtest.h>

#include "engine/input/ControlPath.h"

using namespace engine;

namespace {

TEST(ControlPath, ParsesTheFormsBindingsUseAndRefusesMalformedOnes) {
    struct Case {
        const char* text;
        const char* fault;  // null: parses
    } cases[] = {
        {"<Keyboard>/w", nullptr},
        {"<Gamepad>/leftStick/up", nullptr},
        {"<Touchscreen>/touch*/press", nullptr},
        {"*/{Submit}", nullptr},
        {"<Mouse>", nullptr},
        {"<XRController>/deviceRotation", nullptr},
        {"Keyboard/w", "must start with"},
        {"<Keyboard/w", "missing '>'"},
        {"<>/w", "empty device layout"},
        {"<Keyboard>//w", "empty segment"},
        {"<Keyboard>w", "expected '/'"},
        {"*/{Submit", "unclosed usage"},
        {"*/{Submit}/x", "a usage must stand alone"},
        {"<Keyboard>/w!", "bad character"},
    };
    for (const auto& c : cases) {
        auto path = ControlPath::Parse(c.text);
        if (!c.fault) {
            EXPECT_TRUE(path) << c.text << ": " << (path ? "" : path.ErrorMessage());
            continue;
        }
        // ASSERT rather than EXPECT, since the lines below read an error message, which calls for
        // a failed parse.
        ASSERT_FALSE(path) << c.text;
        EXPECT_NE(path.ErrorMessage().find(c.fault), std::string::npos) << path.ErrorMessage();
        EXPECT_NE(path.ErrorMessage().find(c.text), std::string::npos) << "names the path: " << path.ErrorMessage();
    }
}

// Which controls of which layouts each path reaches.
TEST(ControlPath, MatchesControlsByNameWildcardUsageAndBaseLayout) {
    // True only when both halves of the path accept: the layout part and the control part. The
    // control must exist on the layout, because its index is used to pick the element of controls.
    auto matches = [](const char* text, const char* layoutName, const char* control) {
        auto path = ControlPath::Parse(text);
        const DeviceLayout* layout = FindLayout(layoutName);
        int index = layout->FindControl(control);
        EXPECT_GE(index, 0) << control;
        return path->MatchesLayout(*layout) && path->MatchesControl(layout->controls[index]);
    };
    EXPECT_TRUE(matches("<Keyboard>/W", "Keyboard", "w"));  // names compare without case
    EXPECT_FALSE(matches("<Keyboard>/w", "Gamepad", "buttonWest"));
    EXPECT_TRUE(matches("<Touchscreen>/touch*/press", "Touchscreen", "touch3/press"));
    // The wildcard covers only the rest of a segment that begins with "touch", so "touch3" fits
    // and "primaryTouch" does not.
    EXPECT_FALSE(matches("<Touchscreen>/touch*/press", "Touchscreen", "primaryTouch/press"));
    EXPECT_FALSE(matches("<Touchscreen>/touch*/press", "Touchscreen", "touch3/position"));
    EXPECT_TRUE(matches("*/{Submit}", "Keyboard", "enter"));
    EXPECT_TRUE(matches("*/{Submit}", "Gamepad", "buttonSouth"));
    EXPECT_TRUE(matches("*/{Cancel}", "Gamepad", "buttonEast"));
    EXPECT_FALSE(matches("*/{Submit}", "Gamepad", "buttonWest"));
    // Pointer acts as a base layout here: a path written for it reaches Mouse, Touchscreen and
    // Pen, but not Gamepad.
    EXPECT_TRUE(matches("<Pointer>/delta", "Mouse", "delta"));
    EXPECT_TRUE(matches("<Pointer>/delta", "Touchscreen", "delta"));
    EXPECT_TRUE(matches("<Pointer>/position", "Pen", "position"));
    EXPECT_FALSE(matches("<Pointer>/position", "Gamepad", "leftStick"));
}

TEST(ControlPath, CheckAgainstLayoutsNamesUnknownLayoutsAndControls) {
    EXPECT_TRUE(ControlPath::Parse("<XRController>/trigger")->CheckAgainstLayouts());
    EXPECT_TRUE(ControlPath::Parse("<Touchscreen>/primaryTouch/tap")->CheckAgainstLayouts());
    // The misspelling is deliberate. The text is well formed, so Parse succeeds and the arrow may
    // be used; the fault surfaces in the check.
    Status layout = ControlPath::Parse("<Keybaord>/w")->CheckAgainstLayouts();
    ASSERT_FALSE(layout);
    EXPECT_NE(layout.ErrorMessage().find("unknown device layout \"Keybaord\""), std::string::npos);
    Status control = ControlPath::Parse("<Gamepad>/buttonWst")->CheckAgainstLayouts();
    ASSERT_FALSE(control);
    EXPECT_NE(control.ErrorMessage().find("no such control on \"Gamepad\""), std::string::npos);
}

}  // namespace
