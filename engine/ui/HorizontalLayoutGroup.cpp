/*
 * Collects the eligible children, measures the row they would make, then places them from left to
 * right. Measuring has to finish first, because both the shrink factor and the starting x depend
 * on the total width.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::Layout() {
    // A child destroyed this frame still exists until the frame ends; it must not hold a slot.
    std::vector<RectTransform*>& slots = _slots;
    slots.clear();
    Transform& row = transform();
    for (int i = 0; i < row.childCount(); ++i) {
        GameObject& child = row.GetChild(i)->gameObject();
        if (child.IsDestroyRequested() || !child.activeSelf()) continue;
        if (auto* rect = child.GetComponent<RectTransform>()) slots.push_back(rect);
    }
    float available = 0.0f;
    if (auto* own = GetComponent<RectTransform>()) available = own->rect().width;
    // Both sides must be positive; otherwise children keep their own sizes and the row is never
    // shrunk.
    bool sized = _childSize.x > 0.0f && _childSize.y > 0.0f;
    float spacing = _spacing;
    float width = 0.0f;
    for (RectTransform* rect : slots) width += sized ? _childSize.x : rect->sizeDelta().x;
    if (!slots.empty()) width += spacing * float(slots.size() - 1);
    // Sized children shrink with the spacing, so a crowded row keeps its proportions inside the group.
    float room = available - _paddingLeft;
    // Three children of 100 with spacing 10 need 320; in a room of 160 the factor is 0.5, giving
    // widths of 50 and gaps of 5. A negative room counts as zero.
    float shrink = sized && width > room && width > 0.0f ? std::max(0.0f, room) / width : 1.0f;
    width *= shrink;
    spacing *= shrink;

    float x = _paddingLeft;
    if (_childAlignment == 1) x = (available - width) * 0.5f;
    if (_childAlignment == 2) x = available - _paddingLeft - width;
    for (RectTransform* rect : slots) {
        rect->SetAnchors({0.0f, 0.5f});
        // With anchor and pivot both at the left middle, x is the distance from the group's left
        // edge to the child's.
        rect->SetPivot({0.0f, 0.5f});
        rect->SetAnchoredPosition({x, 0.0f});
        if (sized) rect->SetSizeDelta(_childSize * shrink);
        // Read after the resize above, so the step uses the shrunken width.
        x += rect->sizeDelta().x + spacing;
    }
}

void HorizontalLayoutGroup::Describe(FieldVisitor& v) {
    v.Field("_spacing", _spacing);
    v.Field("_paddingLeft", _paddingLeft);
    v.Field("_childAlignment", _childAlignment);
    v.Field("_childSize", _childSize);
}

}  // namespace engine
