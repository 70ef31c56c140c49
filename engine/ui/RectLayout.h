#pragma once
// Where a rectangle sits inside its parent's: anchors (fractions of the parent), a pivot (normalised within
// the rectangle), the pivot's offset from the anchors and a size added to the anchors' span. Canvas units.
#include "engine/core/Rect.h"

namespace engine {

class FieldVisitor;

struct RectLayout {
    Vector2 anchorMin{0.5f}, anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 anchoredPosition{0.0f};
    /// The full size when both anchors coincide.
    Vector2 sizeDelta{100.0f, 100.0f};

    /// The rectangle inside `parent`.
    Rect Place(const Rect& parent) const;
    /// The fields by their data names ("_anchorMin", "_anchorMax", "_pivot", "_anchoredPosition", "_sizeDelta").
    void Describe(FieldVisitor& v);
};

}  // namespace engine
