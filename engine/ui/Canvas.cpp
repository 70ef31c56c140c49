/*
 * Derives the scale between screen pixels and canvas units from the current output size on each
 * call, so a resize needs no notification. The root rectangle divides the output by that same
 * scale, and enabling the canvas registers it with its scene's UiWorld.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiWorld.h"

namespace engine {

float Canvas::ScaleFactorFor(int width, int height) const {
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f || width <= 0 || height <= 0) return 1.0f;
    // A turned screen is scaled as the same screen held the other way.
    if (_turnWithScreen && height > width) std::swap(width, height);
    float logWidth = std::log2(static_cast<float>(width) / _referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(height) / _referenceResolution.y);
    float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms multiplies the ratios: half the reference width at full height gives -1
    // and 0, so a match of 0.5 yields 2^-0.5, about 0.707.
    float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    // The floor applies after the blend: 0.2 mm at 10 pixels per millimetre keeps a unit at 2
    // pixels or more.
    return std::max(scale, _minimumUnitMillimetres * Screen::pixelsPerMillimetre);
}

float Canvas::scaleFactor() const { return ScaleFactorFor(Screen::width, Screen::height); }

Rect Canvas::rootRect() const {
    float scale = scaleFactor();
    return {0.0f, 0.0f, Screen::width / scale, Screen::height / scale};
}

void Canvas::OnEnable() { gameObject().scene().Service<UiWorld>().Add(*this); }

void Canvas::Describe(FieldVisitor& v) {
    v.Field("_referenceResolution", _referenceResolution);
    v.Field("_matchWidthOrHeight", _matchWidthOrHeight);
    v.Field("_turnWithScreen", _turnWithScreen);
    v.Field("_minimumUnitMillimetres", _minimumUnitMillimetres);
    v.Field("_sortingOrder", _sortingOrder);
}

}  // namespace engine
