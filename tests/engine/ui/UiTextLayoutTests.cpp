// Breaking texts into lines for their rectangles, over a font where every character is half its pixel size
// wide and a line is its pixel size high, so every width below is easy to count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

class HalfWidthFont final : public TextMetrics {
public:
    int LineHeight(int pixelSize) override { return pixelSize; }
    int Width(std::string_view text, int pixelSize) override {
        int characters = 0;
        // Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are
        // skipped. The three bytes of an ellipsis count as one character, 5 pixels at size 10.
        for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // The division rounds down once for the whole text: three characters at size 9 give 27 / 2
        // = 13, not 3 * 4 = 12.
        return characters * pixelSize / 2;
    }
};

std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) lines.push_back(line.text);
    return lines;
}

// One request and the layout it must give. The pixelSize here is the size the layout settles on,
// which best fit may make smaller than the one requested.
struct Case {
    const char* what;
    TextLayoutRequest request;
    std::vector<std::string> lines;
    int pixelSize;
    bool clipped;
};

// A width of 22 holds four characters, so "a bb" fits and "ccc" wraps. Best fit settles on 10,
// where nine characters take exactly 45; at 11 they take 49, and two lines would be 22 high. An
// ellipsis needs room of its own: a width of 30 holds six characters, five letters and the
// ellipsis. The text counts as clipped even when all its characters are shown but the rectangle is
// lower than the line.
TEST(TextLayout, LinesBreakShrinkAndCutAsTheirRectangleAllows) {
    // At size 10 a character is 5 pixels wide and a line 10 high.
    const Case cases[] = {
        {"words wrap at the width", {.text = "a bb ccc", .pixelSize = 10, .width = 22, .height = 40},
         {"a bb", "ccc"}, 10, false},
        {"newlines always break", {.text = "one\ntwo", .pixelSize = 10, .wrap = false, .width = 100, .height = 40},
         {"one", "two"}, 10, false},
        {"a word wider than the rectangle breaks between characters",
         {.text = "abcdefghij", .pixelSize = 10, .width = 22, .height = 40}, {"abcd", "efgh", "ij"}, 10, false},
        {"best fit takes the largest size that fits",
         {.text = "aaaa bbbb", .pixelSize = 20, .bestFit = true, .minimumPixelSize = 8, .width = 45, .height = 20},
         {"aaaa bbbb"}, 10, false},
        {"best fit stops at its minimum and cuts what is left",
         {.text = "aaaa bbbb cccc", .pixelSize = 20, .bestFit = true, .minimumPixelSize = 10, .width = 45,
          .height = 15},
         {"aaaa bbb\u2026"}, 10, true},
        {"a line too long for an unwrapped text ends in an ellipsis",
         {.text = "abcdefghij", .pixelSize = 10, .wrap = false, .width = 30, .height = 10}, {"abcde\u2026"}, 10, true},
        {"a rectangle lower than a line still shows one",
         {.text = "ab cd", .pixelSize = 10, .width = 100, .height = 4}, {"ab cd"}, 10, true},
        {"the dropped lines' ellipsis ends the last line shown",
         {.text = "ab\ncd\nef", .pixelSize = 10, .width = 100, .height = 20}, {"ab", "cd\u2026"}, 10, true},
    };
    HalfWidthFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayout layout = LayOutText(c.request, font);
        EXPECT_EQ(Lines(layout), c.lines);
        EXPECT_EQ(layout.pixelSize, c.pixelSize);
        EXPECT_EQ(layout.clipped, c.clipped);
        // Measured at the final size, and with the ellipsis where there is one, so a width kept
        // from before shrinking or cutting would fail.
        for (const TextLine& line : layout.lines) EXPECT_EQ(line.width, font.Width(line.text, layout.pixelSize));
    }
}

TEST(TextLayout, CutLinesNeverPassTheRectangle) {
    HalfWidthFont font;
    // From roomy to far too small: whatever is shown stays inside.
    for (float width : {200.0f, 60.0f, 23.0f, 6.0f, 1.0f}) {
        SCOPED_TRACE(width);
        // The text has 43 characters, 215 pixels at size 10, so it cannot stay on one line at that
        // size even in the widest rectangle. At width 1 not even one character fits.
        TextLayout layout = LayOutText({.text = "the quick brown fox jumps over the lazy dog", .pixelSize = 10,
                                        .bestFit = true, .minimumPixelSize = 8, .width = width, .height = 20},
                                       font);
        // Some line must be shown however narrow the rectangle is; it also keeps the loop below
        // from passing on nothing.
        ASSERT_FALSE(layout.lines.empty());
        EXPECT_LE(layout.height(), 20) << "lines below the rectangle";
        // An ellipsis alone may not fit the narrowest.
        for (const TextLine& line : layout.lines)
            if (line.text.size() > 3) EXPECT_LE(line.width, width + 0.5f) << line.text;
    }
}

}  // namespace
