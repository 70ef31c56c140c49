#include "MemoryReading.h"

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (g++ ships no header declaring it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {

MemoryReading ReadMemory() {
    MemoryReading reading;
    // statm: total and resident size, in pages.
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        long long total = 0, resident = 0;
        if (std::fscanf(statm, "%lld %lld", &total, &resident) == 2)
            reading.residentBytes = resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
        std::fclose(statm);
    }
#if defined(__SANITIZE_ADDRESS__)
    // Freed blocks wait in the sanitizer's quarantine, so resident memory rises until it is full; the live
    // count does not.
    reading.heapBytes = static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    struct mallinfo2 info = mallinfo2();
    reading.heapBytes = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
    return reading;
}

}  // namespace soak
