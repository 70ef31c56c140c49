#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Room.h"

namespace engine::physics {

namespace {

// A box spanning more cells than this goes on the direct list instead of filling the table.
constexpr int64_t kMaxCellsPerBox = 64;
constexpr int32_t kCellLimit = 1 << 28;
constexpr size_t kSizeSamples = 128;

// A dense grid has up to 1,024 cells: a level's grid fits the first room its lists take.
constexpr size_t kFirstRoom = 2048;

}  // namespace

void BroadPhaseGrid::FindPairs(const std::vector<BroadPhaseBox>& boxes, std::vector<std::pair<int32_t, int32_t>>& out) {
    if (boxes.size() < 2) return;
    _triggers.clear();
    for (int32_t i = 0; i < static_cast<int32_t>(boxes.size()); ++i) {
        if (!boxes[static_cast<size_t>(i)].isTrigger) continue;
        _triggers.push_back(i);
        if (_triggers.size() > kDirectTriggers) break;
    }
    if (_triggers.size() <= kDirectTriggers) {
        PairsOfTriggers(boxes, out);
        return;
    }
    ChooseCellSize(boxes);
    FillTable(boxes);
    PairsInBuckets(boxes, out);
    PairsOfLarge(boxes, out);
}

// Cells about twice the typical shape: most shapes then sit in one to four cells and share a cell with
// few others. The median is used, so a handful of huge shapes cannot coarsen the grid for everyone.
void BroadPhaseGrid::ChooseCellSize(const std::vector<BroadPhaseBox>& boxes) {
    std::vector<float>& sizes = _sizes;
    sizes.clear();
    // A strided sample is plenty for a median and keeps this step independent of the count.
    size_t stride = std::max<size_t>(1, boxes.size() / kSizeSamples);
    for (size_t i = 0; i < boxes.size(); i += stride) {
        const Aabb& b = boxes[i].bounds;
        float extent = std::max(b.max.x - b.min.x, b.max.y - b.min.y);
        if (std::isfinite(extent)) sizes.push_back(extent);
    }
    float typical = 1.0f;
    if (!sizes.empty()) {
        auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
        std::nth_element(sizes.begin(), middle, sizes.end());
        typical = *middle;
    }
    _cellSize = std::max(typical * 2.0f, 1e-3f);
    _inverseCell = 1.0f / _cellSize;
}

// A floor by hand: the baseline x86-64 target has no floor instruction, and a library call per box side
// was most of the grid's cost. Any monotonic rounding would do; this one is exact.
int32_t BroadPhaseGrid::CellOf(float coordinate) const {
    float scaled = std::clamp(coordinate * _inverseCell, -static_cast<float>(kCellLimit), static_cast<float>(kCellLimit));
    auto cell = static_cast<int32_t>(scaled);
    return scaled < static_cast<float>(cell) ? cell - 1 : cell;
}

uint32_t BroadPhaseGrid::HashedBucket(int32_t cellX, int32_t cellY, uint32_t mask) {
    uint32_t h = static_cast<uint32_t>(cellX) * 0x9E3779B1u + static_cast<uint32_t>(cellY) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return h & mask;
}

// The layout's constants come in the `bucketOf` closure and the lists as plain pointers: writing through
// a member's pointer would make the compiler read every member again for each cell.
template <typename BucketOf>
void BroadPhaseGrid::CountCells(size_t n, BucketOf bucketOf) {
    const CellRange* ranges = _ranges.data();
    const uint8_t* isLarge = _isLarge.data();
    uint32_t* cellBucket = _cellBucket.data();
    uint32_t* counts = _bucketStart.data() + 1;
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        if (isLarge[i]) continue;
        const CellRange r = ranges[i];
        for (int32_t y = r.y0; y <= r.y1; ++y) {
            for (int32_t x = r.x0; x <= r.x1; ++x) {
                uint32_t bucket = bucketOf(x, y);
                cellBucket[k++] = bucket;
                ++counts[bucket];
            }
        }
    }
}

// A level packed with shapes fills most cells of its extent: then a plain array over that extent beats
// the hash (no collisions, neighbouring cells side by side). Scattered shapes get the hash.
size_t BroadPhaseGrid::ChooseLayout(size_t total) {
    int32_t x0 = kCellLimit, y0 = kCellLimit, x1 = -kCellLimit, y1 = -kCellLimit;
    for (size_t i = 0; i < _ranges.size(); ++i) {
        if (_isLarge[i]) continue;
        const CellRange& r = _ranges[i];
        x0 = std::min(x0, r.x0);
        y0 = std::min(y0, r.y0);
        x1 = std::max(x1, r.x1);
        y1 = std::max(y1, r.y1);
    }
    int64_t area = x1 < x0 ? 0 : (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1);
    _dense = area > 0 && area <= static_cast<int64_t>(std::max<size_t>(4 * total, 1024));
    if (_dense) {
        _originX = x0;
        _originY = y0;
        _width = static_cast<uint32_t>(x1 - x0 + 1);
        return static_cast<size_t>(area);
    }
    size_t buckets = 16;
    while (buckets < total * 2) buckets *= 2;
    _mask = static_cast<uint32_t>(buckets - 1);
    return buckets;
}

// Counting sort of (cell, box) entries by bucket: count, prefix sums, fill.
void BroadPhaseGrid::FillTable(const std::vector<BroadPhaseBox>& boxes) {
    const size_t n = boxes.size();
    _ranges.resize(n);
    MakeRoom(_isLarge, n, kFirstRoom);
    _isLarge.assign(n, 0);
    _large.clear();
    size_t total = 0;
    for (size_t i = 0; i < n; ++i) {
        const Aabb& b = boxes[i].bounds;
        bool finite = std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
        CellRange r{CellOf(b.min.x), CellOf(b.min.y), CellOf(b.max.x), CellOf(b.max.y)};
        int64_t cells = (int64_t{r.x1} - r.x0 + 1) * (int64_t{r.y1} - r.y0 + 1);
        if (!finite || cells > kMaxCellsPerBox) {
            _isLarge[i] = 1;
            _large.push_back(static_cast<int32_t>(i));
            continue;
        }
        _ranges[i] = r;
        total += static_cast<size_t>(cells);
    }
    size_t buckets = ChooseLayout(total);
    MakeRoom(_bucketStart, buckets + 1, kFirstRoom);
    _bucketStart.assign(buckets + 1, 0);
    // Each (box, cell) pair's bucket, worked out once for the count and the fill.
    MakeRoom(_cellBucket, total, kFirstRoom);
    _cellBucket.resize(total);
    if (_dense) {
        CountCells(boxes.size(), [origin = Cell{_originX, _originY}, width = _width](int32_t x, int32_t y) {
            return static_cast<uint32_t>(y - origin.y) * width + static_cast<uint32_t>(x - origin.x);
        });
    } else {
        CountCells(boxes.size(), [mask = _mask](int32_t x, int32_t y) { return HashedBucket(x, y, mask); });
    }
    for (size_t b = 0; b < buckets; ++b) _bucketStart[b + 1] += _bucketStart[b];
    _entries.resize(total);
    // Triggers fill each bucket from the front, solids from the back, so the pair loop can start only
    // from triggers and never look at two solids.
    MakeRoom(_cursor, buckets, kFirstRoom);
    MakeRoom(_cursorBack, buckets, kFirstRoom);
    _cursor.assign(_bucketStart.begin(), _bucketStart.end() - 1);
    _cursorBack.assign(_bucketStart.begin() + 1, _bucketStart.end());
    const uint32_t* cellBucket = _cellBucket.data();
    uint32_t* front = _cursor.data();
    uint32_t* back = _cursorBack.data();
    Entry* entries = _entries.data();
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        if (_isLarge[i]) continue;
        const CellRange r = _ranges[i];
        const bool trigger = boxes[i].isTrigger;
        for (int32_t y = r.y0; y <= r.y1; ++y) {
            for (int32_t x = r.x0; x <= r.x1; ++x) {
                uint32_t bucket = cellBucket[k++];
                uint32_t slot = trigger ? front[bucket]++ : --back[bucket];
                entries[slot] = {x, y, static_cast<int32_t>(i), trigger};
            }
        }
    }
}

void BroadPhaseGrid::PairsInBuckets(const std::vector<BroadPhaseBox>& boxes,
                                    std::vector<std::pair<int32_t, int32_t>>& out) {
    const size_t buckets = _bucketStart.size() - 1;
    for (size_t bucket = 0; bucket < buckets; ++bucket) {
        uint32_t begin = _bucketStart[bucket], end = _bucketStart[bucket + 1];
        // Triggers lead the bucket: each pairs with every entry after it; solids only get paired.
        for (uint32_t i = begin; i + 1 < end && _entries[i].isTrigger; ++i) {
            const Entry e = _entries[i];
            const CellRange& ra = _ranges[e.box];
            for (uint32_t j = i + 1; j < end; ++j) {
                const Entry& f = _entries[j];
                if (f.cellX != e.cellX || f.cellY != e.cellY) continue;  // another cell hashed alike
                // Two boxes share every cell their overlap covers; only the cell holding the overlap's
                // lower left corner reports them (the cell of a larger coordinate is never smaller).
                const CellRange& rb = _ranges[f.box];
                if (std::max(ra.x0, rb.x0) != e.cellX || std::max(ra.y0, rb.y0) != e.cellY) continue;
                if (!boxes[e.box].bounds.Overlaps(boxes[f.box].bounds)) continue;
                out.push_back(e.box < f.box ? std::pair{e.box, f.box} : std::pair{f.box, e.box});
            }
        }
    }
}

void BroadPhaseGrid::PairsOfTriggers(const std::vector<BroadPhaseBox>& boxes,
                                     std::vector<std::pair<int32_t, int32_t>>& out) {
    const auto count = static_cast<int32_t>(boxes.size());
    for (int32_t trigger : _triggers) {
        const Aabb& a = boxes[static_cast<size_t>(trigger)].bounds;
        for (int32_t other = 0; other < count; ++other) {
            const BroadPhaseBox& b = boxes[static_cast<size_t>(other)];
            // Two triggers meet once, from the lower index.
            if (other == trigger || (b.isTrigger && other < trigger) || !a.Overlaps(b.bounds)) continue;
            out.push_back(trigger < other ? std::pair{trigger, other} : std::pair{other, trigger});
        }
    }
}

void BroadPhaseGrid::PairsOfLarge(const std::vector<BroadPhaseBox>& boxes, std::vector<std::pair<int32_t, int32_t>>& out) {
    for (int32_t large : _large) {
        const BroadPhaseBox& a = boxes[large];
        for (int32_t other = 0; other < static_cast<int32_t>(boxes.size()); ++other) {
            // Two large boxes meet once, from the lower index.
            if (other == large || (_isLarge[other] && other < large)) continue;
            const BroadPhaseBox& b = boxes[other];
            if (!(a.isTrigger || b.isTrigger) || !a.bounds.Overlaps(b.bounds)) continue;
            out.push_back(large < other ? std::pair{large, other} : std::pair{other, large});
        }
    }
}

}  // namespace engine::physics
