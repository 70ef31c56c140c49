#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::string_view kEllipsis = "\u2026";
// Half a pixel of slack: a rectangle's size in pixels is rarely whole.
constexpr float kSlackPixels = 0.5f;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// Where the UTF-8 character before `end` starts.
size_t PreviousCharacter(std::string_view text, size_t end) {
    size_t i = end;
    while (i > 0) {
        --i;
        if (!IsContinuationByte(text[i])) break;
    }
    return i;
}

/// Where the UTF-8 character after the one at `at` starts.
size_t NextCharacter(std::string_view text, size_t at) {
    size_t i = at + 1;
    while (i < text.size() && IsContinuationByte(text[i])) ++i;
    return i;
}

class LineBreaker {
public:
    LineBreaker(TextMetrics& metrics, int pixelSize, float width)
        : _metrics(metrics), _pixelSize(pixelSize), _width(width + kSlackPixels) {}

    int Width(std::string_view text) { return _metrics.Width(text, _pixelSize); }

    /// One paragraph (no newlines) as lines no wider than the rectangle, words kept whole where they fit.
    void Wrap(std::string_view paragraph, std::vector<TextLine>& out) {
        std::string line;
        size_t start = 0;
        while (true) {
            size_t end = std::min(paragraph.find(' ', start), paragraph.size());
            std::string_view word = paragraph.substr(start, end - start);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (line.empty() || Width(candidate) <= _width) {
                line = std::move(candidate);
            } else {
                Emit(line, out);
                line = std::string(word);
            }
            SplitWhileTooWide(line, out);
            if (end >= paragraph.size()) break;
            start = end + 1;
        }
        Emit(line, out);
    }

    void Emit(const std::string& line, std::vector<TextLine>& out) { out.push_back({line, Width(line)}); }

    /// `line` cut short to fit with an ellipsis after it (just the ellipsis when nothing else fits).
    void Ellipsise(TextLine& line) {
        std::string kept = line.text;
        auto trimmed = [&] {
            while (!kept.empty() && kept.back() == ' ') kept.pop_back();
            return kept + std::string(kEllipsis);
        };
        std::string shown = trimmed();
        while (!kept.empty() && Width(shown) > _width) {
            kept.erase(PreviousCharacter(kept, kept.size()));
            shown = trimmed();
        }
        line = {shown, Width(shown)};
    }

private:
    /// A word wider than the rectangle: its leading characters that fit become lines of their own.
    void SplitWhileTooWide(std::string& line, std::vector<TextLine>& out) {
        while (Width(line) > _width) {
            size_t fits = NextCharacter(line, 0);  // at least one character per line, however narrow
            for (size_t next = NextCharacter(line, fits); next <= line.size(); next = NextCharacter(line, next)) {
                if (Width(std::string_view(line).substr(0, next)) > _width) break;
                fits = next;
                if (next == line.size()) break;
            }
            if (fits >= line.size()) return;
            out.push_back({line.substr(0, fits), Width(std::string_view(line).substr(0, fits))});
            line.erase(0, fits);
        }
    }

    TextMetrics& _metrics;
    int _pixelSize;
    float _width;
};

TextLayout Break(const TextLayoutRequest& request, int pixelSize, TextMetrics& metrics) {
    TextLayout layout;
    layout.pixelSize = pixelSize;
    layout.lineHeight = std::max(1, metrics.LineHeight(pixelSize));
    LineBreaker breaker(metrics, pixelSize, request.width);
    size_t start = 0;
    while (true) {
        size_t end = std::min(request.text.find('\n', start), request.text.size());
        std::string_view paragraph = request.text.substr(start, end - start);
        if (request.wrap) {
            breaker.Wrap(paragraph, layout.lines);
        } else {
            breaker.Emit(std::string(paragraph), layout.lines);
        }
        if (end >= request.text.size()) break;
        start = end + 1;
    }
    return layout;
}

bool Fits(const TextLayout& layout, const TextLayoutRequest& request) {
    if (static_cast<float>(layout.height()) > request.height + kSlackPixels) return false;
    for (const TextLine& line : layout.lines)
        if (static_cast<float>(line.width) > request.width + kSlackPixels) return false;
    return true;
}

}  // namespace

TextLayout LayOutText(const TextLayoutRequest& request, TextMetrics& metrics) {
    int largest = std::max(1, request.pixelSize);
    int smallest = request.bestFit ? std::clamp(request.minimumPixelSize, 1, largest) : largest;
    // Largest first: most texts fit at the size they ask for, and that is one measurement.
    for (int size = largest; size >= smallest; --size) {
        TextLayout layout = Break(request, size, metrics);
        if (Fits(layout, request)) return layout;
    }

    // Nothing fits: the smallest size, cut off where the rectangle ends.
    TextLayout layout = Break(request, smallest, metrics);
    layout.clipped = true;
    LineBreaker breaker(metrics, smallest, request.width);
    auto shown = static_cast<size_t>(std::max(1.0f, std::floor((request.height + kSlackPixels) / layout.lineHeight)));
    if (layout.lines.size() > shown) {
        layout.lines.resize(shown);
        breaker.Ellipsise(layout.lines.back());
    }
    for (TextLine& line : layout.lines)
        if (static_cast<float>(line.width) > request.width + kSlackPixels) breaker.Ellipsise(line);
    return layout;
}

}  // namespace engine
