#include "game/Utilities/Timer.h"

#include "engine/core/Time.h"

namespace Utilities {

void Timer::Set(float duration) {
    _timeFromStart = engine::Time::Now();
    _duration = duration;
}

// Never set: now minus negative infinity is positive infinity, which exceeds any duration.
bool Timer::IsExpired() const { return engine::Time::Now() - _timeFromStart > _duration; }

}  // namespace Utilities
