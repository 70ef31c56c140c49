#pragma once
// Text in its RectTransform, in DejaVu Sans rasterised at the screen's own pixel size (never scaled, so it
// stays sharp), each line aligned to one of nine points. A text too big for its rectangle shrinks (best
// fit) down to its minimum size; what still does not fit is cut off with an ellipsis, and said once.
#include <string>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text final : public UiGraphic {
    ENGINE_COMPONENT(Text)
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    /// Canvas units (scaled with the canvas to pixels); at least 1.
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor anchor) { _alignment = anchor; }
    /// Wraps at the rectangle's width when on; newlines always break.
    bool wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    /// Shrinks a text that does not fit, down to minFontSize (canvas units) at the least.
    bool bestFit() const { return _bestFit; }
    void SetBestFit(bool bestFit) { _bestFit = bestFit; }
    int minFontSize() const { return _minFontSize; }
    void SetMinFontSize(int size) { _minFontSize = size < 1 ? 1 : size; }

    /// The lines as drawn in the rectangle's current screen size at `scale` screen pixels per canvas unit;
    /// measured with the font, so it is the same headless. Kept until something it depends on changes. A
    /// text cut off is logged once (again only once its text changes).
    const TextLayout& LayoutFor(float scale);

    /// Texts are hit only where pointers are wanted; off by default.
    Text() { _raycastTarget = false; }

    void DrawUi(UiDrawContext& context) override;
    void Describe(FieldVisitor& v) override;

private:
    struct LaidOut {
        std::string text;
        int pixelSize = 0, minimumPixelSize = 0;
        bool wrap = false, bestFit = false;
        float width = -1.0f, height = -1.0f;
    };
    void ReportClipped(const LaidOut& key, float scale);

    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    bool _bestFit = false;
    int _minFontSize = 10;

    LaidOut _laidOut;
    TextLayout _layout;
    std::string _reportedText;
    bool _reported = false;
};

}  // namespace engine
