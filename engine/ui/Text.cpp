/*
 * Draws a text line by line and keeps its line layout between frames. DrawUi asks LayoutFor for
 * the lines, which lays them out again only when the text, pixel sizes, flags or screen rectangle
 * differ from the stored key. Each line's texture then comes from the context's TextCache and is
 * placed by the alignment. A layout that had to be clipped goes to ReportClipped, which names the
 * object by its path.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextCache.h"

namespace engine {

namespace {
// Rounds to the nearest pixel, so 14 units at scale 1.5 give 21; the floor of 1 keeps a tiny scale
// from asking for size 0.
int PixelsOf(int units, float scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }

/// "HUD/Level/Description": enough to find the text in the data.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}
}  // namespace

const TextLayout& Text::LayoutFor(float scale) {
    RectTransform* layout = rectTransform();
    Rect screen = layout ? layout->ScreenRect() : Rect{};
    LaidOut key;
    key.pixelSize = PixelsOf(_fontSize, scale);
    // The minimum never exceeds the font size, so best fit cannot enlarge a text whose minimum is
    // set higher.
    key.minimumPixelSize = PixelsOf(std::min(_minFontSize, _fontSize), scale);
    key.wrap = _wrap;
    key.bestFit = _bestFit;
    key.width = screen.width;
    key.height = screen.height;
    // Compared field by field before the text, so a warm frame copies nothing.
    bool same = _laidOut.pixelSize == key.pixelSize && _laidOut.minimumPixelSize == key.minimumPixelSize &&
                _laidOut.wrap == key.wrap && _laidOut.bestFit == key.bestFit && _laidOut.width == key.width &&
                _laidOut.height == key.height && _laidOut.text == _text;
    if (same) return _layout;
    // Only a miss copies the text into the key, which then replaces the stored one.
    key.text = _text;
    FontMetrics metrics;
    _layout = LayOutText({.text = _text,
                          .pixelSize = key.pixelSize,
                          .bestFit = key.bestFit,
                          .minimumPixelSize = key.minimumPixelSize,
                          .wrap = key.wrap,
                          .width = key.width,
                          .height = key.height},
                         metrics);
    _laidOut = std::move(key);
    if (_layout.clipped) ReportClipped(_laidOut, scale);
    return _layout;
}

void Text::ReportClipped(const LaidOut& key, float scale) {
    // Only the last reported text is remembered, so resizing the rectangle does not log the same
    // text again.
    if (_reported && _reportedText == key.text) return;
    _reported = true;
    _reportedText = key.text;
    float unitsPerPixel = scale > 0.0f ? 1.0f / scale : 1.0f;
    Log::Warning("Text '{}' in scene '{}': \"{}\" does not fit its {:.0f} x {:.0f} rectangle even at size {}; "
                 "it is cut off with an ellipsis",
                 PathOf(gameObject()), gameObject().scene().name(), key.text, key.width * unitsPerPixel,
                 key.height * unitsPerPixel, key.bestFit ? std::min(_minFontSize, _fontSize) : _fontSize);
}

void Text::DrawUi(UiDrawContext& ctx) {
    RectTransform* layout = rectTransform();
    Color tint = _color;
    tint.a *= ctx.alpha;
    // Headless, nothing would show: no font work either.
    if (!layout || _text.empty() || tint.a <= 0.0f || ctx.renderer.IsHeadless()) return;
    Rect screen = layout->ScreenRect();
    const TextLayout& lines = LayoutFor(ctx.scale);
    // The enum runs row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
    int column = static_cast<int>(_alignment) % 3;
    int row = static_cast<int>(_alignment) / 3;
    float top = screen.yMax() - (screen.height - static_cast<float>(lines.height())) * (row * 0.5f);
    for (size_t i = 0; i < lines.lines.size(); ++i) {
        // Wrap width 0, because the layout has already broken the lines.
        const TextCache::Entry& entry = ctx.text.Get(ctx.renderer, lines.lines[i].text, lines.pixelSize, 0);
        // A skipped line still uses up its index, so a blank line keeps its height.
        if (!entry.texture) continue;
        // Each line on whole pixels at its own size, so the glyphs stay sharp.
        float x = screen.xMin + (screen.width - static_cast<float>(entry.width)) * (column * 0.5f);
        // y grows upwards and the quad starts at its bottom edge, hence the entry's height is
        // taken off too.
        float y = top - static_cast<float>(lines.lineHeight) * static_cast<float>(i) - static_cast<float>(entry.height);
        Rect quad{std::round(x), std::round(y), static_cast<float>(entry.width), static_cast<float>(entry.height)};
        ctx.renderer.DrawTexture(entry.texture.get(), quad, tint);
    }
}

void Text::Describe(FieldVisitor& v) {
    DescribeGraphic(v);
    v.Field("_text", _text);
    v.Field("_fontSize", _fontSize);
    v.Field("_alignment", _alignment);
    v.Field("_wrap", _wrap);
    v.Field("_bestFit", _bestFit);
    v.Field("_minFontSize", _minFontSize);
    // The visitor may have written the fields directly; passing them back through the setters
    // restores the minimum of 1.
    SetFontSize(_fontSize);
    SetMinFontSize(_minFontSize);
}

}  // namespace engine
