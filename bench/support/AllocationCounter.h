#pragma once
// Counts heap allocations made by this process, so a benchmark can report allocations per frame.
#include <cstdint>

namespace bench_support {

/// Allocations since the process started (operator new, all forms).
uint64_t AllocationCount();

/// Reads the count around a region: `AllocationScope s; ...; s.Count()`. With SPIDER_ALLOCATION_TRACE=N in
/// the environment, the call stacks of the first N allocations made while a scope lives go to stderr.
class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    uint64_t Count() const { return AllocationCount() - _start; }

private:
    uint64_t _start;
};

}  // namespace bench_support
