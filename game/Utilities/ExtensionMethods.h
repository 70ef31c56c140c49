#pragma once
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"

namespace Utilities {

/// Helpers on vectors, rectangles and lists, taking the value they act on first.
class ExtensionMethods {
public:
    /// `rect` grown just enough to hold `point`; a point on or inside leaves it unchanged.
    static engine::Rect Encompass(engine::Rect rect, engine::Vector2 point);
    /// Whether the circle reaches the rectangle; touching an edge counts.
    static bool OverlapsCircle(engine::Rect rect, engine::Vector2 circleCenter, float radius);
    /// Both components equal within one part in a million of the larger magnitude (floor 8 epsilon).
    static bool ApproximatelyEqual(engine::Vector2 lhs, engine::Vector2 rhs);
    /// The relative tolerance shrinks to the floor at 0, so in practice only (0, 0) passes.
    static bool IsApproxZero(engine::Vector2 v);

    /// A random item, each as likely as its weight. An empty list gives the zero value of the item type and
    /// draws nothing. The weights are read in a first pass for the total and again, in order, up to the
    /// chosen item; the last item is the answer when the draw stays above every running sum (a NaN weight,
    /// or weights that changed between the passes).
    template <typename List, typename WeightGetter>
    static auto SelectWeighted(const List& items, WeightGetter weightGetter)
        -> std::remove_cvref_t<decltype(items[0])> {
        using Item = std::remove_cvref_t<decltype(items[0])>;
        if (items.size() == 0) return Item{};

        float total = 0.0f;
        for (const auto& item : items) total += weightGetter(item);

        float draw = engine::Random::Range(0.0f, total);
        float sum = 0.0f;
        for (const auto& item : items) {
            sum += weightGetter(item);
            if (draw <= sum) return item;
        }
        return items[items.size() - 1];
    }
};

}  // namespace Utilities
