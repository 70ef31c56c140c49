/*
 * Turns JSON text, read from disk or handed in, into an nlohmann value, and nlohmann's exceptions
 * into an Error that begins with the source name. ReadJsonFile loads the whole file and passes its
 * text to ParseJsonText, so both give the same messages. The local helpers reshape nlohmann's
 * wording for those messages.
 */
#include "engine/data/JsonFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine::data {

namespace {
// nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."; the
// bracketed tag means nothing to a level author.
std::string Untagged(const char* what) {
    std::string detail = what;
    if (auto end = detail.find("] "); detail.rfind("[json.", 0) == 0 && end != std::string::npos)
        detail = detail.substr(end + 2);
    return detail;
}

// Where the first number too large for a double stands: nlohmann names the number ("number overflow
// parsing '1e400'") but not its place.
std::string PlaceOfNumber(std::string_view text, const std::string& detail) {
    size_t open = detail.find('\''), close = detail.rfind('\'');
    // Needs at least one character between two quotes; otherwise the message goes out without a
    // place.
    if (open == std::string::npos || close <= open + 1) return "";
    size_t at = text.find(std::string_view(detail).substr(open + 1, close - open - 1));
    if (at == std::string_view::npos) return "";
    size_t lineStart = text.rfind('\n', at);
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + at, '\n'));
    return " at line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}
}  // namespace

// A directory does not count as a file, and a path that cannot be queried gives false instead of
// an exception.
bool FileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

Status ReadJsonFile(const std::string& path, nlohmann::json& out) {
    if (!FileExists(path)) return Error{path + ": missing file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), path, out);
}

Status ParseJsonText(std::string_view text, const std::string& source, nlohmann::json& out) {
    try {
        // `out` is assigned only when the whole text parses, so a fault leaves its old value.
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return Error{source + ": malformed JSON: " + Untagged(e.what())};
    } catch (const nlohmann::json::out_of_range& e) {
        std::string detail = Untagged(e.what());
        return Error{source + ": malformed JSON: a number too large" + PlaceOfNumber(text, detail) + " (" + detail +
                     ")"};
    } catch (const nlohmann::json::exception& e) {
        return Error{source + ": malformed JSON: " + Untagged(e.what())};
    }
    return {};
}

}  // namespace engine::data
