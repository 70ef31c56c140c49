#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiWorld.h"

namespace engine {

float Canvas::ScaleFactorFor(int width, int height) const {
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f || width <= 0 || height <= 0) return 1.0f;
    float logWidth = std::log2(static_cast<float>(width) / _referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(height) / _referenceResolution.y);
    float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const { return ScaleFactorFor(Screen::width, Screen::height); }

Rect Canvas::rootRect() const {
    float scale = scaleFactor();
    return {0.0f, 0.0f, Screen::width / scale, Screen::height / scale};
}

void Canvas::OnEnable() { gameObject().scene().Service<UiWorld>().Add(*this); }

void Canvas::Describe(FieldVisitor& v) {
    v.Field("_referenceResolution", _referenceResolution, FieldRange::Above(0));
    v.Field("_matchWidthOrHeight", _matchWidthOrHeight);
    v.Field("_sortingOrder", _sortingOrder);
}

}  // namespace engine
