#pragma once
#include <cstddef>
// Asking for memory ahead of use, for walks over lists of objects that lie all over the heap.

namespace engine {

/// Asks for the first two cache lines at `address`; never faults, even on a stale pointer.
inline void PrefetchObject(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    const char* bytes = static_cast<const char*>(address);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
#else
    (void)address;
#endif
}

/// Asks for the first `lines` cache lines at `address`; never faults.
inline void PrefetchObject(const void* address, int lines) {
#if defined(__GNUC__) || defined(__clang__)
    const char* bytes = static_cast<const char*>(address);
    for (int i = 0; i < lines; ++i) __builtin_prefetch(bytes + 64 * i);
#else
    (void)address;
    (void)lines;
#endif
}

/// How far ahead a walk asks: far enough to cover a miss, near enough to stay in the cache.
constexpr unsigned kPrefetchAhead = 8;

/// A walk over fewer items than this asks for nothing ahead: what it reads stays in the cache from one frame
/// to the next, and asking costs more than it saves (a level's dozen creatures, or a swarm of a hundred).
constexpr size_t kPrefetchFrom = 256;

}  // namespace engine
