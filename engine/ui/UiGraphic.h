#pragma once
// The base of every drawn UI element (images, texts): a colour, whether pointers hit it, and its drawing.
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer;
class RectTransform;
class TextCache;

/// What a graphic gets to draw itself; the buffers are shared scratch space, cleared by the user.
struct UiDrawContext {
    Renderer& renderer;
    /// Screen pixels per canvas unit.
    float scale = 1.0f;
    /// The canvas groups' alpha over this graphic.
    float alpha = 1.0f;
    std::vector<Vertex>& vertices;
    std::vector<int>& indices;
    TextCache& text;
};

class UiGraphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// Pointers hit this graphic's rectangle (and so its object) when on.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    /// The RectTransform beside it, or null (then it neither draws nor is hit).
    RectTransform* rectTransform() const;

    virtual void DrawUi(UiDrawContext& context) = 0;

protected:
    void DescribeGraphic(FieldVisitor& v) {
        v.Field("_color", _color);
        v.Field("_raycastTarget", _raycastTarget);
    }

    Color _color = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine
