#pragma once
// Where a UI object sits while the screen is taller than wide: a second set of its RectTransform's anchors,
// pivot, position and size. The game asks the platform for landscape, but a desktop window or a browser may
// be portrait anyway, and a row of widgets laid out for a wide screen does not fit a narrow one.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PortraitLayout final : public Component {
    ENGINE_COMPONENT(PortraitLayout)
public:
    /// Read by the RectTransform beside it in place of its own values, as RectTransform documents them.
    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 a) { _anchorMin = a; }
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 a) { _anchorMax = a; }
    void SetAnchors(Vector2 a) { _anchorMin = _anchorMax = a; }
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 p) { _pivot = p; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 p) { _anchoredPosition = p; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 s) { _sizeDelta = s; }

    void Describe(FieldVisitor& v) override;

private:
    Vector2 _anchorMin{0.5f}, _anchorMax{0.5f};
    Vector2 _pivot{0.5f};
    Vector2 _anchoredPosition{0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
