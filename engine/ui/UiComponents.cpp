/*
 * Makes the UI's types known to two registries: the component registry, and the table of
 * properties an animation can drive. Each animated property is a name, a value kind and a getter
 * and setter pair that carry the value in a four-float vector, whatever its real size.
 */
#include "engine/ui/UiComponents.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchSwitch.h"

namespace engine {

namespace {
glm::vec4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(glm::vec4 v) { return {v.x, v.y, v.z, v.w}; }

void RegisterAnimatedUiProperties() {
    using V = glm::vec4;
    // The setter goes through SetColor rather than the field, and writes all four channels, so an
    // animated colour replaces alpha too.
    AnimatedProperties::RegisterNumeric<Image>(
        "color", AnimValueKind::Color, [](Image& i) { return FromColor(i.color()); },
        [](Image& i, V v) { i.SetColor(ToColor(v)); });
    // Single floats travel in x with the rest zero: a fill of 0.25 is read as (0.25, 0, 0, 0), and
    // only x is written back.
    AnimatedProperties::RegisterNumeric<Image>(
        "fillAmount", AnimValueKind::Float, [](Image& i) { return V(i.fillAmount(), 0, 0, 0); },
        [](Image& i, V v) { i.SetFillAmount(v.x); });
    AnimatedProperties::RegisterNumeric<Text>(
        "color", AnimValueKind::Color, [](Text& t) { return FromColor(t.color()); },
        [](Text& t, V v) { t.SetColor(ToColor(v)); });
    AnimatedProperties::RegisterNumeric<CanvasGroup>(
        "alpha", AnimValueKind::Float, [](CanvasGroup& g) { return V(g.alpha(), 0, 0, 0); },
        [](CanvasGroup& g, V v) { g.SetAlpha(v.x); });
    // A 2D position under a three-component kind: (12, -5) is read as (12, -5, 0, 0), and z and w
    // are dropped on writing.
    AnimatedProperties::RegisterNumeric<RectTransform>(
        "anchoredPosition", AnimValueKind::Vector3, [](RectTransform& r) { return V(r.anchoredPosition(), 0, 0); },
        [](RectTransform& r, V v) { r.SetAnchoredPosition({v.x, v.y}); });
}
}  // namespace

void RegisterUiComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<CanvasGroup>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Slider>();
    registry.Register<OnScreenButton>();
    registry.Register<OnScreenStick>();
    registry.Register<HorizontalLayoutGroup>();
    registry.Register<PortraitLayout>();
    registry.Register<TouchSwitch>();
    RegisterAnimatedUiProperties();
}

}  // namespace engine
