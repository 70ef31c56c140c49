#pragma once
// One note or drum hit at a time, as mono samples from its start until it has died away.
#include "tools/synth/Music.h"

#include <cstdint>
#include <vector>

namespace synth {

std::vector<float> RenderNote(Instrument instrument, float hz, float durationSeconds, std::uint32_t seed);
std::vector<float> RenderHit(Drum drum, std::uint32_t seed);

}  // namespace synth
