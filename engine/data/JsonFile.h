#pragma once
// Internal: one JSON file from disk, with the faults a level author can act on.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine::data {

bool FileExists(const std::string& path);
/// Parses the file into `out`; fails naming the file: missing, unreadable, or malformed (line and column).
Status ReadJsonFile(const std::string& path, nlohmann::json& out);
/// Parses text that stands for the file `source` in messages; the faults are those of ReadJsonFile.
Status ParseJsonText(std::string_view text, const std::string& source, nlohmann::json& out);

}  // namespace engine::data
