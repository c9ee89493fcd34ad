/*
 * Measures UTF-8 text and breaks it into positioned lines without drawing anything. Each pass in
 * layoutAt picks the font numbers, decodes the text into glyphs, lets LineBreaker fill the lines
 * and sums up width and height. measure repeats that pass at smaller sizes when shrinking is asked
 * for, then settles the final size and places the lines, in that order because alignment needs the
 * size. Line limits are byte offsets into the text, while the breaking itself works on glyph
 * indices.
 */
#include "engine/2d/TextMetrics.h"

#include <algorithm>

#include "engine/2d/BitmapFont.h"
#include "engine/base/Utf8.h"

namespace eng {

namespace {

// Tolerance for rounding in summed advances, so a line that exactly fills the width is not
// wrapped.
constexpr float EPSILON = 1e-4f;

struct Range {
    char32_t first, last;
};

// Both ends of each range are inclusive. These characters advance by a full font size and allow a
// line break on either side.
const Range WIDE_RANGES[] = {
    {0x1100, 0x115F}, {0x2E80, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F},
    {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x2600, 0x27BF}, {0x1F000, 0x1FAFF},
};

// Skin-tone modifiers lie inside the wide emoji block, so they are checked first.
const Range ZERO_WIDTH_RANGES[] = {
    {0x0300, 0x036F}, {0x200B, 0x200D}, {0xFE00, 0xFE0F}, {0x1F3FB, 0x1F3FF},
};

template <std::size_t N>
bool inRanges(const Range (&ranges)[N], char32_t cp)
{
    for (const Range& r : ranges) {
        if (cp >= r.first && cp <= r.last) return true;
    }
    return false;
}

// One decoded code point: offset and length are in bytes, advance is in layout units before
// kerning.
struct Glyph {
    std::size_t offset = 0;
    std::size_t length = 0;
    float advance = 0;
    // Set for the plain space alone; a tab has width but gives no chance to break.
    bool space = false;
    bool wide = false;
    bool newline = false;
};

// Font-dependent numbers for one layout pass.
struct Font {
    float size = 0;
    float scale = 1; // bitmap advances × scale
    float lineHeight = 0;
    const BitmapFont* bitmap = nullptr;

    float advance(char32_t cp) const
    {
        float a = 0;
        // Bitmap advances are in the font's own size and need scaling. The estimate used for
        // glyphs it lacks already takes the requested size.
        if (bitmap && bitmap->getAdvance(cp, &a)) return a * scale;
        return TextMetrics::advance(cp, size);
    }
};

Font makeFont(const TextStyle& style, float fontSize)
{
    Font font;
    font.size = fontSize;
    font.bitmap = style.bitmapFont;
    // A bitmap font without a positive size is ignored, as the scale divides by it. A size 32 font
    // asked for at 16 gets scale 0.5, so a line height of 40 becomes 20.
    if (font.bitmap && font.bitmap->getFontSize() > 0) {
        font.scale = fontSize / font.bitmap->getFontSize();
        font.lineHeight = font.bitmap->getLineHeight() * font.scale;
    } else {
        font.bitmap = nullptr;
        font.lineHeight = TextMetrics::lineHeightFor(fontSize);
    }
    // An explicit line height is taken as it is, so it stays the same while the font shrinks.
    if (style.lineHeight > 0) font.lineHeight = style.lineHeight;
    return font;
}

void makeGlyphs(const std::string& text, const Font& font, std::vector<Glyph>& glyphs)
{
    glyphs.clear();
    glyphs.reserve(text.size());
    utf8::forEach(text, [&](const utf8::CodePoint& cp, std::size_t offset) {
        Glyph g;
        g.offset = offset;
        g.length = cp.length;
        g.newline = cp.valid && cp.value == '\n';
        g.space = cp.valid && cp.value == ' ';
        g.wide = cp.valid && TextMetrics::isWide(cp.value) && !TextMetrics::isZeroWidth(cp.value);
        // An invalid sequence still takes half the font size and keeps its byte length, so later
        // offsets remain right.
        g.advance = g.newline ? 0 : (cp.valid ? font.advance(cp.value) : font.size * 0.5f);
        glyphs.push_back(g);
    });
}

// Lays out the glyphs into lines; widths include kerning and outline.
class LineBreaker {
public:
    // `prefix` and `lines` are the caller's buffers, filled here.
    LineBreaker(const std::vector<Glyph>& glyphs, const TextStyle& style, float maxWidth, std::vector<float>& prefix,
                std::vector<TextLine>& lines)
        : m_glyphs(glyphs), m_style(style), m_maxWidth(maxWidth), m_prefix(prefix), m_lines(lines)
    {
        m_prefix.assign(glyphs.size() + 1, 0.0f);
        // Running sums make the width of a span one subtraction: advances 10, 20, 5 give 0, 10,
        // 30, 35, and glyphs 1 to 2 measure 35 - 10 = 25.
        for (std::size_t i = 0; i < glyphs.size(); ++i) m_prefix[i + 1] = m_prefix[i] + glyphs[i].advance;
        m_lines.clear();
    }

    void run()
    {
        std::size_t paragraphStart = 0;
        // The loop goes one past the end to close the last paragraph. Newline glyphs belong to no
        // line, so "a\n" yields "a" and an empty second line.
        for (std::size_t i = 0; i <= m_glyphs.size(); ++i) {
            if (i == m_glyphs.size() || m_glyphs[i].newline) {
                breakParagraph(paragraphStart, i);
                paragraphStart = i + 1;
            }
        }
    }

private:
    float width(std::size_t a, std::size_t b) const
    {
        if (b <= a) return 0;
        // The span is half-open: n glyphs have n - 1 kerning gaps, and the outline counts once on
        // each side. An empty span has no width, not even for the outline.
        return m_prefix[b] - m_prefix[a] + m_style.additionalKerning * static_cast<float>(b - a - 1) +
               2 * m_style.outlineSize;
    }

    bool fits(std::size_t a, std::size_t b) const { return width(a, b) <= m_maxWidth + EPSILON; }

    void emit(std::size_t a, std::size_t b, std::size_t byteEnd)
    {
        TextLine line;
        // After a final newline, a is past the last glyph and the byte end stands in: for "a\n"
        // the second line begins and ends at byte 2.
        line.begin = a < m_glyphs.size() ? m_glyphs[a].offset : byteEnd;
        line.end = b > a ? m_glyphs[b - 1].offset + m_glyphs[b - 1].length : line.begin;
        line.glyphCount = b - a;
        line.width = width(a, b);
        m_lines.push_back(line);
    }

    // Byte offset where the paragraph ending at glyph `end` stops.
    std::size_t paragraphByteEnd(std::size_t end) const
    {
        if (end < m_glyphs.size()) return m_glyphs[end].offset;
        return m_glyphs.empty() ? 0 : m_glyphs.back().offset + m_glyphs.back().length;
    }

    void breakParagraph(std::size_t start, std::size_t end)
    {
        const std::size_t byteEnd = paragraphByteEnd(end);
        if (m_maxWidth <= 0) {
            emit(start, end, byteEnd);
            return;
        }
        for (;;) {
            bool dropSpace = false;
            std::size_t cut = findBreak(start, end, &dropSpace);
            if (cut >= end) {
                emit(start, end, byteEnd);
                return;
            }
            emit(start, cut, byteEnd);
            // The space at a break belongs to neither line, so it adds no width and the next line
            // starts with the glyph after it.
            start = cut + (dropSpace ? 1 : 0);
            if (start >= end) return; // the dropped space ended the paragraph
        }
    }

    // Index before which the line starting at `start` ends (`end` when the rest fits).
    std::size_t findBreak(std::size_t start, std::size_t end, bool* dropSpace) const
    {
        // With 10-unit glyphs, no kerning or outline and a maximum of 50, "abc def" records a
        // chance at the space, index 3. Five glyphs still fit, but the sixth makes 60, so 3 is
        // returned and "def" starts the next line.
        const std::size_t none = end;
        std::size_t chance = none;
        for (std::size_t i = start; i < end; ++i) {
            const Glyph& g = m_glyphs[i];
            // The test i > start keeps a break from falling on the line's first glyph, which would
            // produce an empty line and no progress.
            bool boundary = i > start && (g.space || g.wide || m_glyphs[i - 1].wide);
            if (boundary) {
                bool before = fits(start, i);
                // A boundary that lies beyond the width is taken only when there was no earlier
                // one, which lets an overlong word stick out up to its end.
                if (before || chance == none) {
                    chance = i;
                    *dropSpace = g.space;
                }
                if (!before) return chance; // a long word ran over: break at the first chance
            }
            // A space never forces a break by itself, and the first glyph is accepted even if it
            // is too wide, so each line consumes something.
            if (g.space || i == start || fits(start, i + 1)) continue;
            if (chance != none) return chance;
            if (m_style.lineBreakWithoutSpace) {
                *dropSpace = false;
                // Splits inside the word; no space is involved here, so nothing may be dropped.
                return i;
            }
        }
        return none;
    }

    const std::vector<Glyph>& m_glyphs;
    const TextStyle& m_style;
    float m_maxWidth;
    std::vector<float>& m_prefix;
    std::vector<TextLine>& m_lines;
};

// The glyphs and advances of a pass: kept per thread with their room.
struct Scratch {
    std::vector<Glyph> glyphs;
    std::vector<float> prefix;
};

Scratch& scratch()
{
    // Each thread has its own buffers, and the next pass on that thread overwrites them, so
    // nothing may keep references into them after layoutAt.
    thread_local Scratch buffers;
    return buffers;
}

float textHeight(std::size_t lines, const Font& font, const TextStyle& style)
{
    if (lines == 0) return 0;
    float n = static_cast<float>(lines);
    // Spacing lies between lines and the outline is added once at top and bottom: 3 lines of 25
    // with spacing 2 and outline 1 give 75 + 4 + 2 = 81.
    return n * font.lineHeight + (n - 1) * style.lineSpacing + 2 * style.outlineSize;
}

// Resets the layout; its lines keep their room.
void clearKeepingLines(TextLayout& layout)
{
    std::vector<TextLine> lines = std::move(layout.lines);
    lines.clear();
    layout = TextLayout();
    layout.lines = std::move(lines);
}

// Lays the text out into `layout`.
void layoutAt(const std::string& text, const TextStyle& style, float fontSize, TextLayout& layout)
{
    Font font = makeFont(style, fontSize);
    Scratch& buffers = scratch();
    makeGlyphs(text, font, buffers.glyphs);
    float maxWidth = TextMetrics::wrapWidth(style);
    clearKeepingLines(layout);
    layout.fontSize = fontSize;
    layout.lineHeight = font.lineHeight;
    // Empty text is skipped because run would emit one empty line for it; it thus has no lines and
    // no height.
    if (!text.empty()) LineBreaker(buffers.glyphs, style, maxWidth, buffers.prefix, layout.lines).run();
    for (const TextLine& line : layout.lines) layout.widestLine = std::max(layout.widestLine, line.width);
    layout.textHeight = textHeight(layout.lines.size(), font, style);
}

bool fitsDimensions(const TextLayout& layout, const Size& dimensions)
{
    // A dimension of zero or less sets no limit.
    bool heightFits = dimensions.height <= 0 || layout.textHeight <= dimensions.height + EPSILON;
    bool widthFits = dimensions.width <= 0 || layout.widestLine <= dimensions.width + EPSILON;
    return heightFits && widthFits;
}

Size computeSize(const TextLayout& layout, const std::string& text, const TextStyle& style)
{
    const Size& dims = style.dimensions;
    if (dims.width <= 0 && dims.height <= 0) {
        if (text.empty()) return Size::ZERO;
        return Size(layout.widestLine, layout.textHeight);
    }
    float width = dims.width > 0 ? dims.width : layout.widestLine;
    // RESIZE_HEIGHT makes the text decide the height even when one is given.
    bool heightFromText = dims.height <= 0 || style.overflow == TextOverflow::RESIZE_HEIGHT;
    return Size(width, heightFromText ? layout.textHeight : dims.height);
}

void placeLines(TextLayout& layout, const TextStyle& style)
{
    float offsetY = 0;
    // The offset turns negative when the text is taller than the box, so centred text overhangs on
    // both sides.
    if (style.vAlign == TextVAlignment::CENTER) offsetY = (layout.size.height - layout.textHeight) / 2;
    if (style.vAlign == TextVAlignment::BOTTOM) offsetY = layout.size.height - layout.textHeight;
    const float step = layout.lineHeight + style.lineSpacing;
    layout.visibleLines = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& line = layout.lines[i];
        float free = layout.size.width - line.width;
        if (style.hAlign == TextHAlignment::LEFT) line.x = 0;
        if (style.hAlign == TextHAlignment::CENTER) line.x = free / 2;
        if (style.hAlign == TextHAlignment::RIGHT) line.x = free;
        line.top = offsetY + static_cast<float>(i) * step;
        // Measured from the top of the text, without offsetY. With lines of 25, no spacing or
        // outline and a clamped height of 60, the bottoms are 25, 50 and 75, so two lines count as
        // visible.
        float bottom = static_cast<float>(i) * step + layout.lineHeight + 2 * style.outlineSize;
        bool clamped = style.overflow == TextOverflow::CLAMP && style.dimensions.height > 0 &&
                       bottom > style.dimensions.height + EPSILON;
        if (!clamped) ++layout.visibleLines;
    }
}

} // namespace

bool TextMetrics::isWide(char32_t cp)
{
    return inRanges(WIDE_RANGES, cp);
}

bool TextMetrics::isZeroWidth(char32_t cp)
{
    // The tab is left out because advance gives it a width of its own.
    if (cp < 0x20 && cp != '\t') return true; // controls, CR and LF
    if (cp >= 0x7F && cp <= 0x9F) return true; // DEL and the C1 controls
    return inRanges(ZERO_WIDTH_RANGES, cp);
}

float TextMetrics::advance(char32_t cp, float fontSize)
{
    if (cp == '\t') return 2 * fontSize;
    // Tested before isWide, since some zero-width characters also fall in a wide range. At size 20
    // a tab takes 40, a wide character 20 and others 10.
    if (isZeroWidth(cp)) return 0;
    if (isWide(cp)) return fontSize;
    return 0.5f * fontSize;
}

float TextMetrics::lineHeightFor(float fontSize)
{
    return 1.25f * fontSize;
}

// Zero means no wrapping. A fixed width takes precedence over maxLineWidth.
float TextMetrics::wrapWidth(const TextStyle& style)
{
    if (!style.wrap) return 0;
    if (style.dimensions.width > 0) return style.dimensions.width;
    return style.maxLineWidth > 0 ? style.maxLineWidth : 0;
}

TextLayout TextMetrics::measure(const std::string& utf8, const TextStyle& style)
{
    TextLayout layout;
    measure(utf8, style, layout);
    return layout;
}

void TextMetrics::measure(const std::string& utf8, const TextStyle& style, TextLayout& layout)
{
    float fontSize = style.fontSize;
    layoutAt(utf8, style, fontSize, layout);
    if (style.overflow == TextOverflow::SHRINK) {
        // Every step lays the text out anew, because line breaks move with the size. From 2.5 it
        // tries 1.5 and then 1, where it stops even if the text still does not fit.
        while (!fitsDimensions(layout, style.dimensions) && fontSize > 1) {
            fontSize = std::max(1.0f, fontSize - 1);
            layoutAt(utf8, style, fontSize, layout);
        }
    }
    layout.size = computeSize(layout, utf8, style);
    placeLines(layout, style);
}

Size TextMetrics::contentSize(const std::string& utf8, const TextStyle& style)
{
    return measure(utf8, style).size;
}

float TextMetrics::unwrappedWidth(const std::string& utf8, const TextStyle& style)
{
    TextStyle single = style;
    // Newlines still split the text, so the result is the width of the widest paragraph at the
    // full font size, without shrinking.
    single.wrap = false;
    single.overflow = TextOverflow::NONE;
    TextLayout layout;
    layoutAt(utf8, single, style.fontSize, layout);
    return layout.widestLine;
}

} // namespace eng
