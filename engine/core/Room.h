#pragma once
// Room in kept buffers for sizes that creep upwards (shots in flight, the largest ring so far).
#include <algorithm>
#include <cstddef>

namespace engine {

/// Gives `buffer` room for `count` elements before an assign() or resize() that would otherwise grow it to
/// exactly `count`, so every new largest size reached the heap again. The room doubles, as it does for
/// push_back, and starts at `firstRoom` where the usual size is known.
template <typename Vector>
void MakeRoom(Vector& buffer, size_t count, size_t firstRoom = 0) {
    if (count > buffer.capacity()) buffer.reserve(std::max({count, 2 * buffer.capacity(), firstRoom}));
}

}  // namespace engine
