#pragma once
#include <cstdint>

namespace DefaultNamespace::Controllers {

/// The stat a stat change acts on. The values are stored in editor data, so they and their order are fixed.
enum class StatType : int32_t {
    Rope = 0,
    Speed = 1,
    Roll = 2,
    Damage = 3,
    /// Acts on `Health` of any health record (not on `MaxHealth`): a heal or hurt that also reaches creatures.
    MaxHealth = 4,
    ThickRope = 5,
    StunRope = 6,
    ArmorRope = 7,
    RopeCutPenalty = 8,
    Health = 9,
};

}  // namespace DefaultNamespace::Controllers
