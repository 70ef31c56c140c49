#pragma once
// The game's music tracks.
#include "tools/synth/Composer.h"

#include <vector>

namespace synth {

/// Every track the game names, in the game's order.
const std::vector<Style>& TrackStyles();

}  // namespace synth
