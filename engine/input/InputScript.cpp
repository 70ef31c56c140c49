#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits [-]digits[.digits][e|E[+|-]digits]; false for a word of any other form.
bool ScanDecimal(std::string_view word, bool& negative, std::string_view& whole, std::string_view& fraction,
                 long& exponent) {
    auto digitsEnd = [&](size_t from) {
        while (from < word.size() && IsDigit(word[from])) ++from;
        return from;
    };
    size_t i = 0;
    negative = !word.empty() && word[0] == '-';
    if (negative) ++i;
    size_t end = digitsEnd(i);
    whole = word.substr(i, end - i);
    i = end;
    fraction = {};
    if (i < word.size() && word[i] == '.') {
        end = digitsEnd(++i);
        fraction = word.substr(i, end - i);
        i = end;
    }
    if (whole.empty() && fraction.empty()) return false;
    exponent = 0;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        bool below = ++i < word.size() && word[i] == '-';
        if (i < word.size() && (word[i] == '-' || word[i] == '+')) ++i;
        end = digitsEnd(i);
        if (end == i) return false;
        // Saturated: far beyond a float either way already.
        for (; i < end; ++i) exponent = std::min(exponent * 10 + (word[i] - '0'), 1000000L);
        if (below) exponent = -exponent;
    }
    return i == word.size();
}

// A number as scripts write it, [-]digits[.digits][e|E[+|-]digits]: the form is checked by hand and the value
// converted in the classic locale, so a script reads the same in every locale and with every standard library
// (a floating-point from_chars is not everywhere). Only finite values within a float's range pass: one NaN
// would spread through every transform the input reaches.
Status ReadNumber(std::string_view word, float& out) {
    auto fault = [&](const char* what) { return Error{fmt::format("\"{}\" {}", word, what)}; };
    bool negative = false;
    std::string_view whole, fraction;
    long exponent = 0;
    if (!ScanDecimal(word, negative, whole, fraction, exponent)) {
        std::string lower(word);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool nonFinite = lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
        return fault(nonFinite ? "is not a finite number" : "is not a number");
    }
    // The power of ten of the first significant digit tells a value too large for a float, or too small for
    // one, before any conversion and the same way everywhere.
    constexpr size_t none = std::string_view::npos;
    const size_t firstWhole = whole.find_first_not_of('0'), firstFraction = fraction.find_first_not_of('0');
    const long power = firstWhole != none      ? exponent + static_cast<long>(whole.size() - firstWhole) - 1
                       : firstFraction != none ? exponent - static_cast<long>(firstFraction) - 1
                                               : std::numeric_limits<long>::min();  // all zeros
    if (power > 38) return fault("is too large (the largest is 3.4e38)");
    if (power < -46) {  // zero, or below the smallest float
        out = negative ? -0.0f : 0.0f;
        return {};
    }
    std::istringstream in{std::string(word)};
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return fault("is too large (the largest is 3.4e38)");
    out = static_cast<float>(value);
    return {};
}

// The control the path names must exist and take a value of `dimensions` floats; `min` and `max` receive the
// values it can read.
Status CheckControl(std::string_view text, int dimensions, float& min, float& max) {
    auto path = ControlPath::Parse(text);
    if (!path) return Error{path.ErrorMessage()};
    const DeviceLayout* layout = path->layout().empty() ? nullptr : FindLayout(path->layout());
    if (!layout || layout->isAbstract || !path->HasControl())
        return Error{"\"" + std::string(text) + "\" must name a device layout and a control"};
    bool any = false;
    for (auto& c : layout->controls) {
        if (!path->MatchesControl(c)) continue;
        ValueKind kind = KindOf(c.kind);
        if ((dimensions == 1) != (kind == ValueKind::Float) || (dimensions == 2 && kind != ValueKind::Vector2))
            return Error{"\"" + c.path + "\" does not take " + (dimensions == 1 ? "one value" : "two values")};
        min = any ? std::max(min, c.minValue) : c.minValue;
        max = any ? std::min(max, c.maxValue) : c.maxValue;
        any = true;
    }
    if (!any) return Error{"no control \"" + std::string(text) + "\""};
    return {};
}

Status ParseLine(std::string_view line, int& frame, InputScript::Event& event) {
    auto words = Words(line);
    auto [end, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), frame);
    if (ec != std::errc() || end != words[0].data() + words[0].size() || frame < 0)
        return Error{"frame index \"" + std::string(words[0]) + "\" is not a whole number of 0 or more"};
    if (words.size() < 3) return Error{"expected: <frame> down|up|move|set <path> [values]"};
    std::string_view verb = words[1];
    event.path = std::string(words[2]);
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
        event.value = Vector2(0.0f);
        for (size_t i = 0; i < wanted; ++i)
            if (Status read = ReadNumber(words[3 + i], event.value[static_cast<int>(i)]); !read) return read;
    } else {
        return Error{"unknown event \"" + std::string(verb) + "\" (down, up, move or set)"};
    }
    float min = 0.0f, max = 0.0f;
    if (Status known = CheckControl(event.path, event.dimensions, min, max); !known) return known;
    // A stick pushed to 3e38 is a stick pushed all the way: what no device could send is clamped, not refused.
    event.value = glm::clamp(event.value, Vector2(min), Vector2(max));
    return {};
}

}  // namespace

Result<InputScript> InputScript::Load(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return Error{fileName + ": cannot read"};
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), fileName);
}

Result<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (Words(line).empty()) continue;
        int frame = 0;
        Event event;
        if (Status s = ParseLine(line, frame, event); !s)
            return Error{std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + s.ErrorMessage()};
        script._frames[frame].push_back(std::move(event));
    }
    return script;
}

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
        if (!s) Log::Error("input script: {}", s.ErrorMessage());
    }
}

}  // namespace engine
