// Where scene objects live. A swarm's creatures are made one after another, each a game object, its
// transforms and a dozen components; from the common heap they come interleaved, so a pass over every
// animator strides a creature's whole footprint and meets a cache miss at each one. Here every size has
// slabs of its own: objects of one type lie side by side in the order they were made, and a pass walks
// them the way the processor's prefetcher expects.
#include <array>
#include <new>

#include "engine/scene/Object.h"

// Under AddressSanitizer the common heap stays in charge, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_OBJECTS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_OBJECTS_FROM_HEAP 1
#endif
#endif

namespace engine {

namespace {

constexpr std::size_t kGrain = 16;  // what the common heap aligns to, and a multiple of every object's alignment
constexpr std::size_t kLargest = 4096;  // larger objects are few: they come from the heap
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

/// Main thread only, like the objects' instance table. Never freed, so objects that outlive static
/// destruction can still be deleted; slabs are kept for reuse rather than given back.
std::array<SizeClass, kClasses>& Classes() {
    static auto* classes = new std::array<SizeClass, kClasses>{};
    return *classes;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Object::operator new(std::size_t size) {
#ifdef ENGINE_OBJECTS_FROM_HEAP
    return ::operator new(size);
#else
    if (size > kLargest) return ::operator new(size);
    SizeClass& c = Classes()[ClassOf(size)];
    if (FreeBlock* block = c.freed) {
        c.freed = block->next;
        return block;
    }
    const std::size_t bytes = ClassOf(size) * kGrain;
    if (static_cast<std::size_t>(c.end - c.next) < bytes) {
        const std::size_t count = kSlabBytes / bytes;  // at least 16, as kLargest is a sixteenth of a slab
        c.next = static_cast<char*>(::operator new(count * bytes));
        c.end = c.next + count * bytes;
    }
    void* memory = c.next;
    c.next += bytes;
    return memory;
#endif
}

void Object::operator delete(void* memory, std::size_t size) noexcept {
#ifdef ENGINE_OBJECTS_FROM_HEAP
    ::operator delete(memory, size);
#else
    if (!memory) return;
    if (size > kLargest) {
        ::operator delete(memory, size);
        return;
    }
    SizeClass& c = Classes()[ClassOf(size)];
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = c.freed;
    c.freed = block;
#endif
}

// An object aligned beyond the heap's own alignment is rare enough to go to the heap.
void* Object::operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }

void Object::operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
    ::operator delete(memory, size, alignment);
}

}  // namespace engine
