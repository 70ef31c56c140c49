#pragma once
// A set of contact pair keys, rebuilt every step: open addressing with linear probing, no removal.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics {

class PairSet {
public:
    /// Empties the set and sizes it for `count` keys.
    void Reset(size_t count);
    /// `key` must not be 0 (the empty slot).
    void Insert(uint64_t key);
    bool Contains(uint64_t key) const;

private:
    size_t Slot(uint64_t key) const;

    std::vector<uint64_t> _slots;
    size_t _mask = 0;
};

}  // namespace engine::physics
