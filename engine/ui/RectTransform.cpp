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
    return (portrait && portrait->enabled() ? portrait->layout() : _layout).Place(parentRect);
}

Rect RectTransform::ScreenRect() const {
    Rect r = rect();
    Canvas* c = canvas();
    float scale = c ? c->scaleFactor() : 1.0f;
    return {r.xMin * scale, r.yMin * scale, r.width * scale, r.height * scale};
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void RectTransform::Describe(FieldVisitor& v) { _layout.Describe(v); }

}  // namespace engine
