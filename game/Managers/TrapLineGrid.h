#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace DefaultNamespace {
class Trap;
}

namespace Managers {

/// The scene's trap lines filed by the cells of a uniform grid their segments' bounds cover, so a creature
/// tests only the lines near it instead of every line laid in the level. Lines add themselves as they are
/// made, remove themselves as they go, and report when an end moves; a moved line is filed again before the
/// next look-up. Look-ups keep the registration order: of the lines that fit, the oldest is found.
class TrapLineGrid {
public:
    /// Side of a cell in world units: about a creature's width, so a look-up meets few lines in a crowd.
    static constexpr float kCellSize = 1.0f;

    void Add(DefaultNamespace::Trap* trap);
    void Remove(DefaultNamespace::Trap* trap);
    /// One of `trap`'s ends may have moved; cheap, the filing waits for the next look-up.
    void Moved(DefaultNamespace::Trap* trap);

    /// The oldest line whose filed bounds meet the circle at `center` and that `accepts` takes (the caller
    /// makes the exact test), or null. `accepts` is called with candidates in no particular order.
    template <typename Accept>
    DefaultNamespace::Trap* FindOldest(engine::Vector2 center, float radius, Accept&& accepts) {
        FileMovedLines();
        // Most of the time no line is laid at all, and every creature asks every physics step.
        if (_lines.empty()) return nullptr;
        const Line* best = nullptr;
        const float reach = radius + kSlack;
        auto consider = [&](const Line& line) {
            if (best && best->order <= line.order) return;
            // The bounds as last filed are where the line lies: a move files it again before a look-up.
            if (center.x < line.lo.x - reach || center.x > line.hi.x + reach || center.y < line.lo.y - reach ||
                center.y > line.hi.y + reach)
                return;
            if (accepts(line.trap)) best = &line;
        };
        CellBox box;
        if (!CellsOf(center - engine::Vector2(radius), center + engine::Vector2(radius), box)) {
            // A position off any sane map: every line is a candidate, as before there was a grid.
            for (const auto& [trap, line] : _lines) consider(line);
        } else {
            if (Meets(box, _filedCells))
                for (int y = box.y0; y <= box.y1; ++y)
                    for (int x = box.x0; x <= box.x1; ++x)
                        if (auto cell = _cells.find(Key(x, y)); cell != _cells.end())
                            for (const Line* line : cell->second) consider(*line);
            for (const Line* line : _unfiled) consider(*line);
        }
        return best ? best->trap : nullptr;
    }

    /// Lines known to the grid (for tests and diagnostics).
    std::size_t size() const { return _lines.size(); }

private:
    struct CellBox {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    struct Line {
        DefaultNamespace::Trap* trap = nullptr;
        std::uint64_t order = 0;
        CellBox box;           // the cells it is filed in; empty when it sits in _unfiled
        engine::Vector2 lo{0.0f}, hi{0.0f};  // the segment's bounds when it was filed
        bool unfiled = false;  // bounds off the map or too wide for cells: tested by every look-up
        bool moved = false;    // waiting in _moved to be filed again
    };

    // Bounds are grown by this much, so a circle touching a line exactly at a cell border still finds it,
    // whatever the rounding of the exact test.
    static constexpr float kSlack = 0.01f;

    static bool Meets(const CellBox& a, const CellBox& b) {
        return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
    }
    static std::int64_t Key(int x, int y) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
    }
    /// The cells covering [lo, hi] (grown a little against rounding); false when the box cannot be filed.
    static bool CellsOf(engine::Vector2 lo, engine::Vector2 hi, CellBox& box);

    void File(Line& line);
    void Unfile(Line& line);
    void FileMovedLines();

    std::unordered_map<const DefaultNamespace::Trap*, Line> _lines;
    std::unordered_map<std::int64_t, std::vector<const Line*>> _cells;
    std::vector<const Line*> _unfiled;
    // Covers every cell a line has been filed in since the grid was last empty: a look-up outside it meets
    // no filed line without reading a cell.
    CellBox _filedCells;
    std::vector<DefaultNamespace::Trap*> _moved;
    std::uint64_t _nextOrder = 0;
};

}  // namespace Managers
