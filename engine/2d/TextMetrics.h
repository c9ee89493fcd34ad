#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng {

class BitmapFont;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// What happens when the text does not fit the dimensions.
// NONE and CLAMP keep the dimensions (CLAMP hides the lines below the height),
// SHRINK lowers the font size by 1 until the text fits, RESIZE_HEIGHT takes the text's height.
enum class TextOverflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };

// Everything that decides the size of a text. Sizes in points.
struct TextStyle {
    float fontSize = 12;
    // Width 0: no fixed width; height 0: height from the text.
    Size dimensions;
    // Wrap width used when the dimensions give no width; 0 = none.
    float maxLineWidth = 0;
    bool wrap = true;
    bool lineBreakWithoutSpace = false;
    float lineSpacing = 0;
    // 0: from the font (bitmap font line height, else 1.25 × font size).
    float lineHeight = 0;
    float additionalKerning = 0;
    float outlineSize = 0;
    TextOverflow overflow = TextOverflow::NONE;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    // Supplies advances and line height when set; fontSize then scales it (info size = 1:1).
    const BitmapFont* bitmapFont = nullptr;
};

struct TextLine {
    // Byte range in the text (without the break character).
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t glyphCount = 0;
    // Advances + kerning + outline.
    float width = 0;
    // Left edge of the line and top of the line, from the content's top-left corner.
    float x = 0;
    float top = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    Size size;
    // Size the text was laid out with (lower than the style's after SHRINK).
    float fontSize = 0;
    float lineHeight = 0;
    // Height of all lines (spacing and outline included), independent of the dimensions.
    float textHeight = 0;
    float widestLine = 0;
    // Lines that lie inside the height (all of them unless CLAMP cut some).
    std::size_t visibleLines = 0;
};

// The text-measuring model: advances, kerning, outline, line height, wrapping and content size.
class TextMetrics {
public:
    static bool isWide(char32_t codePoint);
    static bool isZeroWidth(char32_t codePoint);
    // Advance of one character at this font size (tab 2 s, wide 1 s, zero-width 0, else 0.5 s).
    static float advance(char32_t codePoint, float fontSize);
    static float lineHeightFor(float fontSize);

    static TextLayout measure(const std::string& utf8, const TextStyle& style);
    // Into `layout`, whose lines keep their buffer; the glyphs of the pass use buffers kept per
    // thread. A text no longer than the ones measured before allocates nothing.
    static void measure(const std::string& utf8, const TextStyle& style, TextLayout& layout);
    // Content size only.
    static Size contentSize(const std::string& utf8, const TextStyle& style);
    // Widest line when nothing wraps (lines end only at '\n'), kerning and outline included.
    static float unwrappedWidth(const std::string& utf8, const TextStyle& style);
    // Width available for wrapping, 0 when the text does not wrap.
    static float wrapWidth(const TextStyle& style);
};

} // namespace eng
