// Binding display strings: what a key hint shows for an action.
#include <cctype>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"

namespace engine {

namespace {

// Drops the device part, removes each '*', turns '/' into a space and capitalises the first letter
// of each segment. Text without a '/' is used from its start.
std::string TitleFromPattern(const ControlPath& path, std::string_view text) {
    // "<Touchscreen>/touch*/position" names many controls; "Touch Position" reads better than any one of them.
    std::string out;
    size_t start = text.find('/');
    bool upper = true;
    for (size_t i = start == std::string_view::npos ? 0 : start + 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '*') continue;
        if (c == '/') {
            out += ' ';
            upper = true;
            continue;
        }
        out += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    (void)path;
    return out;
}

// Tries in turn the usage as written, a title made from a wildcard pattern, and the name of the
// first matching control. When nothing matches, the path's own text is shown.
std::string ControlDisplayName(const ControlPath& path, bool useShort) {
    if (!path.usage().empty()) return path.usage();
    if (path.text().find('*', 1) != std::string::npos) return TitleFromPattern(path, path.text());
    std::vector<const DeviceLayout*> layouts;
    // An unknown layout leaves the list empty and so falls through to the raw text. Without a
    // layout, the first match among all layouts names the control.
    if (!path.layout().empty()) {
        if (const DeviceLayout* l = FindLayout(path.layout())) layouts.push_back(l);
    } else {
        layouts = AllLayouts();
    }
    for (const DeviceLayout* layout : layouts) {
        for (auto& control : layout->controls) {
            if (!path.MatchesControl(control)) continue;
            if (useShort && !control.shortDisplayName.empty()) return control.shortDisplayName;
            return control.displayName;
        }
    }
    return path.text();
}

}  // namespace

// Joins the text of each plain binding and each composite with " | ". An empty group lets every
// binding through.
std::string InputAction::GetBindingDisplayString(DisplayStringOptions options, std::string_view group) const {
    bool useShort = options != DisplayStringOptions::DontUseShortDisplayNames;
    const auto& bindings = _map->bindings();
    std::string out;
    auto append = [&](const std::string& text) {
        if (text.empty()) return;
        if (!out.empty()) out += " | ";
        out += text;
    };
    for (int bi : _bindingIndices) {
        const InputBinding& b = bindings[bi];
        if (b.isPartOfComposite) continue;  // shown with its composite
        if (!b.isComposite) {
            if (group.empty() || b.InGroup(group)) append(ControlDisplayName(_map->bindingInfo(bi).path, useShort));
            continue;
        }
        // Four directions in the order a key hint reads them: up, left, down, right ("W/A/S/D").
        std::string parts[5];
        for (int pi : _bindingIndices) {
            const BindingInfo& info = _map->bindingInfo(pi);
            // The group is tested on the parts, not on the composite itself, so a composite shows
            // just the directions bound in that group.
            if (info.compositeIndex != bi || (!group.empty() && !bindings[pi].InGroup(group))) continue;
            std::string& slot = parts[static_cast<int>(info.part)];
            if (!slot.empty()) slot += "|";
            slot += ControlDisplayName(info.path, useShort);
        }
        std::string text;
        for (CompositePart p : {CompositePart::Up, CompositePart::Left, CompositePart::Down, CompositePart::Right}) {
            const std::string& name = parts[static_cast<int>(p)];
            if (name.empty()) continue;
            if (!text.empty()) text += "/";
            text += name;
        }
        // A composite with no part in the group gives empty text, which append drops along with
        // its separator.
        append(text);
    }
    return out;
}

}  // namespace engine
