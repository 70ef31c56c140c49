// A description that cannot be read fails whole, naming the source, the element and the fault.
#include <gtest/gtest.h>

#include "engine/input/InputActionAsset.h"

using namespace engine;

namespace {

// Wraps the given pieces in an otherwise valid description, so each case contains just one fault.
// The text is pasted in as it is: an empty binding leaves an empty array, and several bindings can
// be passed separated by commas. Without a second argument the map "M" holds a single button
// action "A", which the bindings refer to.
std::string WithBinding(const std::string& binding, const std::string& action = R"({"name": "A", "type": "Button"})") {
    return R"({"version": 1, "maps": [{"name": "M", "actions": [)" + action + R"(], "bindings": [)" + binding + "]}]}";
}

// The expected fragments include positions such as maps[0] or bindings[1], counted from zero, with
// the element's name added where it has one. A second binding is used where the fault depends on
// an earlier one, as with a repeated id or an unknown composite part.
TEST(InputDescription, RefusesFaultsNamingWhereTheyAre) {
    struct Case {
        std::string json;
        const char* fault;
    } cases[] = {
        {"{", "parse error"},
        {"[]", "must be a JSON object"},
        {R"({"version": 2, "maps": []})", "unsupported \"version\""},
        {R"({"version": 1})", "missing \"maps\""},
        {WithBinding("", R"({"name": "A", "type": "Toggle"})"), "maps[0] \"M\" actions[0] \"A\": unknown action type \"Toggle\""},
        {WithBinding("", R"({"name": "A", "type": "Button", "interactions": "Hold"})"), "interactions \"Hold\" are not supported"},
        {WithBinding("", R"({"name": "A", "type": "Button", "expectedControlType": "Vector4"})"), "unknown expected control type"},
        {WithBinding("", R"({"type": "Button"})"), "actions[0]: missing \"name\""},
        {WithBinding(R"({"path": "<Keyboard>/w", "action": "B"})"), "bindings[0]: no action \"B\" in map \"M\""},
        {WithBinding(R"({"path": "<Keyboard>/ww", "action": "A"})"), "bindings[0]: control path \"<Keyboard>/ww\": no such control"},
        {WithBinding(R"({"path": "Keyboard/w", "action": "A"})"), "must start with"},
        {WithBinding(R"({"path": "3DVector", "action": "A", "isComposite": true})"), "unknown composite \"3DVector\""},
        {WithBinding(R"j({"path": "2DVector(mode=7)", "action": "A", "isComposite": true})j"), "unknown composite parameters"},
        {WithBinding(R"({"name": "up", "path": "<Keyboard>/w", "action": "A", "isPartOfComposite": true})"), "no composite before it"},
        {WithBinding(R"({"path": "Dpad", "action": "A", "isComposite": true}, {"name": "top", "path": "<Keyboard>/w", "action": "A", "isPartOfComposite": true})"), "bindings[1]: unknown composite part \"top\""},
        {WithBinding(R"({"id": "x", "path": "<Keyboard>/w", "action": "A"}, {"id": "x", "path": "<Keyboard>/s", "action": "A"})"), "bindings[1]: id x is used twice"},
        {WithBinding(R"({"path": "<Keyboard>/w", "action": "A", "isComposite": 1})"), "\"isComposite\" must be true or false"},
        {R"({"version": 1, "maps": [], "controlSchemes": [{"name": "S", "devices": [{"devicePath": "<Pad>"}]}]})", "controlSchemes[0] \"S\" devices[0]: control path \"<Pad>\": unknown device layout"},
    };
    for (const auto& c : cases) {
        auto asset = InputActionAsset::FromJson(c.json, "broken.inputactions");
        ASSERT_FALSE(asset) << c.json;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the message must open with the source name given to FromJson.
        EXPECT_EQ(asset.ErrorMessage().rfind("broken.inputactions: ", 0), 0u) << asset.ErrorMessage();
        EXPECT_NE(asset.ErrorMessage().find(c.fault), std::string::npos) << asset.ErrorMessage();
    }
}

// By default a failed lookup returns null, which suits optional actions; passing true turns the
// same failure into an exception.
TEST(InputDescription, LookUpsFailLoudlyOnlyWhenAskedTo) {
    auto asset = InputActionAsset::FromJson(WithBinding(R"({"path": "<Keyboard>/w", "action": "A"})"), "x");
    ASSERT_TRUE(asset) << asset.ErrorMessage();
    EXPECT_EQ((*asset)->FindAction("Nope"), nullptr);
    EXPECT_EQ((*asset)->FindActionMap("Nope"), nullptr);
    // An action can also be found by map and action name joined with a slash.
    EXPECT_NE((*asset)->FindAction("M/A"), nullptr);
    // Written out by hand instead of with EXPECT_THROW because the text of the exception is
    // checked too. An exception of another type is not caught here and fails the test.
    try {
        (*asset)->FindAction("Nope", true);
        FAIL() << "no error";
    } catch (const InputNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("'Nope'"), std::string::npos);
    }
    EXPECT_THROW((*asset)->FindActionMap("Nope", true), InputNotFoundError);
}

}  // namespace
