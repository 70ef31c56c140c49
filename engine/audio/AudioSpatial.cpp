#include "engine/audio/AudioSpatial.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A sound at the edge of hearing still reaches the far ear a little: fully one-sided sound is tiring.
constexpr float MaxPan = 0.8f;
}  // namespace

SpatialMix ComputeSpatialMix(const SoundEntry& entry, Vector3 sourceWorld, Vector3 listenerWorld) {
    if (!entry.spatial) return {};
    // The game is flat: depth does not count towards distance.
    Vector2 offset{sourceWorld.x - listenerWorld.x, sourceWorld.y - listenerWorld.y};
    float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    float minDistance = std::max(0.0f, entry.minDistanceWorld);
    float maxDistance = std::max(minDistance, entry.maxDistanceWorld);

    SpatialMix mix;
    if (distance <= minDistance) {
        mix.gain = 1.0f;
    } else if (distance >= maxDistance) {
        mix.gain = 0.0f;
    } else {
        mix.gain = 1.0f - (distance - minDistance) / (maxDistance - minDistance);
    }
    if (maxDistance > 0) mix.pan = std::clamp(offset.x / maxDistance * 2.0f, -1.0f, 1.0f) * MaxPan;
    return mix;
}

void PanToLevels(float pan, int& left, int& right) {
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * Mathf::PI / 4.0f;
    // Scaled so that the centre plays both sides unchanged.
    float scale = std::sqrt(2.0f);
    left = static_cast<int>(std::lround(std::min(1.0f, std::cos(angle) * scale) * 255.0f));
    right = static_cast<int>(std::lround(std::min(1.0f, std::sin(angle) * scale) * 255.0f));
}

}  // namespace engine
