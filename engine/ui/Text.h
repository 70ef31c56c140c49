#pragma once
// A line (or lines) of text in its RectTransform, in DejaVu Sans, aligned to one of nine points.
#include <string>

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

    /// Texts are hit only where pointers are wanted; off by default.
    Text() { _raycastTarget = false; }

    void DrawUi(UiDrawContext& context) override;
    void Describe(FieldVisitor& v) override;

private:
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
};

}  // namespace engine
