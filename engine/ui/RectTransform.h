#pragma once
// The layout of a UI object inside its parent's rectangle: anchors (fractions of the parent), a pivot, an
// offset of the pivot from the anchors and a size added to the anchors' span. Sits beside the object's
// Transform; the UI reads only this. Units are canvas units (see Canvas). While the screen is portrait, a
// PortraitLayout beside it gives the values instead (the setters here always write the landscape ones).
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 a) { _anchorMin = a; }
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 a) { _anchorMax = a; }
    /// Both anchors at one point of the parent (a corner: (0, 0) bottom-left ... (1, 1) top-right).
    void SetAnchors(Vector2 a) { _anchorMin = _anchorMax = a; }
    /// Normalised within this rectangle; (0.5, 0.5) is the centre.
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 p) { _pivot = p; }
    /// The pivot's offset from the anchor point (or the anchors' span at the pivot).
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 p) { _anchoredPosition = p; }
    /// Size beyond the anchors' span; the full size when both anchors coincide.
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 s) { _sizeDelta = s; }

    /// The rectangle in canvas units (origin at the canvas's bottom-left).
    Rect rect() const;
    /// The rectangle in screen pixels (origin bottom-left, as pointer positions).
    Rect ScreenRect() const;
    /// The canvas this object draws on: the nearest one up the hierarchy, or null.
    Canvas* canvas() const;

    void Describe(FieldVisitor& v) override;

private:
    Vector2 _anchorMin{0.5f}, _anchorMax{0.5f};
    Vector2 _pivot{0.5f};
    Vector2 _anchoredPosition{0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
