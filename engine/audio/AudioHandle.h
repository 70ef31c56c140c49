#pragma once
// Handles of playing sounds and the anchors that attached sounds follow.
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

/// A playing sound. The empty handle (id 0) means "nothing was played"; a handle whose sound has ended or
/// been stopped stays set but tests as not playing through `AudioLibrary::IsPlaying`.
struct SoundHandle {
    std::uint32_t id = 0;

    bool IsSet() const { return id != 0; }
    explicit operator bool() const { return IsSet(); }
    friend bool operator==(SoundHandle, SoundHandle) = default;
};

/// What an attached sound follows. `key` identifies the followed object, so that sounds can be stopped by
/// name and object; `position` gives its current world position, and nothing once the object is gone
/// (the sound then stops, as if it had been a child of that object).
struct AudioAnchor {
    const void* key = nullptr;
    std::function<std::optional<Vector3>()> position;
};

}  // namespace engine
