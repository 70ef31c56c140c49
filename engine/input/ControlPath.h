#pragma once
// Control paths as bindings write them: "<Keyboard>/w", "<Gamepad>/leftStick/up", "<Touchscreen>/touch*/press",
// "*/{Submit}" (any control carrying the usage Submit), or a device alone ("<Mouse>", for control schemes).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputLayout.h"

namespace engine {

class ControlPath {
public:
    /// Fails on malformed text, naming the fault; does not check that the layout or control exist.
    static Result<ControlPath> Parse(std::string_view text);

    const std::string& text() const { return _text; }
    /// The layout named between angle brackets; empty for "*" (any device).
    const std::string& layout() const { return _layout; }
    bool HasControl() const { return !_segments.empty() || !_usage.empty(); }
    const std::string& usage() const { return _usage; }

    bool MatchesLayout(const DeviceLayout& layout) const;
    /// Whether the control (of a layout this path matches) is named by the path.
    bool MatchesControl(const ControlLayout& control) const;
    /// Fails when the path names an unknown layout or no control of it; "*" paths are always accepted.
    Status CheckAgainstLayouts() const;

private:
    std::string _text;
    std::string _layout;
    std::vector<std::string> _segments;  // glob patterns; '*' matches any run of characters
    std::string _usage;
};

/// Case-insensitive match of `text` against a pattern in which '*' stands for any run of characters.
bool GlobMatch(std::string_view pattern, std::string_view text);

}  // namespace engine
