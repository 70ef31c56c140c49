#pragma once
// Breaking a text into the lines its rectangle shows: newlines always break, wrapped text also breaks
// between words (and a word too wide for the rectangle between its characters); with best fit the largest
// pixel size whose lines fit is taken; what does not fit even then is cut off, the last line shown ending
// in an ellipsis.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Widths and line height of the UI's font at a pixel size.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    /// Pixels from the top of one line to the top of the next.
    virtual int LineHeight(int pixelSize) = 0;
    virtual int Width(std::string_view text, int pixelSize) = 0;
};

struct TextLayoutRequest {
    std::string_view text;
    /// The size wanted, in pixels; at least 1.
    int pixelSize = 14;
    /// With best fit, the smallest size the text may shrink to before it is cut off.
    bool bestFit = false;
    int minimumPixelSize = 14;
    bool wrap = true;
    /// The rectangle, in pixels.
    float width = 0.0f;
    float height = 0.0f;
};

struct TextLine {
    std::string text;
    /// Pixels.
    int width = 0;
};

struct TextLayout {
    int pixelSize = 0;
    int lineHeight = 0;
    std::vector<TextLine> lines;
    /// Even the smallest size did not fit: lines were dropped or cut short, and end in an ellipsis.
    bool clipped = false;

    /// Pixels the lines take from the top of the first to the bottom of the last.
    int height() const { return lineHeight * static_cast<int>(lines.size()); }
};

/// The text laid out for its rectangle. A rectangle too low for one line still shows one line.
TextLayout LayOutText(const TextLayoutRequest& request, TextMetrics& metrics);

}  // namespace engine
