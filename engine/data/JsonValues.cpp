/*
 * Converts between nlohmann values and the engine's numbers, strings, vectors, colours and rects.
 * Each reader checks the JSON type before it takes the value and throws a LoadFault on a mismatch,
 * so callers need no error check of their own. Vectors, rects and colour arrays all take their
 * numbers through ReadFloat, with the path extended so that a fault points at the single bad
 * number. The writers produce shapes that the matching readers accept.
 */
#include "engine/data/JsonValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/data/LoadFault.h"

namespace engine::data {

std::string DescribeValue(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array of " + std::to_string(value.size());
        case Json::value_t::null: return "null";
        default: break;
    }
    std::string text = value.dump();
    // Long text is cut to 37 characters plus the dots, so it takes 40 at most.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Never returns, which is why the readers can use the value right after their check without an
// else.
void FailExpected(const std::string& path, const char* what, const Json& got) {
    Fail(path, std::string("expected ") + what + ", got " + DescribeValue(got));
}

bool ReadBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) FailExpected(path, "true or false", value);
    return value.get<bool>();
}

int ReadInt(const Json& value, const std::string& path) {
    const char* what = "an integer from -2147483648 to 2147483647";
    // Each kind is range-checked in its own type: a cast first would wrap 18446744073709551615 to -1 and is
    // undefined for 1e300.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > uint64_t{INT32_MAX}) FailExpected(path, what, value);
        return static_cast<int>(value.get<uint64_t>());
    }
    // nlohmann also answers true here for unsigned numbers, so the unsigned branch has to come
    // first: 18446744073709551615 would not fit the int64_t below.
    if (value.is_number_integer()) {
        auto wide = value.get<int64_t>();
        if (wide < INT32_MIN || wide > INT32_MAX) FailExpected(path, what, value);
        return static_cast<int>(wide);
    }
    // 3.0 is a fair way to write 3; 3.5 is not.
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Both limits are exact as doubles, so the comparison is precise and the cast is reached
        // only with a whole number in range.
        if (d >= INT32_MIN && d <= INT32_MAX && d == std::floor(d)) return static_cast<int>(d);
        // A whole number that gets here is out of range, such as 3e9, and is told the limits; 3.5
        // falls through to the plainer message.
        if (d == std::floor(d)) FailExpected(path, what, value);
    }
    FailExpected(path, "an integer", value);
}

float ReadFloat(const Json& value, const std::string& path) {
    if (!value.is_number()) FailExpected(path, "a number", value);
    // A float holds up to about 3.4e38; past it the cast is undefined. Only text gives such a number: text
    // cannot spell infinity or NaN, and a copy of a live value that holds one keeps it.
    double d = value.get<double>();
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        Fail(path, DescribeValue(value) + " is too large for a number (the largest is 3.4e38)");
    return static_cast<float>(d);
}

std::string ReadString(const Json& value, const std::string& path) {
    if (!value.is_string()) FailExpected(path, "a string", value);
    return value.get<std::string>();
}

namespace {
// The numbers of an array of `min`..`max` numbers.
std::vector<float> ReadNumbers(const Json& value, const std::string& path, size_t min, size_t max,
                               const char* what) {
    // The size check lets callers index up to `min` without looking; entries past that need a size
    // test, as z and alpha get.
    if (!value.is_array() || value.size() < min || value.size() > max) FailExpected(path, what, value);
    std::vector<float> numbers;
    for (size_t i = 0; i < value.size(); ++i) numbers.push_back(ReadFloat(value[i], path + "/" + std::to_string(i)));
    return numbers;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Vector2 ReadVector2(const Json& value, const std::string& path) {
    auto n = ReadNumbers(value, path, 2, 2, "[x, y]");
    return {n[0], n[1]};
}

Vector3 ReadVector3(const Json& value, const std::string& path, float defaultZ) {
    auto n = ReadNumbers(value, path, 2, 3, "[x, y] or [x, y, z]");
    return {n[0], n[1], n.size() > 2 ? n[2] : defaultZ};
}

Color ReadColor(const Json& value, const std::string& path) {
    const char* what = "a colour [r, g, b, a] or \"#rrggbb(aa)\"";
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // The length is tested first, so text[0] is never read from an empty string.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') FailExpected(path, what, value);
        float channels[4] = {1, 1, 1, 1};
        // Takes two digits per channel, at i = 1, 3, 5 and, with nine characters, 7. "#ff8000"
        // gives 255, 128 and 0, so 1.0, about 0.502 and 0.0, and alpha keeps its 1.
        for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
            int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) FailExpected(path, what, value);
            channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    auto n = ReadNumbers(value, path, 3, 4, what);
    return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

Rect ReadRect(const Json& value, const std::string& path) {
    if (!value.is_object()) FailExpected(path, "a rect {\"x\", \"y\", \"width\", \"height\"}", value);
    CheckKeys(value, path, {"x", "y", "width", "height"}, "rect");
    auto get = [&](const char* key) {
        auto it = value.find(key);
        return it == value.end() ? 0.0f : ReadFloat(*it, path + "/" + key);
    };
    // A braced list is evaluated left to right, so with several bad values the fault names the
    // first in the order x, y, width, height.
    return {get("x"), get("y"), get("width"), get("height")};
}

// The caller must have checked that `object` is an object, because key() throws on the elements of
// an array. nlohmann keeps keys sorted by default, so the first unknown key is the first by name,
// not by place in the file.
void CheckKeys(const Json& object, const std::string& path, std::initializer_list<const char*> known,
               const char* what) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
        if (!ok) Fail(path + "/" + it.key(), std::string("unknown key '") + it.key() + "' in " + what);
    }
}

Json WriteVector(Vector2 v) { return Json::array({v.x, v.y}); }
Json WriteVector(Vector3 v) { return Json::array({v.x, v.y, v.z}); }
Json WriteColor(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
// A braced list of pairs that each start with a string becomes a JSON object; the vectors and
// colours above ask for an array by name.
Json WriteRect(const Rect& r) { return {{"x", r.xMin}, {"y", r.yMin}, {"width", r.width}, {"height", r.height}}; }

}  // namespace engine::data
