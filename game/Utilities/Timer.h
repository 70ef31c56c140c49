#pragma once
#include <limits>

namespace Utilities {

/// A countdown on game time that its owner polls. A timer that was never set counts as expired.
class Timer {
public:
    Timer() = default;

    /// Restarts the countdown from the current game time; `duration` in seconds.
    void Set(float duration);
    /// More game time than the duration has passed since the last `Set` (strictly more: a zero-length timer
    /// is still running in the frame it was set).
    bool IsExpired() const;

private:
    float _timeFromStart = -std::numeric_limits<float>::infinity();
    float _duration = 0.0f;
};

}  // namespace Utilities
