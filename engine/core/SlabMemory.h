#pragma once
// Small blocks from slabs of their own size. A swarm's creatures are made one after another, each many
// objects and buffers; from the common heap they come interleaved, so a pass over every animator strides a
// creature's whole footprint and meets a cache miss at each one. From slabs, blocks of one size lie side by
// side in the order they were made, and a pass walks them the way the processor's prefetcher expects.
// Main thread only. Under AddressSanitizer every block comes from the common heap, so misuse is still caught.
#include <cstddef>
#include <new>

namespace engine {

/// A block of at least `bytes`, aligned to 16; give it back with SlabFree and the same size.
void* SlabAllocate(std::size_t bytes);
void SlabFree(void* block, std::size_t bytes) noexcept;

/// Called for every block handed out, reused or new: a block from a slab counts as an allocation for tools
/// that count them, as it did when it came from the heap.
void SetSlabObserver(void (*observer)());

/// For containers that belong to scene objects: their buffers then lie beside those of their kind.
template <typename T>
struct SlabAllocator {
    static_assert(alignof(T) <= 16, "slab blocks are aligned to 16");
    using value_type = T;
    SlabAllocator() = default;
    template <typename U>
    SlabAllocator(const SlabAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(SlabAllocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { SlabFree(block, n * sizeof(T)); }
    template <typename U>
    bool operator==(const SlabAllocator<U>&) const { return true; }
};

}  // namespace engine
