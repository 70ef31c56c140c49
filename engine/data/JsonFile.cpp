/*
 * Reads a whole JSON file into memory and parses it, returning faults as a Status whose text
 * starts with the path, not as parse exceptions.
 */
#include "engine/data/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine::data {

bool FileExists(const std::string& path) {
    std::error_code ignored;
    // The error_code overload does not throw on a file system error; it yields false, as a
    // directory does.
    return std::filesystem::is_regular_file(path, ignored);
}

Status ReadJsonFile(const std::string& path, nlohmann::json& out) {
    if (!FileExists(path)) return Error{path + ": missing file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    try {
        // `out` is assigned only after parsing succeeds, so malformed text leaves it as it was.
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...";
        // the bracketed tag means nothing to a level author.
        std::string detail = e.what();
        if (auto end = detail.find("] "); detail.rfind("[json.", 0) == 0 && end != std::string::npos)
            detail = detail.substr(end + 2);
        return Error{path + ": malformed JSON: " + detail};
    }
    return {};
}

}  // namespace engine::data
