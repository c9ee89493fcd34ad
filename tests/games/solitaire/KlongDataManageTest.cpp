/*
 * Checks how the solitaire settings are named, written, read back and validated, and how tip texts
 * are broken into lines. The first tests compare the data manager with the settings store beneath
 * it, so exact keys and texts count. The later ones hand the splitter a label, because widths are
 * measured in that label's font.
 */
#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/files/Settings.h"
#include "games/solitaire/Klong_DataManage.h"
#include "support/HostFixture.h"

namespace {

using ns_klong::Klong_DataManage;
using DM = Klong_DataManage;

class KlongDataManageTest : public eng::test::HostFixture {};

TEST_F(KlongDataManageTest, KeysCarryTheGameNumberExceptTheTwoSoundSwitches)
{
    struct Case {
        int game;
        const std::string& key;
        const char* stored;
    } cases[] = {{1, DM::ms_KEY_KLONG_MAX_SCORE, "klong_maxScore_1"},
                 {2, DM::ms_KEY_KLONG_MAX_SCORE, "klong_maxScore_2"},
                 {2, DM::ms_KEY_KLONG_CLICK_CLOSE, "klong_clickClose_2"},
                 {1, DM::ms_KEY_KLONG_NEW_GUIDE, "klong_newGuide_1"},
                 {2, DM::ms_KEY_KLONG_BACKGROUND_MUSIC, "klong_backgroundMusic_"},
                 {1, DM::ms_KEY_KLONG_EFFECT_SOUND, "klong_effectSound_"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.stored, DM::StoredKey(c.game, c.key));
    // A third argument of 0 is written and the call answers -1; a third argument of -1 reads, with
    // the fourth as default. The 0 written for game 2 is then read by game 1.
    EXPECT_EQ(-1, DM::GS_LocalValue(2, DM::ms_KEY_KLONG_BACKGROUND_MUSIC, 0, 0));
    EXPECT_EQ(0, DM::GS_LocalValue(1, DM::ms_KEY_KLONG_BACKGROUND_MUSIC, -1, 1)) << "one key for both games";
    EXPECT_EQ(1, DM::GS_LocalValue(2, DM::ms_KEY_KLONG_CLICK_CLOSE, -1, 1)) << "missing: the default";
    EXPECT_EQ(-1, DM::GS_LocalValue(2, DM::ms_KEY_KLONG_CLICK_CLOSE, 0, 1));
    EXPECT_EQ("0", eng::Settings::getInstance()->getStringForKey("klong_clickClose_2"));
}

TEST_F(KlongDataManageTest, CheckedReadsRefuseOutOfRangeAndUnreadableValues)
{
    eng::Settings* settings = eng::Settings::getInstance();
    struct Case {
        const char* text;
        int gameNum;
        int orientation;
        int maxScore;
    } cases[] = {{"3", 3, 1, 3},     {"0", 0, 0, 0},         {"-4", -1, 1, 0},
                 {"abc", -1, 1, 0},  {"12abc", -1, 1, 0},   {"2147483647", 2147483647, 1, 2147483647},
                 {"99999999999", -1, 1, 0}};
    // All three readers get the same text. 3 is a valid game number and score but no orientation,
    // so that falls back to 1. Trailing letters and numbers above 2147483647 count as unreadable.
    for (const Case& c : cases) {
        for (const char* key : {"klong_gameNum_1", "klong_orientation_1", "klong_maxScore_1"})
            settings->setStringForKey(key, c.text);
        EXPECT_EQ(c.gameNum, DM::ReadGameNum(1)) << c.text;
        EXPECT_EQ(c.orientation, DM::ReadOrientation(1)) << c.text;
        EXPECT_EQ(c.maxScore, DM::ReadMaxScore(1)) << c.text;
    }
    // A missing key gives 0, unlike a bad value, which gives -1.
    settings->deleteValueForKey("klong_gameNum_1");
    EXPECT_EQ(0, DM::ReadGameNum(1)) << "a fresh store";
}

class GetSplitStrTest : public eng::test::HostFixture {
protected:
    // create() returns an autoreleased label, so the fixture keeps a reference of its own until
    // the destructor.
    GetSplitStrTest() : label(eng::Label::createWithSystemFont("", "Arial", 26)) { label->retain(); }
    ~GetSplitStrTest() override { label->release(); }
    float widthOf(const std::string& text)
    {
        label->setString(text);
        return label->getContentSize().width;
    }
    eng::Label* label;
};

TEST_F(GetSplitStrTest, ShortTextStaysLongTextIsCutAtSpacesAndWidened)
{
    EXPECT_EQ("Tap a card to move it.", DM::GetSplitStr("Tap a card to move it.", 580, label));
    const std::string text = "Move the cards of the columns in descending order with alternating colours onto each other.";
    const std::string wrapped = DM::GetSplitStr(text, 100000, label);
    const std::size_t newline = wrapped.find('\n');
    ASSERT_NE(std::string::npos, newline) << "over 60 bytes: more than one line even when it would fit";
    const std::string first = wrapped.substr(0, newline);
    const std::string last = wrapped.substr(newline + 1);
    EXPECT_NE(std::string::npos, first.find("  ")) << "widened";
    EXPECT_EQ(std::string::npos, last.find("  ")) << "the last line keeps single spaces";
    std::string joined = first + last;
    std::string plain = text;
    auto squeeze = [](std::string s) {
        std::string out;
        for (char c : s)
            if (c != ' ')
                out += c;
        return out;
    };
    // Only spaces are dropped, so a second line break would fail here just as a lost letter would.
    EXPECT_EQ(squeeze(plain), squeeze(joined)) << "nothing is lost";
}

TEST_F(GetSplitStrTest, AWordWiderThanTheLabelDropsTheRestAndUtf8StaysWhole)
{
    // The single word is wider than the label and has no space to cut at, so nothing remains.
    EXPECT_EQ("", DM::GetSplitStr("Supercalifragilistic", widthOf("Super"), label));
    // Two-byte characters: no line ends inside one.
    std::string text;
    // Each round adds three bytes, 120 in all, which forces a break. The space also ends the hex
    // escape.
    for (int i = 0; i < 40; ++i)
        text += "\xC3\xA9 ";
    const std::string wrapped = DM::GetSplitStr(text, 100000, label);
    for (std::size_t at = 0; at < wrapped.size(); ++at) {
        // Plain char may be signed, and 0xC3 would then be negative and never match.
        const unsigned char c = static_cast<unsigned char>(wrapped[at]);
        if (c == 0xC3) {
            ASSERT_LT(at + 1, wrapped.size());
        }
        if (c == '\n') {
            EXPECT_EQ(' ', wrapped[at - 1]);
        }
    }
}

} // namespace
