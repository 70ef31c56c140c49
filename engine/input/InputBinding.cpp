/*
 * Tests bindings against masks, which are themselves bindings whose empty text fields leave that
 * field open; a mask with no text set matches every binding.
 */
#include "engine/input/InputBinding.h"

namespace engine {

bool InputBinding::InGroup(std::string_view group) const {
    std::string_view rest = groups;
    while (true) {
        size_t end = rest.find(';');
        // After the last ";" end is npos and substr takes the rest.
        std::string_view entry = rest.substr(0, end);
        if (!entry.empty() && EqualsIgnoreCase(entry, group)) return true;
        if (end == std::string_view::npos) return false;
        rest.remove_prefix(end + 1);
    }
}

bool InputBinding::Matches(const InputBinding& mask) const {
    if (!mask.name.empty() && !EqualsIgnoreCase(mask.name, name)) return false;
    if (!mask.id.empty() && mask.id != id) return false;
    if (!mask.path.empty() && !EqualsIgnoreCase(mask.path, path)) return false;
    if (!mask.action.empty() && !EqualsIgnoreCase(mask.action, action)) return false;
    // The mask's groups are looked up as one name, so a mask can ask for a single group: "A;B"
    // equals no entry.
    if (!mask.groups.empty() && !InGroup(mask.groups)) return false;
    return true;
}

InputBinding InputBinding::MaskByGroup(std::string group) {
    InputBinding mask;
    mask.groups = std::move(group);
    return mask;
}

}  // namespace engine
