#pragma once
// What the process holds right now: resident memory as the system counts it, and the bytes the program has
// allocated and not freed (from the sanitizer's allocator in the sanitizer build, from malloc otherwise).
#include <cstdint>

namespace soak {

struct MemoryReading {
    std::int64_t residentBytes = 0;
    std::int64_t heapBytes = 0;
};

MemoryReading ReadMemory();

}  // namespace soak
