/*
 * Computes a rectangle from its parent's and exposes the layout values to a FieldVisitor.
 */
#include "engine/ui/RectLayout.h"

#include "engine/scene/Fields.h"

namespace engine {

Rect RectLayout::Place(const Rect& parent) const {
    Vector2 lo = parent.min() + parent.size() * anchorMin;
    Vector2 hi = parent.min() + parent.size() * anchorMax;
    Vector2 size = (hi - lo) + sizeDelta;
    // With a 200 wide parent, anchors at 0.5 and width 100, pivot 0 gives min.x 100, pivot 1 gives
    // 0.
    Vector2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    Vector2 min = pivotAt - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

void RectLayout::Describe(FieldVisitor& v) {
    v.Field("_anchorMin", anchorMin);
    v.Field("_anchorMax", anchorMax);
    v.Field("_pivot", pivot);
    v.Field("_anchoredPosition", anchoredPosition);
    v.Field("_sizeDelta", sizeDelta);
}

}  // namespace engine
