#include "AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/SlabMemory.h"

namespace {
std::atomic<uint64_t> g_allocations{0};

// SPIDER_ALLOCATION_TRACE=N prints the call stacks of the first N allocations made while a measurement is
// under way (each as "file:offset" frames, for scripts/allocation-stacks.py to name).
int g_scopes = 0;  // measurements under way
long g_traceLeft = -1;  // -1: not read yet
thread_local bool g_tracing = false;

void TraceAllocation() {
    if (g_scopes == 0 || g_tracing) return;
    if (g_traceLeft < 0) {
        const char* limit = std::getenv("SPIDER_ALLOCATION_TRACE");
        g_traceLeft = limit ? std::atol(limit) : 0;
    }
    if (g_traceLeft == 0) return;
    --g_traceLeft;
    g_tracing = true;
    void* frames[24];
    int count = backtrace(frames, 24);
    std::fprintf(stderr, "ALLOCATION");
    for (int i = 1; i < count; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) && info.dli_fbase) {
            auto offset =
                static_cast<unsigned long>(static_cast<char*>(frames[i]) - static_cast<char*>(info.dli_fbase));
            std::fprintf(stderr, " %s:%lx", info.dli_fname, offset - 1);  // the call, not the return address
        }
    }
    std::fprintf(stderr, "\n");
    g_tracing = false;
}

void CountAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation();
}

// Blocks from the engine's slabs are allocations too, though most never reach operator new.
const bool g_slabsObserved = [] {
    engine::SetSlabObserver(&CountAllocation);
    return true;
}();
}  // namespace

namespace bench_support {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
AllocationScope::AllocationScope() : _start(AllocationCount()) { ++g_scopes; }
AllocationScope::~AllocationScope() { --g_scopes; }
}  // namespace bench_support

// Replacing the global allocation functions counts every allocation of the benchmark process.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
