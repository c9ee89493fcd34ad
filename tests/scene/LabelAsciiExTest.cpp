/*
 * Checks a label that draws text from a picture of equal character cells: where the glyphs land,
 * how wide the text is, how numbers are formatted and how a number rolls to its target. The
 * fixture writes the picture before a label is created, digits() and onScreen() add a label to the
 * host, and centres() reads the glyphs back from the label's batch node. That node exists once the
 * label has entered the screen, so layout checks need the label added first, while text and width
 * can be set earlier.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/SpriteBatchNode.h"
#include "scene/LabelAsciiEx.h"
#include "support/Host.h"
#include "support/ImageFixtures.h"

namespace {

class LabelAsciiExTest : public ::testing::Test {
protected:
    // 200 x 30 pixels shared by the ten characters of "0123456789" give cells of 20 x 30, the base
    // of the positions expected below.
    void SetUp() override { ASSERT_TRUE(eng::test::writePngFile(picture(), 200, 30)); }

    std::string picture() const { return host.writableFile("digits.png"); }

    LabelAsciiEx* onScreen(LabelAsciiEx* label)
    {
        host.add(label);
        return label;
    }
    LabelAsciiEx* digits(int extra = 0, int alignment = LabelAsciiEx::ALIGN_CENTER)
    {
        return onScreen(LabelAsciiEx::CreateLableAscIIEx(picture().c_str(), "0123456789", extra, alignment));
    }

    // Reads glyph positions in tag order, relative to the batch node. Tags without a glyph or with
    // a hidden one are skipped, so a glyph left visible from a longer text would lengthen the
    // result.
    static std::vector<float> centres(LabelAsciiEx* label)
    {
        std::vector<float> out;
        for (int i = 0; i < LabelAsciiEx::kMaxChars; ++i) {
            eng::Node* glyph = label->GetBatchNode()->getChildByTag(i);
            if (glyph && glyph->isVisible())
                out.push_back(glyph->getPosition().x);
        }
        return out;
    }

    eng::test::Host host;
};

TEST_F(LabelAsciiExTest, CharacterMapLayoutPlacesGlyphsByCellAndExtraWidth)
{
    // A glyph takes 10 + extra / 2 on both sides of its centre, in integer division, whereas the
    // width adds 20 + extra per character. Extra 3 gives a half of 11, centres 11, 33, 55 and a
    // centred batch at -33, but a width of 3 * 23 = 69.
    struct Case {
        int extra;
        int alignment;
        std::vector<float> centres;
        float batchX;
        float total;
    } cases[] = {
        {0, LabelAsciiEx::ALIGN_CENTER, {10, 30, 50}, -30, 60},
        {3, LabelAsciiEx::ALIGN_CENTER, {11, 33, 55}, -33, 69}, // half 10 + 3 / 2
        {-4, LabelAsciiEx::ALIGN_CENTER, {8, 24, 40}, -24, 48},
        {-3, LabelAsciiEx::ALIGN_CENTER, {9, 27, 45}, -27, 51}, // -3 / 2 truncates to -1
        {0, LabelAsciiEx::ALIGN_LEFT, {10, 30, 50}, 0, 60},
        {0, LabelAsciiEx::ALIGN_RIGHT, {10, 30, 50}, -60, 60},
    };
    for (const Case& c : cases) {
        LabelAsciiEx* label = digits(c.extra, c.alignment);
        label->SetString(const_cast<char*>("123"));
        EXPECT_EQ(eng::Size(20, 30), label->GetCharSize());
        EXPECT_EQ(c.centres, centres(label)) << "extra " << c.extra << " alignment " << c.alignment;
        EXPECT_FLOAT_EQ(c.batchX, label->GetBatchNode()->getPosition().x) << "extra " << c.extra;
        EXPECT_FLOAT_EQ(c.total, label->GetWidth()) << "extra " << c.extra;
        // With an odd extra the two sums part: half of 69 is 34.5 while the batch sits at -33. The
        // offset computed from the width is therefore compared where no extra is in play.
        if (c.extra == 0) {
            EXPECT_FLOAT_EQ(c.batchX, label->GetStringPosX(label->GetWidth()));
        }
    }
}

TEST_F(LabelAsciiExTest, ExtraWidthsPerCharacterAndCellsOfTheMap)
{
    // Extras go by position in the map, so '1' alone gets 4 and advances by 24. For "101" the
    // centres are 12, 24 + 10 = 34 and 44 + 12 = 56, and the width is 24 + 20 + 24 = 68.
    const int widths[10] = {0, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    LabelAsciiEx* label =
        onScreen(LabelAsciiEx::CreateLableAscIIEx(picture().c_str(), "0123456789", widths, LabelAsciiEx::ALIGN_LEFT));
    label->SetString(const_cast<char*>("101"));
    EXPECT_EQ((std::vector<float>{12, 34, 56}), centres(label));
    EXPECT_FLOAT_EQ(68, label->GetWidth());

    eng::Rect cell;
    // The result is the index in the map, and the cell starts at 7 * 20 = 140. The terminating
    // zero of the map must not count as a listed character.
    EXPECT_EQ(7, label->GetWordRectInImg('7', cell));
    EXPECT_EQ(eng::Rect(140, 0, 20, 30), cell);
    EXPECT_EQ(-1, label->GetWordRectInImg('x', cell));
    EXPECT_EQ(-1, label->GetWordRectInImg(0, cell));
}

TEST_F(LabelAsciiExTest, ShorterAndUnlistedTextsLeaveNoStaleGlyphs)
{
    LabelAsciiEx* label = digits();
    label->SetString(const_cast<char*>("12345"));
    label->SetString(const_cast<char*>("12"));
    EXPECT_EQ("12", label->GetShownText());
    EXPECT_EQ(2u, centres(label).size());
    // The batch is centred anew for the shorter text: half of 2 * 20, to the left.
    EXPECT_FLOAT_EQ(-20, label->GetBatchNode()->getPosition().x);

    // An unlisted character takes no room; glyphs after it still go with a shorter text.
    label->SetString(const_cast<char*>("1x345"));
    EXPECT_EQ((std::vector<float>{10, 30, 50, 70}), centres(label));
    label->SetString(const_cast<char*>("9"));
    EXPECT_EQ((std::vector<float>{10}), centres(label));
    EXPECT_FLOAT_EQ(20, label->GetWidth());
}

TEST_F(LabelAsciiExTest, TextSetBeforeEnteringIsMeasuredThenShown)
{
    LabelAsciiEx* label = LabelAsciiEx::CreateLableAscIIEx(picture().c_str(), "0123456789", 2, 1);
    label->SetString(const_cast<char*>("42"));
    EXPECT_EQ(nullptr, label->GetBatchNode());
    // The width needs no batch: 2 * (20 + 2) = 44.
    EXPECT_FLOAT_EQ(44, label->GetWidth());
    onScreen(label);
    EXPECT_EQ("42", label->GetShownText());
    EXPECT_EQ((std::vector<float>{11, 33}), centres(label));
}

TEST_F(LabelAsciiExTest, EnteringAgainShowsTheLatestTextOnANewBatch)
{
    LabelAsciiEx* label = LabelAsciiEx::CreateLableAscIIEx(picture().c_str(), "0123456789");
    label->SetString(const_cast<char*>("11"));
    onScreen(label);
    label->SetNum(567);
    // Holds the label while it has no parent, so that it can be added again.
    eng::RefPtr<LabelAsciiEx> keep(label);
    label->removeFromParent();
    onScreen(label);
    EXPECT_EQ("567", label->GetShownText());
    // A single child shows that the batch of the first stay was not left beside the new one.
    EXPECT_EQ(1u, label->getChildrenCount());
    EXPECT_FLOAT_EQ(60, label->GetWidth());
}

TEST_F(LabelAsciiExTest, NumbersWithSignAndFormat)
{
    // A usable format such as "%03d" wins over the plus flag, so 7 gives "007" without a sign. A
    // lone "%" falls back to the plain number with its sign, and zero takes no plus.
    struct Case {
        int n;
        const char* format;
        bool plus;
        const char* shown;
    } cases[] = {
        {5, nullptr, true, "+5"}, {0, nullptr, true, "0"},  {-5, nullptr, true, "-5"},
        {5, nullptr, false, "5"}, {7, "%03d", true, "007"}, {12, "%", true, "+12"},
    };
    LabelAsciiEx* label = digits();
    LabelAsciiEx* signs = onScreen(LabelAsciiEx::CreateLableAscIIEx(picture().c_str(), "0123456789+-"));
    for (const Case& c : cases) {
        signs->SetNum(c.n, c.format, c.plus);
        EXPECT_EQ(c.shown, signs->GetShownText()) << c.n;
        EXPECT_EQ(c.n, signs->GetCurNum());
        EXPECT_EQ(c.n, signs->GetRollTo());
    }
    // A label that was never given a text shows its number when it enters.
    EXPECT_EQ("0", label->GetShownText());
}

TEST_F(LabelAsciiExTest, RollingNumbersReachTheirTargetExactly)
{
    // frames / framesPerStep gives the number of steps and (to - from) / steps their size, both
    // truncated; a shorter last step makes up the remainder. From 0 to 7 in 3 steps the number
    // moves by 2 up to 6, then to 7. From 100 to 0 it moves by -33 down to 1, then to 0.
    struct Case {
        int from, to, framesPerStep, frames;
        std::vector<int> stepped; // the number after each stepped call
    } cases[] = {
        {0, 100, 2, 20, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {0, 7, 1, 3, {2, 4, 6, 7}},
        {100, 0, 1, 3, {67, 34, 1, 0}},
        {5, 5, 1, 10, {}},
        {0, 2, 1, 5, {2}}, // a step of 0 goes straight to the end
    };
    for (const Case& c : cases) {
        LabelAsciiEx* label = digits();
        label->ShowRollingNum(c.from, c.to, c.framesPerStep, c.frames, const_cast<char*>("%d"));
        EXPECT_EQ(std::to_string(c.from), label->GetShownText());
        std::vector<int> stepped;
        int calls = 0;
        int state = 0;
        // The limit of 1000 calls ends the loop if a roll does not report its end.
        while ((state = label->UpdateRolling()) != LabelAsciiEx::ROLL_END && calls < 1000) {
            ++calls;
            if (state == LabelAsciiEx::ROLL_STEPPED)
                stepped.push_back(label->GetCurNum());
            EXPECT_EQ(c.to, label->GetRollTo());
        }
        EXPECT_EQ(c.stepped, stepped) << c.from << " -> " << c.to;
        EXPECT_EQ(std::to_string(c.to), label->GetShownText());
        EXPECT_EQ(LabelAsciiEx::ROLL_END, label->UpdateRolling());
        // One step falls due per framesPerStep calls, so ten steps of 2 frames take 20 calls. The
        // call that returns ROLL_END is not counted.
        EXPECT_EQ(static_cast<int>(c.stepped.size()) * c.framesPerStep, calls);
    }
}

TEST_F(LabelAsciiExTest, RollWithoutStepsShowsTheTargetAtOnce)
{
    LabelAsciiEx* label = digits();
    // 3 frames at 5 frames per step make 3 / 5 = 0 steps, so there is nothing to roll through.
    label->ShowRollingNum(0, 100, 5, 3, nullptr);
    EXPECT_EQ("100", label->GetShownText());
    EXPECT_EQ(100, label->GetCurNum());
    EXPECT_EQ(LabelAsciiEx::ROLL_END, label->UpdateRolling());
}

TEST_F(LabelAsciiExTest, ColourAndOpacityReachEveryGlyph)
{
    LabelAsciiEx* label = digits();
    label->SetString(const_cast<char*>("88"));
    label->setColor(eng::Color3B(10, 20, 30));
    label->setOpacity(77);
    label->SetString(const_cast<char*>("881")); // a glyph made later takes them too
    for (int i = 0; i < 3; ++i) {
        eng::Node* glyph = label->GetBatchNode()->getChildByTag(i);
        EXPECT_EQ(eng::Color3B(10, 20, 30), glyph->getColor()) << i;
        EXPECT_EQ(77, glyph->getOpacity()) << i;
    }
    EXPECT_EQ(77, label->getDisplayedOpacity());
    EXPECT_EQ(eng::Color3B(10, 20, 30), label->getDisplayedColor());
}

TEST_F(LabelAsciiExTest, MissingPictureLeavesTheLabelEmpty)
{
    LabelAsciiEx* label = onScreen(LabelAsciiEx::CreateLableAscIIEx("no/such.png", "0123456789"));
    // Without a picture there are no cells to draw from, yet setting a number must still be
    // accepted.
    label->SetNum(12);
    EXPECT_EQ(nullptr, label->GetBatchNode());
    EXPECT_FLOAT_EQ(0, label->GetWidth());
}

} // namespace
