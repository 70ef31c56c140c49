#pragma once
// Broad phase of the contact pass: a uniform grid rebuilt every step, hashed into a flat table, so its
// cost follows the number of shapes and not the size of the level. Shapes far larger than the cells (a
// whole-level confiner) skip the grid and are tested against every box directly.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Shape2D.h"

namespace engine::physics {

struct BroadPhaseBox {
    Aabb bounds;
    bool isTrigger = false;
};

class BroadPhaseGrid {
public:
    /// Appends each pair (i, j), i < j indices into `boxes`, whose boxes overlap (touching counts) and
    /// of which at least one is a trigger, exactly once, in no particular order.
    void FindPairs(const std::vector<BroadPhaseBox>& boxes, std::vector<std::pair<int32_t, int32_t>>& out);

    /// Side of a cell in world units, chosen from the boxes of the last call.
    float cellSize() const { return _cellSize; }

    /// With this many triggers or fewer, each is tested against every box and no grid is built: a level's
    /// few triggers among its posts and walls cost a few tests each, where the grid costs hundreds of
    /// instructions a box.
    static constexpr size_t kDirectTriggers = 16;

private:
    struct CellRange {
        int32_t x0, y0, x1, y1;
    };
    struct Entry {
        int32_t cellX, cellY;
        int32_t box;
        bool isTrigger;
    };

    void ChooseCellSize(const std::vector<BroadPhaseBox>& boxes);
    int32_t CellOf(float coordinate) const;
    struct Cell {
        int32_t x, y;
    };
    static uint32_t HashedBucket(int32_t cellX, int32_t cellY, uint32_t mask);
    /// Fills `_cellBucket` with each small box's cells' buckets in box order and counts them per bucket.
    template <typename BucketOf>
    void CountCells(size_t n, BucketOf bucketOf);
    size_t ChooseLayout(size_t entryCount);
    void FillTable(const std::vector<BroadPhaseBox>& boxes);
    void PairsInBuckets(const std::vector<BroadPhaseBox>& boxes, std::vector<std::pair<int32_t, int32_t>>& out);
    void PairsOfLarge(const std::vector<BroadPhaseBox>& boxes, std::vector<std::pair<int32_t, int32_t>>& out);
    void PairsOfTriggers(const std::vector<BroadPhaseBox>& boxes, std::vector<std::pair<int32_t, int32_t>>& out);

    float _cellSize = 1.0f;
    float _inverseCell = 1.0f;
    uint32_t _mask = 0;
    bool _dense = false;
    int32_t _originX = 0, _originY = 0;
    uint32_t _width = 0;
    std::vector<CellRange> _ranges;
    std::vector<int32_t> _large;
    std::vector<int32_t> _triggers;
    std::vector<uint8_t> _isLarge;
    std::vector<uint32_t> _bucketStart;  // prefix sums: bucket b's entries are [start[b], start[b + 1])
    std::vector<uint32_t> _cursor;
    std::vector<uint32_t> _cursorBack;
    std::vector<uint32_t> _cellBucket;
    std::vector<Entry> _entries;
    std::vector<float> _sizes;
};

}  // namespace engine::physics
