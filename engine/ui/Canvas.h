#pragma once
// A screen-space canvas: the root of a UI tree, drawn over the world. Layout works in canvas units, which
// the canvas scales to the output so a HUD designed for the reference resolution fits any window.
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    /// The resolution the layout is designed for, in canvas units.
    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    /// 0 scales by width, 1 by height, between blends the two (in log space, so 0.5 keeps the area).
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    /// In a portrait output the reference turns too (1920 x 1080 reads as 1080 x 1920, and matching the
    /// height becomes matching the width), so a landscape design keeps its scale on a phone held upright.
    bool turnWithScreen() const { return _turnWithScreen; }
    void SetTurnWithScreen(bool turn) { _turnWithScreen = turn; }
    /// The least a canvas unit may measure on the screen, in millimetres (Screen::pixelsPerMillimetre); on a
    /// dense phone screen the canvas scales up past its reference so texts and buttons stay readable and
    /// thumb-sized. 0 leaves the scale to the reference alone.
    float minimumUnitMillimetres() const { return _minimumUnitMillimetres; }
    void SetMinimumUnitMillimetres(float millimetres) { _minimumUnitMillimetres = millimetres; }
    /// Higher orders draw later (on top) and are hit first.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Screen pixels per canvas unit for an output of that size at Screen::pixelsPerMillimetre (1 for a
    /// degenerate reference).
    float ScaleFactorFor(int screenWidthPixels, int screenHeightPixels) const;
    /// As ScaleFactorFor the current output size (engine::Screen).
    float scaleFactor() const;
    /// The whole output in canvas units, origin bottom-left.
    Rect rootRect() const;

    void OnEnable() override;
    void Describe(FieldVisitor& v) override;

private:
    Vector2 _referenceResolution{1920.0f, 1080.0f};
    float _matchWidthOrHeight = 1.0f;
    bool _turnWithScreen = false;
    float _minimumUnitMillimetres = 0.0f;
    int _sortingOrder = 0;
};

}  // namespace engine
