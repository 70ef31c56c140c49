#pragma once
#include <cstdint>

namespace engine {

/// The loop's clocks. Written only by the loop (and by tests that drive it); read by everyone.
struct Time {
    /// Seconds of game time since the run started; advances by the frame delta once per frame,
    /// and by the physics-step length inside each physics step.
    static inline double time = 0.0;
    /// The current delta: the physics-step length inside a physics step, the frame delta elsewhere.
    static inline float deltaTime = 0.0f;
    /// Exponentially smoothed frame delta, for display and animation speeds.
    static inline float smoothDeltaTime = 0.0f;
    /// Seconds per physics step.
    static inline float fixedDeltaTime = 0.02f;
    /// Frames per second the loop aims for; -1 means as fast as the display allows.
    static inline int targetFrameRate = -1;
    /// Frames run so far.
    static inline int64_t frameCount = 0;
    /// True while the loop runs a physics step.
    static inline bool inFixedTimeStep = false;
    /// Longest frame delta the loop accepts; a longer stall is cut to this.
    static inline float maximumDeltaTime = 1.0f / 3.0f;

    /// Game time as a float, the way components read it.
    static float Now() { return static_cast<float>(time); }
    static void Reset();
};

}  // namespace engine
