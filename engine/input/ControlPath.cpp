#include "engine/input/ControlPath.h"

#include <cctype>

namespace engine {

// Matches without recursion by remembering the last '*' and where its share of the text began. On
// a mismatch that star takes one more character and matching resumes after it. For "a*c" on
// "abbc", the star first takes nothing, then "b", then "bb", after which 'c' fits. Letter case is
// ignored.
bool GlobMatch(std::string_view pattern, std::string_view text) {
    size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && same(pattern[p], text[t])) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The text is used up here, so leftover pattern means failure: "ab" does not match "a", while
    // "a*" does.
    return p == pattern.size();
}

namespace {

Error PathError(std::string_view text, std::string_view fault) {
    return Error{"control path \"" + std::string(text) + "\": " + std::string(fault)};
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '*' || c == '-'; }

}  // namespace

Result<ControlPath> ControlPath::Parse(std::string_view text) {
    ControlPath path;
    path._text = std::string(text);
    std::string_view rest = text;
    // Device part: "<Layout>" or "*".
    if (rest.starts_with('<')) {
        size_t close = rest.find('>');
        if (close == std::string_view::npos) return PathError(text, "missing '>'");
        path._layout = std::string(rest.substr(1, close - 1));
        if (path._layout.empty()) return PathError(text, "empty device layout");
        for (char c : path._layout) {
            // IsNameChar accepts '*' for control names, but a device layout is looked up by its
            // exact text and cannot be a pattern.
            if (!IsNameChar(c) || c == '*') return PathError(text, "bad character in device layout");
        }
        rest.remove_prefix(close + 1);
    } else if (rest.starts_with('*')) {
        rest.remove_prefix(1);
    } else {
        return PathError(text, "must start with <Layout> or *");
    }
    // A device on its own is a valid path; MatchesControl then returns false for every control.
    if (rest.empty()) return path;
    // Control part: "/seg/seg..." where the last segment may be "{Usage}".
    while (!rest.empty()) {
        if (!rest.starts_with('/')) return PathError(text, "expected '/'");
        rest.remove_prefix(1);
        size_t end = rest.find('/');
        std::string_view segment = rest.substr(0, end);
        // The remainder keeps its leading '/', which the next round checks. A trailing slash
        // therefore fails: after "/a/" yields "a", the lone "/" gives an empty segment.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        if (segment.empty()) return PathError(text, "empty segment");
        if (segment.starts_with('{')) {
            // The shortest usage is three characters, as in "{a}", so "{}" is rejected.
            if (!segment.ends_with('}') || segment.size() < 3) return PathError(text, "unclosed usage");
            // Rejects both "/a/{b}" and "/{b}/a", so a parsed path never holds a usage together
            // with segments.
            if (!rest.empty() || !path._segments.empty()) return PathError(text, "a usage must stand alone");
            path._usage = std::string(segment.substr(1, segment.size() - 2));
            continue;
        }
        for (char c : segment) {
            if (!IsNameChar(c)) return PathError(text, "bad character in control name");
        }
        path._segments.emplace_back(segment);
    }
    return path;
}

// A path starting with '*' has an empty layout and matches every device.
bool ControlPath::MatchesLayout(const DeviceLayout& layout) const {
    return _layout.empty() || layout.IsA(_layout);
}

// A usage is compared whole, without wildcards, and takes the place of the name test.
bool ControlPath::MatchesControl(const ControlLayout& control) const {
    if (!_usage.empty()) {
        for (auto& u : control.usages) {
            if (EqualsIgnoreCase(u, _usage)) return true;
        }
        return false;
    }
    if (_segments.empty()) return false;
    // Segment by segment, so "touch*" cannot swallow the "/" of "touch0/press".
    std::string_view rest = control.path;
    for (size_t i = 0; i < _segments.size(); ++i) {
        size_t end = rest.find('/');
        std::string_view segment = rest.substr(0, end);
        if (!GlobMatch(_segments[i], segment)) return false;
        if (i + 1 < _segments.size()) {
            if (end == std::string_view::npos) return false;
            rest = rest.substr(end + 1);
        } else if (end != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

Status ControlPath::CheckAgainstLayouts() const {
    // A path for any device has no single table to be checked against, so it passes.
    if (_layout.empty()) return {};
    const DeviceLayout* layout = FindLayout(_layout);
    if (!layout) return PathError(_text, "unknown device layout \"" + _layout + "\"");
    if (!HasControl()) return {};
    // An abstract layout's controls are found on the layouts derived from it, but its own table lists them.
    for (auto& control : layout->controls) {
        if (MatchesControl(control)) return {};
    }
    return PathError(_text, "no such control on \"" + layout->name + "\"");
}

}  // namespace engine
