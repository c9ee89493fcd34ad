/*
 * Checks the layout numbers that TextMetrics produces, using sizes at which the glyph model can be
 * worked out by hand. At font size 20 a narrow glyph or a space advances 10, a wide glyph 20, and
 * a line is 25 high. Text and a TextStyle go in, and a TextLayout with lines, total size and the
 * font size used comes out; contentSize gives just the total size. The cases start with single
 * line widths, then add wrapping, fixed dimensions, alignment, overflow modes and finally a bitmap
 * font whose own advances replace the model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/BitmapFont.h"
#include "engine/2d/TextMetrics.h"
#include "engine/base/Ref.h"
#include "support/FileFixtures.h"

using namespace eng;

namespace {

// The other fields keep their defaults, so without a width set here nothing wraps.
TextStyle styleOf(float size)
{
    TextStyle style;
    style.fontSize = size;
    return style;
}

// Lines hold begin and end offsets in bytes, not their own text, so the string passed here must be
// the one that was measured. A character dropped at a break, such as a space, falls between two
// ranges and shows up in neither line.
std::vector<std::string> lineTexts(const std::string& text, const TextLayout& layout)
{
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines) out.push_back(text.substr(line.begin, line.end - line.begin));
    return out;
}

// Width and glyph count are checked apart because a glyph can take no room: a letter with a
// combining mark counts as 2 glyphs but is 10 wide.
struct WidthCase {
    const char* name;
    std::string text;
    float width;       // at size 20
    std::size_t glyphs;
};

} // namespace

TEST(TextMetricsAdvance, WidthsOfOneLineAtSize20)
{
    // Bytes that do not form valid UTF-8 count one narrow glyph each, so the four-byte out of
    // range case gives 4 glyphs and 40. The truncated case is one wide glyph plus two leftover
    // bytes: 20 + 10 + 10 = 40 with 3 glyphs. A tab advances 40, which makes "a\tb" 10 + 40 + 10 =
    // 60.
    const std::vector<WidthCase> cases = {
        {"ascii", "Hello", 50, 5},
        {"cjk", "\xE4\xB8\xAD\xE6\x96\x87", 40, 2},
        {"hangul", "\xED\x95\x9C\xEA\xB8\x80", 40, 2},
        {"hangul jamo", "\xE1\x84\x80", 20, 1},
        {"fullwidth A", "\xEF\xBC\xA1", 20, 1},
        {"halfwidth katakana", "\xEF\xBD\xB1", 10, 1},
        {"emoji", "\xF0\x9F\x98\x80", 20, 1},
        {"sun symbol", "\xE2\x98\x80", 20, 1},
        {"combining acute", "e\xCC\x81", 10, 2},
        {"zero width space", "a\xE2\x80\x8B" "b", 20, 3},
        {"variation selector", "\xE2\x9D\xA4\xEF\xB8\x8F", 20, 2},
        {"skin tone modifier", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 20, 2},
        {"carriage return", "a\rb", 20, 3},
        {"c1 control", "a\xC2\x85", 10, 2},
        {"tab", "a\tb", 60, 3},
        {"latin-1", "\xC3\xA9t\xC3\xA9", 30, 3},
        {"invalid lead byte", "\xFF", 10, 1},
        {"stray continuation", "\x80\x80", 20, 2},
        {"overlong", "\xC0\xAF", 20, 2},
        {"surrogate", "\xED\xA0\x80", 30, 3},
        {"out of range", "\xF4\x90\x80\x80", 40, 4},
        {"truncated at end", "\xE4\xB8\xAD\xE4\xB8", 40, 3},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout = TextMetrics::measure(c.text, styleOf(20));
        // Guards the indexing of lines[0] below. A failure here leaves the whole test, so later
        // cases do not run.
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_FLOAT_EQ(layout.lines[0].width, c.width);
        EXPECT_EQ(layout.lines[0].glyphCount, c.glyphs);
        EXPECT_EQ(layout.size, Size(c.width, 25));
    }
}

TEST(TextMetricsAdvance, KerningOutlineAndLineSpacing)
{
    TextStyle style = styleOf(20);
    // Kerning goes between glyphs and not after the last one: 3 * 10 + 2 * 2 = 34.
    style.additionalKerning = 2;
    EXPECT_EQ(TextMetrics::contentSize("abc", style), Size(34, 25)); // two gaps

    style.additionalKerning = 0;
    // The outline is added on both sides in each direction: 30 + 2 * 3 = 36 wide and 25 + 2 * 3 =
    // 31 high.
    style.outlineSize = 3;
    EXPECT_EQ(TextMetrics::contentSize("abc", style), Size(36, 31));

    style.outlineSize = 0;
    style.lineSpacing = 5;
    EXPECT_EQ(TextMetrics::contentSize("ab\ncdef\ng", style), Size(40, 3 * 25 + 2 * 5));
    // Line spacing sits between lines and stays out of the reported line height.
    EXPECT_FLOAT_EQ(TextMetrics::measure("ab\ncdef\ng", style).lineHeight, 25);

    // An explicit line height replaces the 25 derived from the font size, while the spacing of 5
    // still applies: 2 * 30 + 5 = 65.
    style.lineHeight = 30;
    EXPECT_EQ(TextMetrics::contentSize("a\nb", style), Size(10, 65));
}

TEST(TextMetricsWrap, BreaksAtSpacesWideGlyphsAndNewlines)
{
    struct Case {
        const char* name;
        std::string text;
        float width;
        bool withoutSpace;
        std::vector<std::string> lines;
    };
    // A break at a space drops that space, and one next to a wide glyph drops nothing. In "aa bb
    // cc" at 55, "aa bb" takes 50 and the next word would not fit, so the break falls at the
    // second space. A word wider than the limit stays whole unless withoutSpace is set; then 30
    // holds three glyphs and gives "abc", "def", "gh". A trailing newline opens an empty last
    // line, but a trailing space does not.
    const std::vector<Case> cases = {
        {"space", "hello world", 60, false, {"hello", "world"}},
        {"exact fit before space", "hello world", 50, false, {"hello", "world"}},
        {"last space that fits", "aa bb cc", 55, false, {"aa bb", "cc"}},
        {"all fits", "aa bb", 50, false, {"aa bb"}},
        {"wide glyphs", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 45, false,
         {"\xE4\xB8\xAD\xE6\x96\x87", "\xE5\xAD\x97"}},
        {"after a wide glyph", "ab\xE4\xB8\xAD" "cd", 50, false, {"ab\xE4\xB8\xAD", "cd"}},
        {"before a wide glyph", "abcd\xE4\xB8\xAD", 50, false, {"abcd", "\xE4\xB8\xAD"}},
        {"long word stays whole", "abcdefgh ij", 30, false, {"abcdefgh", "ij"}},
        {"long word then wide", "abcdefgh\xE4\xB8\xAD", 30, false, {"abcdefgh", "\xE4\xB8\xAD"}},
        {"long word broken", "abcdefgh ij", 30, true, {"abc", "def", "gh", "ij"}},
        {"space preferred when breaking anywhere", "ab cd", 35, true, {"ab", "cd"}},
        {"newline", "ab\n\ncd", 100, false, {"ab", "", "cd"}},
        {"trailing newline", "ab\n", 100, false, {"ab", ""}},
        {"newline inside wrap", "aa bb\ncc dd", 30, false, {"aa", "bb", "cc", "dd"}},
        {"long word with trailing space", "abcdefgh ", 30, false, {"abcdefgh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style = styleOf(20);
        style.maxLineWidth = c.width;
        style.lineBreakWithoutSpace = c.withoutSpace;
        TextLayout layout = TextMetrics::measure(c.text, style);
        EXPECT_EQ(lineTexts(c.text, layout), c.lines);
    }
}

TEST(TextMetricsWrap, BrokenSpaceIsNotCounted)
{
    TextStyle style = styleOf(20);
    style.maxLineWidth = 60;
    TextLayout layout = TextMetrics::measure("hello world", style);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 50);
    EXPECT_FLOAT_EQ(layout.lines[1].width, 50);
    // The total width is that of the widest line, so the dropped space must not turn 50 into 60.
    EXPECT_EQ(layout.size, Size(50, 50));
}

TEST(TextMetricsWrap, OutlineAndKerningCountAgainstTheWidth)
{
    TextStyle style = styleOf(20);
    style.maxLineWidth = 50;
    EXPECT_EQ(TextMetrics::measure("aa bb", style).lines.size(), 1u);
    // The line now needs 50 + 2 = 52 against a limit of 50, so it wraps, and "aa" alone measures
    // 20 + 2 = 22.
    style.outlineSize = 1; // 50 + 2
    TextLayout outlined = TextMetrics::measure("aa bb", style);
    ASSERT_EQ(outlined.lines.size(), 2u);
    EXPECT_FLOAT_EQ(outlined.lines[0].width, 22);
    style.outlineSize = 0;
    style.additionalKerning = 1;
    // Five glyphs: 50 + 4 gaps does not fit any more.
    EXPECT_EQ(lineTexts("ab cd", TextMetrics::measure("ab cd", style)), (std::vector<std::string>{"ab", "cd"}));
}

TEST(TextMetricsWrap, NoWrapWhenDisabledOrWithoutWidth)
{
    TextStyle style = styleOf(20);
    // With wrapping off the width still sets the reported size: the single line is 110 wide, yet
    // the size says 30.
    style.dimensions = Size(30, 0);
    style.wrap = false;
    TextLayout layout = TextMetrics::measure("hello world", style);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.size, Size(30, 25));
    EXPECT_EQ(TextMetrics::measure("hello world", styleOf(20)).lines.size(), 1u);
}

TEST(TextMetricsSize, DimensionsAndEmptyText)
{
    TextStyle style = styleOf(20);
    EXPECT_EQ(TextMetrics::contentSize("", style), Size::ZERO);
    // Empty text has no lines at all, unlike "ab\n", whose last line is empty but counted.
    EXPECT_EQ(TextMetrics::measure("", style).lines.size(), 0u);

    style.dimensions = Size(100, 0);
    // A zero height means it follows the text, so with no lines it stays 0 while the fixed width
    // is kept.
    EXPECT_EQ(TextMetrics::contentSize("", style), Size(100, 0));
    EXPECT_EQ(TextMetrics::contentSize("abc", style), Size(100, 25));
    EXPECT_EQ(TextMetrics::contentSize("aaaa bbbb cccc", style), Size(100, 50)); // wraps into 2

    style.dimensions = Size(100, 80);
    EXPECT_EQ(TextMetrics::contentSize("abc", style), Size(100, 80));
    // Five lines need 125, but a fixed height of 80 is reported unchanged.
    EXPECT_EQ(TextMetrics::contentSize("a\nb\nc\nd\ne", style), Size(100, 80));
}

TEST(TextMetricsSize, AlignmentPlacesLines)
{
    TextStyle style = styleOf(20);
    style.dimensions = Size(100, 100);
    style.hAlign = TextHAlignment::CENTER;
    style.vAlign = TextVAlignment::BOTTOM;
    // Centering is per line: (100 - 20) / 2 = 40 and (100 - 40) / 2 = 30. The block is 50 high in
    // a box of 100, so bottom alignment starts it at 50, with top counted downward.
    TextLayout layout = TextMetrics::measure("ab\nabcd", style);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].x, 40);
    EXPECT_FLOAT_EQ(layout.lines[1].x, 30);
    EXPECT_FLOAT_EQ(layout.lines[0].top, 50);
    EXPECT_FLOAT_EQ(layout.lines[1].top, 75);
    style.hAlign = TextHAlignment::RIGHT;
    EXPECT_FLOAT_EQ(TextMetrics::measure("ab", style).lines[0].x, 80);
}

TEST(TextMetricsOverflow, ShrinkResizeHeightAndClamp)
{
    TextStyle style = styleOf(20);
    style.dimensions = Size(50, 25);
    // Shrinking takes wrapping into account. At size 10 the whole text is 55 wide and still wraps
    // at 50, and the two lines together are exactly 25 high.
    style.overflow = TextOverflow::SHRINK;
    // At 10 the text wraps into two lines of height 12.5 that just fit.
    TextLayout shrunk = TextMetrics::measure("hello world", style);
    EXPECT_FLOAT_EQ(shrunk.fontSize, 10);
    EXPECT_EQ(shrunk.lines.size(), 2u);
    EXPECT_EQ(shrunk.size, Size(50, 25));
    // Fits already: the size stays.
    EXPECT_FLOAT_EQ(TextMetrics::measure("hi", style).fontSize, 20);

    // The width of 50 stays fixed and still wraps the text, while the height of 10 grows to two
    // lines of 25.
    style.overflow = TextOverflow::RESIZE_HEIGHT;
    style.dimensions = Size(50, 10);
    EXPECT_EQ(TextMetrics::contentSize("hello world", style), Size(50, 50));

    // Clamping keeps all three lines in the layout and reports how many fit whole: two take 50,
    // and a third would need 75 of the 60 available.
    style.overflow = TextOverflow::CLAMP;
    style.dimensions = Size(50, 60);
    TextLayout clamped = TextMetrics::measure("a\nb\nc", style);
    EXPECT_EQ(clamped.lines.size(), 3u);
    EXPECT_EQ(clamped.visibleLines, 2u);
    EXPECT_EQ(clamped.size, Size(50, 60));
}

TEST(TextMetricsBitmapFont, AdvancesAndLineHeightFromTheFont)
{
    const std::string fnt = eng::test::FntWriter("Test Font", 32)
                                .common(40, 30, 256, 256)
                                .page("test.png")
                                .glyph({65, 0, 0, 18, 30, 0, 0, 20, 0})
                                // Spaced the way some tools write it.
                                .raw("char id=66   x=20 y=0 width=22 height=30 xoffset=1 yoffset=0 xadvance=25 page=0")
                                .text();
    RefPtr<BitmapFont> font(BitmapFont::createWithString(fnt));
    // Draining the pool at once proves that the RefPtr alone keeps the font alive for the rest of
    // the test.
    AutoreleasePool::getInstance().clear();
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->getFontSize(), 32);
    EXPECT_FLOAT_EQ(font->getLineHeight(), 40);
    EXPECT_EQ(font->getPageFiles(), std::vector<std::string>{"test.png"});
    EXPECT_EQ(font->getGlyphCount(), 2u);

    TextStyle style = styleOf(32);
    style.bitmapFont = font.get();
    // The advances come from the font's xadvance values, 20 + 25, not from glyph widths of 18 and
    // 22.
    EXPECT_EQ(TextMetrics::contentSize("AB", style), Size(45, 40));
    // Missing glyphs use the model at the font's size: 'C' 16, CJK 32.
    EXPECT_EQ(TextMetrics::contentSize("AC\xE4\xB8\xAD", style), Size(68, 40));
    // The wider line, "B" with 25, sets the width, and the font's line height of 40 counts twice.
    EXPECT_EQ(TextMetrics::contentSize("A\nB", style), Size(25, 80));
    // Another size scales the font.
    style.fontSize = 16;
    EXPECT_EQ(TextMetrics::contentSize("AB", style), Size(22.5f, 20));
}

TEST(TextMetricsBitmapFont, RejectsTextWithoutSize)
{
    // A font size is required, since scaling to a style's size depends on it; without one the
    // result is null.
    EXPECT_EQ(BitmapFont::createWithString("common lineHeight=40\nchar id=65 xadvance=20\n"), nullptr);
    EXPECT_EQ(BitmapFont::createWithString(""), nullptr);
    // A negative size is read by its magnitude, and a missing line height falls back to 1.25 times
    // the size: 20 * 1.25 = 25.
    RefPtr<BitmapFont> noLineHeight(BitmapFont::createWithString("info size=-20\nchar id=65 xadvance=9\n"));
    AutoreleasePool::getInstance().clear();
    ASSERT_TRUE(noLineHeight);
    EXPECT_FLOAT_EQ(noLineHeight->getFontSize(), 20);
    EXPECT_FLOAT_EQ(noLineHeight->getLineHeight(), 25);
}
