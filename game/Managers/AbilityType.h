#pragma once
#include <cstdint>

/// The one special silk the spider holds. The values index the silk line's materials and the HUD badges,
/// so they and their order are fixed.
enum class AbilityType : int32_t {
    None = 0,
    ThickRope = 1,  ///< the next creature a closed ring hurts takes double damage
    StunRope = 2,   ///< the next creature a closed ring hurts is stunned first
    ArmorRope = 3,  ///< the next cut of the silk line is absorbed
};
