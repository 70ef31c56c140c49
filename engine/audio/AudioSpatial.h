#pragma once
// How a positioned sound sits in a 2D stereo field around the listener.
#include "engine/audio/AudioManifest.h"
#include "engine/core/Math.h"

namespace engine {

struct SpatialMix {
    float gain = 1.0f;  ///< 0 to 1
    float pan = 0.0f;   ///< -1 full left, 0 centre, 1 full right
};

/// Full volume within the entry's minimum distance, silent from its maximum distance, linear in between;
/// the pan follows the horizontal offset but never leaves one ear silent. Non-spatial entries stay centred.
SpatialMix ComputeSpatialMix(const SoundEntry& entry, Vector3 sourceWorld, Vector3 listenerWorld);

/// Constant-power left and right channel levels, 0 to 255 each, 255 both at the centre.
void PanToLevels(float pan, int& left, int& right);

}  // namespace engine
