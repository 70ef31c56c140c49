#pragma once
// The layout of a UI object inside its parent's rectangle (RectLayout: anchors, pivot, position, size). Sits
// beside the object's Transform; the UI reads only this. Units are canvas units (see Canvas). While the screen
// is portrait, a PortraitLayout beside it gives the layout instead (the setters here always write this one).
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin() const { return _layout.anchorMin; }
    void SetAnchorMin(Vector2 a) { _layout.anchorMin = a; }
    Vector2 anchorMax() const { return _layout.anchorMax; }
    void SetAnchorMax(Vector2 a) { _layout.anchorMax = a; }
    /// Both anchors at one point of the parent (a corner: (0, 0) bottom-left ... (1, 1) top-right).
    void SetAnchors(Vector2 a) { _layout.anchorMin = _layout.anchorMax = a; }
    /// Normalised within this rectangle; (0.5, 0.5) is the centre.
    Vector2 pivot() const { return _layout.pivot; }
    void SetPivot(Vector2 p) { _layout.pivot = p; }
    /// The pivot's offset from the anchor point (or the anchors' span at the pivot).
    Vector2 anchoredPosition() const { return _layout.anchoredPosition; }
    void SetAnchoredPosition(Vector2 p) { _layout.anchoredPosition = p; }
    /// Size beyond the anchors' span; the full size when both anchors coincide.
    Vector2 sizeDelta() const { return _layout.sizeDelta; }
    void SetSizeDelta(Vector2 s) { _layout.sizeDelta = s; }

    /// The rectangle in canvas units (origin at the canvas's bottom-left).
    Rect rect() const;
    /// The rectangle in screen pixels (origin bottom-left, as pointer positions).
    Rect ScreenRect() const;
    /// The canvas this object draws on: the nearest one up the hierarchy, or null.
    Canvas* canvas() const;

    void Describe(FieldVisitor& v) override;

private:
    RectLayout _layout;
};

}  // namespace engine
