#pragma once
// The end of a silk line: a copy of the line's renderer animates for a moment and is removed, so the live
// renderer can take the next line at once. Pulled onto a captured creature while fading out, or retracting
// towards the newest point, fast at first.
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine
namespace Managers {
class VFXManager;
}

class SpawnRingVisual {
public:
    struct Request {
        /// The live renderer; copied whole (its own object) at the start.
        engine::LineRenderer* source = nullptr;
        /// The ring that closed, or null (release, length stop, cut). Read only before the first wait.
        const std::span<const engine::Vector2>* ring = nullptr;
        /// The creature to pull the line onto, or null.
        engine::Transform* captured = nullptr;
        /// Seconds of game time; 0 removes the copy within the caller's step.
        float durationSeconds = 0.6f;
        Managers::VFXManager* vfxManager = nullptr;
        /// The most positions the live line can hold: the copy and the animation's lists keep room for that
        /// many from their first ring, so a longer ring later takes no memory.
        int positionsAtMost = 0;
    };

    /// The whole animation; start it as a routine of the line's owner. Runs at once up to its first wait.
    static engine::Routine Run(Request request);

    /// Rings of at least this many points get the fill and the particle burst.
    static constexpr int MinRingEffectPoints = 4;

    /// Cubic ease-in of the elapsed fraction: how far the pull has gone, unclamped.
    static float PullFraction(float remainingSeconds, float durationSeconds);
    /// Cubic of the remaining fraction, clamped to [0, 1]: how much of the line is still shown.
    static float RetractFraction(float remainingSeconds, float durationSeconds);
    /// Every position moved `k` of the way to `target` (z flattened as it goes).
    static void PullPositions(const std::vector<engine::Vector3>& start, engine::Vector2 target, float k,
                              std::vector<engine::Vector3>& out);
    /// Positions still shown, ⌊k · total⌋.
    static int RetractCount(float k, int totalCount);
};
