#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextCache.h"

namespace engine {

void Text::DrawUi(UiDrawContext& ctx) {
    RectTransform* layout = rectTransform();
    Color tint = _color;
    tint.a *= ctx.alpha;
    if (!layout || _text.empty() || tint.a <= 0.0f) return;
    Rect screen = layout->ScreenRect();
    int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * ctx.scale)));
    int wrap = _wrap ? std::max(0, static_cast<int>(screen.width)) : 0;
    const TextCache::Entry& entry = ctx.text.Get(ctx.renderer, _text, pixelSize, wrap);
    if (!entry.texture) return;
    // Placed on whole pixels at its own size, so the glyphs stay sharp.
    int column = static_cast<int>(_alignment) % 3;
    int row = static_cast<int>(_alignment) / 3;
    float x = screen.xMin + (screen.width - entry.width) * (column * 0.5f);
    float y = screen.yMax() - entry.height - (screen.height - entry.height) * (row * 0.5f);
    Rect quad{std::round(x), std::round(y), static_cast<float>(entry.width), static_cast<float>(entry.height)};
    ctx.renderer.DrawTexture(entry.texture.get(), quad, tint);
}

void Text::Describe(FieldVisitor& v) {
    DescribeGraphic(v);
    v.Field("_text", _text);
    v.Field("_fontSize", _fontSize, FieldRange::AtLeast(1));
    v.Field("_alignment", _alignment);
    v.Field("_wrap", _wrap);
    SetFontSize(_fontSize);
}

}  // namespace engine
