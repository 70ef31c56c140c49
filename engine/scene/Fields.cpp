/*
 * Words a number range as a phrase for people to read, choosing the form by which of its two ends
 * are finite.
 */
#include "engine/scene/Fields.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

std::string FieldRange::Text() const {
    const bool lower = std::isfinite(min), upper = std::isfinite(max);
    if (lower && upper) return fmt::format("from {} to {}", min, max);
    if (lower) return minExcluded ? fmt::format("above {}", min) : fmt::format("{} or more", min);
    if (upper) return fmt::format("{} or less", max);
    return "any number";
}

}  // namespace engine
