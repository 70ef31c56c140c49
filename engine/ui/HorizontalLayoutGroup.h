#pragma once
// Lays its children out in a row, first child leftmost, each at its own width, vertically centred; the row
// sits at the left edge, the centre or the right edge. With a child size, every child takes that size, and a
// row too long for the group shrinks, children and spacing together, until it fits. Runs after every
// Update, so children added or removed during a frame are placed before that frame draws.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class HorizontalLayoutGroup final : public Component {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
public:
    /// Canvas units between two neighbours.
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    /// Canvas units before the first child.
    float paddingLeft() const { return _paddingLeft; }
    void SetPaddingLeft(float padding) { _paddingLeft = padding; }
    /// 0 left, 1 centre, 2 right (padding then counts from the right edge).
    int childAlignment() const { return _childAlignment; }
    void SetChildAlignment(int alignment) { _childAlignment = alignment; }
    /// Canvas units every child is given, before shrinking to fit; (0, 0) lets children keep their own.
    Vector2 childSize() const { return _childSize; }
    void SetChildSize(Vector2 size) { _childSize = size; }

    /// Places the active children that carry a RectTransform and are not being destroyed.
    void Layout();
    void LateUpdate() override { Layout(); }
    void Start() override { Layout(); }
    void Describe(FieldVisitor& v) override;

private:
    float _spacing = 0.0f;
    float _paddingLeft = 0.0f;
    int _childAlignment = 0;
    Vector2 _childSize{0.0f};
    // Laid out every frame: the list keeps its capacity so a layout pass does not allocate.
    std::vector<RectTransform*> _slots;
};

}  // namespace engine
