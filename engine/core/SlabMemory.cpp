#include "engine/core/SlabMemory.h"

#include <array>
#include <thread>

#include "engine/core/Assert.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_SLABS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_SLABS_FROM_HEAP 1
#endif
#endif

namespace engine {

namespace {

constexpr std::size_t kGrain = 16;      // what the common heap aligns to
constexpr std::size_t kLargest = 4096;  // larger blocks are few: they come from the heap
constexpr std::size_t kClasses = kLargest / kGrain + 1;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

/// One size's freed blocks, reused last-freed first, and the rest of its newest slab.
struct SizeClass {
    FreeBlock* freed = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

/// Never freed, so objects that outlive static destruction can still give their memory back; slabs are
/// kept for reuse rather than returned.
[[maybe_unused]] std::array<SizeClass, kClasses>& Classes() {
    static auto* classes = new std::array<SizeClass, kClasses>{};
    return *classes;
}

void (*g_observer)() = nullptr;

/// The slabs keep no lock: every block is handed out and given back on the thread that first asked.
[[maybe_unused]] bool OnOwningThread() {
    static const std::thread::id owner = std::this_thread::get_id();
    return std::this_thread::get_id() == owner;
}

[[maybe_unused]] std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

}  // namespace

void SetSlabObserver(void (*observer)()) { g_observer = observer; }

void* SlabAllocate(std::size_t bytes) {
#ifdef ENGINE_SLABS_FROM_HEAP
    return ::operator new(bytes);
#else
    if (bytes > kLargest || bytes == 0) return ::operator new(bytes);
    ENGINE_ASSERT(OnOwningThread());
    if (g_observer) g_observer();
    SizeClass& c = Classes()[ClassOf(bytes)];
    if (FreeBlock* block = c.freed) {
        c.freed = block->next;
        return block;
    }
    const std::size_t blockBytes = ClassOf(bytes) * kGrain;
    if (static_cast<std::size_t>(c.end - c.next) < blockBytes) {
        const std::size_t count = kSlabBytes / blockBytes;  // at least 16, as kLargest is a sixteenth of a slab
        c.next = static_cast<char*>(::operator new(count * blockBytes));
        c.end = c.next + count * blockBytes;
    }
    void* block = c.next;
    c.next += blockBytes;
    return block;
#endif
}

void SlabFree(void* block, std::size_t bytes) noexcept {
#ifdef ENGINE_SLABS_FROM_HEAP
    ::operator delete(block);
#else
    if (!block) return;
    if (bytes > kLargest || bytes == 0) {
        ::operator delete(block);
        return;
    }
    ENGINE_ASSERT(OnOwningThread());
    SizeClass& c = Classes()[ClassOf(bytes)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = c.freed;
    c.freed = freed;
#endif
}

}  // namespace engine
