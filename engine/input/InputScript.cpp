/*
 * Turns replay text into events grouped by frame index, and on request queues one frame's events
 * into an InputSystem. Load hands the whole file to Parse, which cuts comments, skips blank lines
 * and passes the rest to ParseLine. That checks the syntax and then, through CheckControl, the
 * path against the static device layouts, so a misspelt control is reported with its line when the
 * script is read, not in the middle of a replay. The first fault ends the parse and no partial
 * script is returned.
 */
#include "engine/input/InputScript.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// The words are views into the line, so its text must outlive them. '\r' counts as a blank because
// Load reads in binary, where CRLF files keep it at the end of each line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks bring both indices to the end of the line; without this test they would
        // add an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// strtof on a terminated copy, as libc++ 13 (the browser build's) has no floating-point from_chars. The game
// never changes the C locale, so the decimal point is always '.'.
bool ParseFloat(std::string_view word, float& out) {
    std::string text(word);
    // strtof itself would skip leading blanks and accept a plus sign, so both are refused here
    // first.
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old error would
    // make a good number fail.
    errno = 0;
    out = std::strtof(text.c_str(), &end);
    // The whole word must be used up: "0.5x" stops at the x and fails. "1e50" is read to its end
    // but overflows a float, which errno reports.
    return end == text.c_str() + text.size() && errno == 0;
}

// The control the path names must exist and take a value of `dimensions` floats.
Status CheckControl(std::string_view text, int dimensions) {
    auto path = ControlPath::Parse(text);
    if (!path) return Error{path.ErrorMessage()};
    const DeviceLayout* layout = path->layout().empty() ? nullptr : FindLayout(path->layout());
    if (!layout || layout->isAbstract || !path->HasControl())
        return Error{"\"" + std::string(text) + "\" must name a device layout and a control"};
    // A path with wildcards can match several controls. Each match has to fit, since
    // SetControlValue writes them all or fails.
    bool any = false;
    for (auto& c : layout->controls) {
        if (!path->MatchesControl(c)) continue;
        any = true;
        ValueKind kind = KindOf(c.kind);
        // "move <Gamepad>/leftTrigger 0.5 0" has two dimensions but meets a Float control, so the
        // first test refuses it. The second catches two values sent to a Vector3 or a Quaternion,
        // which the first lets through.
        if ((dimensions == 1) != (kind == ValueKind::Float) || (dimensions == 2 && kind != ValueKind::Vector2))
            return Error{"\"" + c.path + "\" does not take " + (dimensions == 1 ? "one value" : "two values")};
    }
    if (!any) return Error{"no control \"" + std::string(text) + "\""};
    return {};
}

Status ParseLine(std::string_view line, int& frame, InputScript::Event& event) {
    auto words = Words(line);
    // Needs at least one word, which Parse ensures by skipping blank lines. from_chars stops at
    // the first non-digit, so "12x" yields 12 and is caught by the end check; a number too large
    // for int sets ec.
    auto [end, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), frame);
    if (ec != std::errc() || end != words[0].data() + words[0].size() || frame < 0)
        return Error{"frame index \"" + std::string(words[0]) + "\" is not a whole number of 0 or more"};
    if (words.size() < 3) return Error{"expected: <frame> down|up|move|set <path> [values]"};
    std::string_view verb = words[1];
    event.path = std::string(words[2]);
    // Cannot wrap below zero, as fewer than three words were refused above.
    size_t valueCount = words.size() - 3;
    if (verb == "down" || verb == "up") {
        if (valueCount != 0) return Error{"\"" + std::string(verb) + "\" takes no value"};
        event.dimensions = 1;
        event.value = Vector2(verb == "down" ? 1.0f : 0.0f, 0);
    } else if (verb == "move" || verb == "set") {
        size_t wanted = verb == "move" ? 2 : 1;
        if (valueCount != wanted)
            return Error{"\"" + std::string(verb) + "\" takes " + (wanted == 2 ? "two values" : "one value")};
        event.dimensions = static_cast<int>(wanted);
        for (size_t i = 0; i < wanted; ++i) {
            if (!ParseFloat(words[3 + i], event.value[static_cast<int>(i)]))
                return Error{"\"" + std::string(words[3 + i]) + "\" is not a number"};
        }
    } else {
        return Error{"unknown event \"" + std::string(verb) + "\" (down, up, move or set)"};
    }
    return CheckControl(event.path, event.dimensions);
}

}  // namespace

Result<InputScript> InputScript::Load(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return Error{fileName + ": cannot read"};
    std::stringstream text;
    // An empty file inserts nothing and leaves the text empty, which parses to a script without
    // events, not to an error.
    text << file.rdbuf();
    return Parse(text.str(), fileName);
}

Result<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still read: find gives npos, the line takes the rest,
        // and the emptied text ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (Words(line).empty()) continue;
        int frame = 0;
        Event event;
        if (Status s = ParseLine(line, frame, event); !s)
            return Error{std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + s.ErrorMessage()};
        // The frame's entry is created together with its first event, so no key has an empty list
        // and LastFrame can trust the highest key.
        script._frames[frame].push_back(std::move(event));
    }
    return script;
}

// The pointer leads into the script's own map, so it must not be kept longer than the script.
const std::vector<InputScript::Event>* InputScript::EventsAt(int frameIndex) const {
    auto it = _frames.find(frameIndex);
    return it == _frames.end() ? nullptr : &it->second;
}

void InputScript::Apply(int frameIndex, InputSystem& input) const {
    const auto* events = EventsAt(frameIndex);
    if (!events) return;
    for (const Event& e : *events) {
        // Checked when read, so a failure here means the layouts changed under the script.
        Status s = e.dimensions == 1 ? input.SetControlValue(e.path, e.value.x) : input.SetControlValue(e.path, e.value);
        // A failed event is logged and the frame's remaining events are still queued.
        if (!s) Log::Error("input script: {}", s.ErrorMessage());
    }
}

}  // namespace engine
