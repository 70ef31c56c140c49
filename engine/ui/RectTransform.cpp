#include "engine/ui/RectTransform.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PortraitLayout.h"

namespace engine {

Rect RectTransform::rect() const {
    // A canvas covers the whole output whatever its own numbers say.
    if (Canvas* own = gameObject().GetComponent<Canvas>()) return own->rootRect();
    // The parent's rectangle: its RectTransform's, or the whole canvas when it has none.
    Rect parentRect;
    Transform* parent = transform().parent();
    RectTransform* parentLayout = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (parentLayout) {
        parentRect = parentLayout->rect();
    } else if (Canvas* c = canvas()) {
        parentRect = c->rootRect();
    }
    // A portrait screen may place the object elsewhere; a landscape one never pays for the look-up.
    const PortraitLayout* portrait = Screen::IsPortrait() ? GetComponent<PortraitLayout>() : nullptr;
    if (portrait && !portrait->enabled()) portrait = nullptr;
    Vector2 anchorMin = portrait ? portrait->anchorMin() : _anchorMin;
    Vector2 anchorMax = portrait ? portrait->anchorMax() : _anchorMax;
    Vector2 pivot = portrait ? portrait->pivot() : _pivot;
    Vector2 anchoredPosition = portrait ? portrait->anchoredPosition() : _anchoredPosition;
    Vector2 sizeDelta = portrait ? portrait->sizeDelta() : _sizeDelta;

    Vector2 lo = parentRect.min() + parentRect.size() * anchorMin;
    Vector2 hi = parentRect.min() + parentRect.size() * anchorMax;
    Vector2 size = (hi - lo) + sizeDelta;
    Vector2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    Vector2 min = pivotAt - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    Rect r = rect();
    Canvas* c = canvas();
    float scale = c ? c->scaleFactor() : 1.0f;
    return {r.xMin * scale, r.yMin * scale, r.width * scale, r.height * scale};
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void RectTransform::Describe(FieldVisitor& v) {
    v.Field("_anchorMin", _anchorMin);
    v.Field("_anchorMax", _anchorMax);
    v.Field("_pivot", _pivot);
    v.Field("_anchoredPosition", _anchoredPosition);
    v.Field("_sizeDelta", _sizeDelta);
}

}  // namespace engine
