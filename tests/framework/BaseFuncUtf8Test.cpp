/*
 * Checks how BaseFunc counts, cuts and splits UTF-8 text, recognises emoji, shortens widget texts
 * to a width and builds rich text. The first tests work on plain strings and include damaged
 * input: stray continuation bytes, invalid lead bytes and characters cut short by the end of the
 * text. The later ones create labels and widgets, where a result depends on measured glyph widths
 * as well as on characters. Bytes, characters and glyphs are three different counts here, and much
 * of the expected data turns on which one a helper uses.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseFunc.h"
#include "support/Host.h"

namespace {

using Pieces = std::vector<std::string>;

const std::string kNi = "\xE4\xBD\xA0";           // U+4F60, 3 bytes
const std::string kHao = "\xE5\xA5\xBD";          // U+597D
const std::string kGrin = "\xF0\x9F\x98\x80";     // U+1F600
const std::string kHeart = "\xE2\x9D\xA4";        // U+2764
const std::string kAfterBlock = "\xF0\x9F\xA8\x80"; // U+1FA00
const std::string kEAcute = "\xC3\xA9";           // U+00E9

class BaseFuncUtf8 : public ::testing::Test {
protected:
    void TearDown() override { BaseFunc::destroyInstance(); }

    eng::test::Host host;
    // CutTextNum is called through the instance; the other helpers tested here are static.
    BaseFunc* func = BaseFunc::getInstance();
};

TEST_F(BaseFuncUtf8, CharacterCountByFirstByte)
{
    // Some literals are written in two parts because a hex escape takes in every hex digit that
    // follows: joined, the 80 and the letter a would form one escape.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},
        {"abc", 3},
        {kNi + kHao + "a", 3},
        {kEAcute + kGrin, 2},
        {"\x80" "a\xBF", 1},             // stray continuation bytes are not counted
        {"a\xFE\xFF" "b", 2},            // neither are 0xFE and 0xFF
        {"\xF8\x88\x80\x80\x80" "a", 2}, // a 5-byte form counts as one
        {"ab\xE4", 3},                   // cut short by the end: counted once, no read past it
        {"\xF0\x9F", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseFunc::GetUTF8TextNum(c.first.c_str()), c.second) << c.first;
    EXPECT_EQ(BaseFunc::GetUTF8TextNum(nullptr), 0);
}

TEST_F(BaseFuncUtf8, CutUTF8TextNumWritesWholeCharacters)
{
    const std::string text = kNi + "a" + kHao + "b";
    struct Case {
        int count;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, ""}, {1, kNi}, {2, kNi + "a"}, {3, kNi + "a" + kHao}, {4, text}, {40, text},
    };
    for (const Case& c : cases) {
        char out[64];
        // The filler exposes a missing terminator: without one, the string read back would run on
        // into the Z bytes.
        std::memset(out, 'Z', sizeof(out));
        BaseFunc::CutUTF8TextNum(text.c_str(), out, c.count);
        EXPECT_EQ(std::string(out), c.expected) << c.count;
        EXPECT_EQ(BaseFunc::CutUTF8Text(text, c.count), c.expected);
    }
    // Stray bytes before the cut stay; a short last character ends at the text's end.
    EXPECT_EQ(BaseFunc::CutUTF8Text("\x80" "ab", 1), "\x80" "a");
    EXPECT_EQ(BaseFunc::CutUTF8Text("a\xE4\xBD", 2), "a\xE4\xBD");

    char untouched[4] = {'Q', 'Q', 'Q', '\0'};
    BaseFunc::CutUTF8TextNum(nullptr, untouched, 2);
    // A negative count leaves the buffer alone, unlike a count of 0, which writes an empty string.
    // A null source also changes nothing, and a null destination must be tolerated.
    BaseFunc::CutUTF8TextNum("abc", untouched, -1);
    EXPECT_STREQ(untouched, "QQQ");
    BaseFunc::CutUTF8TextNum("abc", nullptr, 1);
}

TEST_F(BaseFuncUtf8, CutTextNumCountsBytes)
{
    // Lengths are bytes here. When a cut is needed, blanks at both ends of the kept part go before
    // the dots are added: six bytes of the fourth text are ab with two blanks on each side,
    // leaving ab.
    EXPECT_EQ(func->CutTextNum("short", 10), "short");
    EXPECT_EQ(func->CutTextNum("exactly10!", 10), "exactly10!");
    EXPECT_EQ(func->CutTextNum("abcdefghijkl", 5), "abcde...");
    EXPECT_EQ(func->CutTextNum("  ab  cdefgh", 6), "ab...");
    EXPECT_EQ(func->CutTextNum("     xyz", 4), "...");
    EXPECT_EQ(func->CutTextNum("abc", 0), "...");
    EXPECT_EQ(func->CutTextNum("", 0), "");
    // The cut may split a character.
    EXPECT_EQ(func->CutTextNum(kNi + kHao, 4), kNi + "\xE5...");
}

TEST_F(BaseFuncUtf8, SplitLetters)
{
    // The stale entry must vanish, as the output is cleared first, even for null input. Stray
    // bytes are dropped, but a character cut short is kept as a piece.
    Pieces out = {"stale"};
    BaseFunc::splitUTF8Letter((kNi + "a" + kGrin).c_str(), out);
    EXPECT_EQ(out, Pieces({kNi, "a", kGrin}));
    BaseFunc::splitUTF8Letter("a\x80" "b\xE4", out);
    EXPECT_EQ(out, Pieces({"a", "b", "\xE4"}));
    BaseFunc::splitUTF8Letter(nullptr, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(BaseFuncUtf8, EmojiCharacters)
{
    EXPECT_TRUE(BaseFunc::isEmoji(kGrin.c_str()));
    // The first character alone is judged, so the x behind it does not matter.
    EXPECT_TRUE(BaseFunc::isEmoji((kHeart + "x").c_str()));
    EXPECT_TRUE(BaseFunc::isEmoji("\xE2\x98\x80")); // U+2600
    EXPECT_TRUE(BaseFunc::isEmoji("\xE2\x9F\xBF")); // U+27FF
    EXPECT_FALSE(BaseFunc::isEmoji("\xE2\xA0\x80")); // U+2800
    EXPECT_FALSE(BaseFunc::isEmoji(kAfterBlock.c_str()));
    EXPECT_FALSE(BaseFunc::isEmoji("abc"));
    EXPECT_FALSE(BaseFunc::isEmoji(kNi.c_str()));
    EXPECT_FALSE(BaseFunc::isEmoji(""));
    EXPECT_FALSE(BaseFunc::isEmoji(nullptr));
    // Cut short or with bad continuation bytes: not an emoji.
    EXPECT_FALSE(BaseFunc::isEmoji("\xF0\x9F\x98"));
    EXPECT_FALSE(BaseFunc::isEmoji("\xF0_\x98\x80"));
}

TEST_F(BaseFuncUtf8, EmojiRunsAlternate)
{
    // Unlike splitUTF8Letter, this appends to what the vector already holds. Neighbouring emoji
    // share one piece, and the result is true when the text starts with an emoji run, so the kind
    // of each new piece follows by alternating.
    Pieces runs = {"kept"};
    EXPECT_FALSE(BaseFunc::splitEmoji("hi" + kGrin + kHeart + "ok", runs));
    EXPECT_EQ(runs, Pieces({"kept", "hi", kGrin + kHeart, "ok"}));

    Pieces second;
    EXPECT_TRUE(BaseFunc::splitEmoji(kGrin + "a" + kNi + kHeart, second));
    EXPECT_EQ(second, Pieces({kGrin, "a" + kNi, kHeart}));

    Pieces empty;
    EXPECT_FALSE(BaseFunc::splitEmoji("", empty));
    EXPECT_TRUE(empty.empty());

    Pieces plain;
    EXPECT_FALSE(BaseFunc::splitEmoji("\x80" "abc", plain));
    EXPECT_EQ(plain, Pieces({"abc"}));
}

// At font size 20 a narrow glyph is 10 points wide and a wide one 20.
eng::Label* label(const std::string& text)
{
    return eng::Label::createWithSystemFont(text, "Arial", 20);
}

TEST_F(BaseFuncUtf8, CutTTFWidthOnLabels)
{
    struct Case {
        std::string text;
        float width;
        std::string expected;
    };
    // The two dots count toward the width: at 99 points, seven letters with dots take 90, while
    // eight would take 100. In the 0xFF row, three characters with dots make six glyphs, 60 points
    // against 50, so two remain.
    const std::vector<Case> cases = {
        {"abcdefghij", 100, "abcdefghij"},       // fits already
        {"abcdefghij", 50, "abc.."},
        {"abcdefghij", 99, "abcdefg.."},
        {kNi + kHao + kNi + kHao, 50, kNi + ".."},
        {"ab" + kNi + kHao + "c", 60, "ab" + kNi + ".."},
        {kNi + kHao, 30, kNi + ".."},            // even one character is too wide: kept
        {kNi, 5, kNi},                           // one character is never changed
        {"ab\xFF" "cd\x80" "ef", 50, "ab.."},   // bad bytes are glyphs but not characters
        {"abcdefgh\xE4", 60, "abcd.."},
    };
    for (const Case& c : cases) {
        eng::Label* l = label(c.text);
        ASSERT_NE(l, nullptr);
        BaseFunc::CutTTFWidth(l, c.width);
        EXPECT_EQ(l->getString(), c.expected) << c.text << " to " << c.width;
    }
}

TEST_F(BaseFuncUtf8, CutTTFWidthLeavesNullAndTinyWidthsAlone)
{
    // The cast tells the compiler which widget type the null pointer stands for.
    BaseFunc::CutTTFWidth(static_cast<eng::Label*>(nullptr), 50);
    eng::Label* l = label("abcdefghij");
    BaseFunc::CutTTFWidth(l, 0.5f);
    EXPECT_EQ(l->getString(), "abcdefghij");
}

TEST_F(BaseFuncUtf8, CutTTFWidthFirstTestIgnoresTheScale)
{
    // Unscaled 100 points, shown at 50: the first check sees 100 > 60 and cuts once.
    eng::Label* l = label("abcdefghij");
    l->setScale(0.5f);
    // Later checks use the shown width: nine letters and two dots are 110 points, shown at 55,
    // which fits in 60, so the cutting stops there.
    BaseFunc::CutTTFWidth(l, 60);
    EXPECT_EQ(l->getString(), "abcdefghi..");
}

TEST_F(BaseFuncUtf8, CutTTFWidthConsidersAtMost511Bytes)
{
    eng::Label* l = label(std::string(600, 'a'));
    BaseFunc::CutTTFWidth(l, 100);
    // Eight letters and two dots take exactly 100 points, and a width equal to the limit fits.
    EXPECT_EQ(l->getString(), std::string(8, 'a') + "..");
}

TEST_F(BaseFuncUtf8, CutTTFWidthOnTextWidgets)
{
    eng::ui::Text* text = eng::ui::Text::create("abcdefghij", "Arial", 20);
    ASSERT_NE(text, nullptr);
    BaseFunc::CutTTFWidth(text, 50);
    EXPECT_EQ(text->getString(), "abc..");
    EXPECT_LE(text->getContentSize().width, 50);

    eng::ui::TextBMFont* bitmap = eng::ui::TextBMFont::create("abcdefghijklmnop", "missing.fnt");
    ASSERT_NE(bitmap, nullptr);
    // The uncut width is measured because this test assumes no glyph size for the bitmap font; the
    // checks below compare with half of it.
    const float full = bitmap->getContentSize().width;
    ASSERT_GT(full, 4);
    BaseFunc::CutTTFWidth(bitmap, full / 2);
    EXPECT_LT(bitmap->getString().size(), 16u);
    EXPECT_EQ(bitmap->getString().substr(bitmap->getString().size() - 2), "..");
    EXPECT_LE(bitmap->getContentSize().width, full / 2);
}

TEST_F(BaseFuncUtf8, RichTextRunsWithEmojiInWhite)
{
    eng::ui::RichText* rich =
        BaseFunc::createRichText("hi" + kGrin + kHeart + "ok", 20, "Arial", eng::Color3B::RED, 200);
    ASSERT_NE(rich, nullptr);
    EXPECT_FALSE(rich->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(rich->getAnchorPoint(), eng::Vec2(0, 1));
    EXPECT_FLOAT_EQ(rich->getContentSize().width, 200);

    const auto& elements = rich->getElements();
    // Asserted because the loop uses each element's position as an index into the three expected
    // lists.
    ASSERT_EQ(elements.size(), 3u);
    const std::vector<std::string> texts = {"hi", kGrin + kHeart, "ok"};
    // The emoji run is set at 22 and in white, while the plain runs keep the size and colour
    // passed in.
    const std::vector<float> sizes = {20, 22, 20};
    const std::vector<eng::Color3B> colors = {eng::Color3B::RED, eng::Color3B::WHITE, eng::Color3B::RED};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        auto* element = dynamic_cast<eng::ui::RichElementText*>(elements.at(i));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->getTag(), 0);
        EXPECT_EQ(element->getOpacity(), 255);
        EXPECT_EQ(element->getText(), texts[i]);
        EXPECT_EQ(element->getFontName(), "Arial");
        EXPECT_FLOAT_EQ(element->getFontSize(), sizes[i]);
        EXPECT_EQ(element->getColor(), colors[i]);
    }
}

TEST_F(BaseFuncUtf8, RichTextWrapsAtItsWidth)
{
    eng::ui::RichText* first = BaseFunc::createRichText(kGrin + " long plain words that wrap", 20, "Arial",
                                                        eng::Color3B::GREEN, 80);
    host.add(first);
    // Laying out explicitly makes the line count available at once. The width stays at the given
    // 80 and the text grows in lines instead.
    first->formatText();
    EXPECT_FLOAT_EQ(first->getContentSize().width, 80);
    EXPECT_GT(first->getLineCount(), 1u);
    auto* lead = dynamic_cast<eng::ui::RichElementText*>(first->getElements().at(0));
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->getColor(), eng::Color3B::WHITE);

    // Empty text still yields a widget, just one without elements.
    eng::ui::RichText* none = BaseFunc::createRichText("", 20, "Arial", eng::Color3B::GREEN, 80);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getElements().empty());
}

} // namespace
