#pragma once
// Internal: reading and writing the value shapes of the data format (vectors, colours, rects), with
// faults that say what was expected and what was found.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace engine::data {

using Json = nlohmann::json;

/// What a value is, for a fault message: `"fast"`, `12`, `an object`, `null`.
std::string DescribeValue(const Json& value);
/// Throws "expected <what>, got <value>" at `path`.
[[noreturn]] void FailExpected(const std::string& path, const char* what, const Json& got);

bool ReadBool(const Json& value, const std::string& path);
int ReadInt(const Json& value, const std::string& path);
float ReadFloat(const Json& value, const std::string& path);
std::string ReadString(const Json& value, const std::string& path);
Vector2 ReadVector2(const Json& value, const std::string& path);
/// [x, y] or [x, y, z]; a missing z takes `defaultZ`.
Vector3 ReadVector3(const Json& value, const std::string& path, float defaultZ = 0.0f);
/// [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
Color ReadColor(const Json& value, const std::string& path);
/// {"x", "y", "width", "height"}; missing keys are 0.
Rect ReadRect(const Json& value, const std::string& path);

/// Fails on the first key of `object` that is not in `known`.
void CheckKeys(const Json& object, const std::string& path, std::initializer_list<const char*> known,
               const char* what);

Json WriteVector(Vector2 v);
Json WriteVector(Vector3 v);
Json WriteColor(Color c);
Json WriteRect(const Rect& r);

}  // namespace engine::data
