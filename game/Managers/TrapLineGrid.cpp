/*
 * Keeps trap lines filed by grid cell as they are added, moved and removed. File reads a trap's
 * ends and stores the bounds and cell box in its Line; Unfile uses that stored box to find the
 * same cells again. Moved only queues a trap, and FileMovedLines empties the queue. The cells and
 * the unfiled list point at Line entries inside _lines, so an entry must be unfiled before it is
 * erased.
 */
#include "game/Managers/TrapLineGrid.h"

#include <algorithm>
#include <cmath>

#include "game/Trap.h"

namespace Managers {

namespace {
// Past this a coordinate is no place a creature walks; such a line is tested by every look-up instead.
constexpr float kFarthest = 1.0e6f;
// A line covering more cells than this is tested by every look-up rather than filed in each.
constexpr long kMostCells = 4096;

// Fills the gap with the last item instead of shifting the rest, which loses the list's order;
// look-ups compare order numbers, so they don't depend on it.
template <typename T>
void EraseOne(std::vector<T>& items, T item) {
    if (auto it = std::find(items.begin(), items.end(), item); it != items.end()) {
        *it = items.back();
        items.pop_back();
    }
}
}  // namespace

bool TrapLineGrid::CellsOf(engine::Vector2 lo, engine::Vector2 hi, CellBox& box) {
    for (float v : {lo.x, lo.y, hi.x, hi.y})
        if (!(std::fabs(v) < kFarthest)) return false;  // also false for NaN
    // Floor rounds down below zero too, so -0.3 lands in cell -1. For x from 0 to 2 the slack
    // gives -0.01 and 2.01, hence cells -1 to 2.
    box.x0 = static_cast<int>(std::floor((lo.x - kSlack) / kCellSize));
    box.y0 = static_cast<int>(std::floor((lo.y - kSlack) / kCellSize));
    box.x1 = static_cast<int>(std::floor((hi.x + kSlack) / kCellSize));
    box.y1 = static_cast<int>(std::floor((hi.y + kSlack) / kCellSize));
    // A box of 64 by 64 cells still passes; 65 by 64 makes 4160 and fails.
    return static_cast<long>(box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1) <= kMostCells;
}

void TrapLineGrid::Add(DefaultNamespace::Trap* trap) {
    auto [it, added] = _lines.try_emplace(trap);
    // A repeated add changes nothing, so the line keeps its first order number.
    if (!added) return;
    it->second.trap = trap;
    it->second.order = _nextOrder++;
    File(it->second);
}

void TrapLineGrid::Remove(DefaultNamespace::Trap* trap) {
    auto it = _lines.find(trap);
    if (it == _lines.end()) return;
    Unfile(it->second);
    if (it->second.moved) EraseOne(_moved, trap);
    _lines.erase(it);
    if (_lines.empty()) _filedCells = CellBox{};
}

void TrapLineGrid::Moved(DefaultNamespace::Trap* trap) {
    auto it = _lines.find(trap);
    if (it == _lines.end() || it->second.moved) return;
    it->second.moved = true;
    _moved.push_back(trap);
}

void TrapLineGrid::File(Line& line) {
    engine::Vector2 a = line.trap->Start(), b = line.trap->End();
    engine::Vector2 lo(std::min(a.x, b.x), std::min(a.y, b.y)), hi(std::max(a.x, b.x), std::max(a.y, b.y));
    line.lo = lo;
    line.hi = hi;
    CellBox box;
    if (!CellsOf(lo, hi, box)) {
        line.unfiled = true;
        line.box = CellBox{};
        _unfiled.push_back(&line);
        return;
    }
    line.unfiled = false;
    line.box = box;
    // x0 above x1 marks an empty box, so the first filed line sets the bounds outright.
    if (_filedCells.x0 > _filedCells.x1) {
        _filedCells = box;
    } else {
        _filedCells.x0 = std::min(_filedCells.x0, box.x0);
        _filedCells.y0 = std::min(_filedCells.y0, box.y0);
        _filedCells.x1 = std::max(_filedCells.x1, box.x1);
        _filedCells.y1 = std::max(_filedCells.y1, box.y1);
    }
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) _cells[Key(x, y)].push_back(&line);
}

void TrapLineGrid::Unfile(Line& line) {
    if (line.unfiled) {
        EraseOne(_unfiled, static_cast<const Line*>(&line));
        line.unfiled = false;
        return;
    }
    // The trap's ends may have moved since filing, so they can't tell which cells hold the line.
    const CellBox& box = line.box;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x)
            if (auto cell = _cells.find(Key(x, y)); cell != _cells.end())
                EraseOne(cell->second, static_cast<const Line*>(&line));
    line.box = CellBox{};
}

void TrapLineGrid::FileMovedLines() {
    for (DefaultNamespace::Trap* trap : _moved) {
        auto it = _lines.find(trap);
        if (it == _lines.end()) continue;
        // Unfile goes first because File overwrites the stored box.
        Unfile(it->second);
        File(it->second);
        it->second.moved = false;
    }
    _moved.clear();
}

}  // namespace Managers
