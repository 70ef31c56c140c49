/*
 * Hashes keys into a power-of-two table, where masking wraps the probe. Reset must come before
 * Insert, and no more keys than announced should follow.
 */
#include "engine/physics/PairSet.h"

namespace engine::physics {

void PairSet::Reset(size_t count) {
    size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    _slots.assign(capacity, 0);
    _mask = capacity - 1;
}

size_t PairSet::Slot(uint64_t key) const {
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    return static_cast<size_t>(key) & _mask;
}

void PairSet::Insert(uint64_t key) {
    size_t i = Slot(key);
    while (_slots[i] != 0 && _slots[i] != key) i = (i + 1) & _mask;
    _slots[i] = key;
}

bool PairSet::Contains(uint64_t key) const {
    if (_slots.empty()) return false;
    for (size_t i = Slot(key);; i = (i + 1) & _mask) {
        if (_slots[i] == key) return true;
        if (_slots[i] == 0) return false;
    }
}

}  // namespace engine::physics
