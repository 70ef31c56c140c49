#pragma once
// Global shader values: named vectors any drawing code may read (the player's screen position for the
// vignette, for instance). Stored until changed; unknown names read as zero.
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {

using Vector4 = glm::vec4;

class Shader {
public:
    /// A stable id per name, for callers that set a value every frame.
    static int PropertyToID(std::string_view name);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalVector(int propertyId, Vector4 value);
    static Vector4 GetGlobalVector(std::string_view name);
    static Vector4 GetGlobalVector(int propertyId);
    /// Whether the value was ever set.
    static bool HasGlobalVector(std::string_view name);
    /// Forgets every value (tests, a fresh run).
    static void ClearGlobals();
};

}  // namespace engine
