/*
 * Checks that the solitaire's stored values survive a reload, and that damaged or out-of-range
 * ones still lead to a playable table. The tests switch the settings from memory to the real file
 * where the file itself matters, then look at the raw text, the values read back and the screens
 * that show them.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "tests/games/solitaire/KlondikeFixture.h"

namespace {

using namespace klongtest;

class KlondikeStoreTest : public KlondikeTest {
protected:
    // Runs before the base fixture's destructor, so its clean-up and later tests no longer work on
    // the file. It fetches the instance anew because a test may have replaced it.
    ~KlondikeStoreTest() override { eng::Settings::getInstance()->setInMemory(true); }
    // Reads the file afresh on each call. A file that can't be opened gives an empty text, so a
    // search in it finds nothing.
    static std::string fileText()
    {
        std::ifstream in(eng::Settings::getInstance()->getFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(KlondikeStoreTest, ValuesAreWrittenToTheFileAndReadBackAfterAReload)
{
    eng::Settings::getInstance()->setInMemory(false);
    DM::GS_LocalValue(1, DM::ms_KEY_KLONG_MAX_SCORE, 4321, 0);
    // Written under game 2 but read back below under game 1: the effect switch is shared, and its
    // key carries no game number, unlike the best score's.
    DM::GS_LocalValue(2, DM::ms_KEY_KLONG_EFFECT_SOUND, 1, 0);
    EXPECT_NE(std::string::npos, fileText().find("klong_maxScore_1"));
    EXPECT_NE(std::string::npos, fileText().find("klong_effectSound_"));
    // Dropping the instance discards the values held in memory, so the reads below must come from
    // the file. The new instance has to be switched to the file again.
    eng::Settings::destroyInstance();
    eng::Settings::getInstance()->setInMemory(false);
    EXPECT_EQ(4321, DM::GS_LocalValue(1, DM::ms_KEY_KLONG_MAX_SCORE, -1, 0));
    EXPECT_EQ(1, DM::GS_LocalValue(1, DM::ms_KEY_KLONG_EFFECT_SOUND, -1, 0));
    enterSolitaire();
    EXPECT_EQ("4321", chooser()->ScoreLabels()[0]->getString());
}

TEST_F(KlondikeStoreTest, ACorruptStoreGivesTheDefaultsWithoutACrash)
{
    const std::string path = eng::Settings::getInstance()->getFilePath();
    // The text breaks off inside a value. The temporary stream closes at the end of this
    // statement, so the broken file is complete on disk before the settings load it.
    std::ofstream(path) << "<plist><dict><key>klong_maxScore_1</key><string>77";
    eng::Settings::getInstance()->setInMemory(false);
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    enterSolitaire();
    EXPECT_EQ("0", chooser()->ScoreLabels()[0]->getString());
    enterKlondike();
    EXPECT_EQ(Card(4, 3), column(0)->TopCard()->GetCardValue()) << "a fresh store deals text 0";
    EXPECT_EQ(1, DM::GS_LocalValue(1, DM::ms_KEY_KLONG_GAME_NUM, -1, 0));
    EXPECT_NE(std::string::npos, fileText().find("klong_gameNum_1")) << "written whole again";
}

TEST_F(KlondikeStoreTest, OutOfRangeValuesAreReadSafelyAndTheCounterRewritten)
{
    eng::Settings* settings = eng::Settings::getInstance();
    settings->setStringForKey("klong_gameNum_1", "-3");
    settings->setStringForKey("klong_orientation_1", "7");
    settings->setStringForKey("klong_maxScore_1", "-50");
    store("klong_newGuide_1", 1);
    // Scripts the shuffle directly, because fixNextDeck would also store 5 over the bad counter
    // under test.
    ScriptedRandom::scriptShuffle(WinnableDeck());
    enterSolitaire();
    EXPECT_EQ("0", chooser()->ScoreLabels()[0]->getString());
    enterKlondike();
    EXPECT_EQ(Card(1, 7), column(5)->TopCard()->GetCardValue()) << "a bad counter selects the shuffled deal";
    EXPECT_EQ(6, stored("klong_gameNum_1"));
    EXPECT_EQ(eng::Size(720, 1280), eng::Director::getInstance()->getOpenGLView()->getFrameSize());
    EXPECT_EQ("0", table()->GetLabel("highestlabel")->getString());
    EXPECT_TRUE(isWholeDeck());

    // The counter stops at its largest value.
    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnSetting)));
    ASSERT_TRUE(click(table()->SettingLayer()->QuitButton()));
    host.step(2);
    // One more increment would overflow an int, so the counter must stay put. No draws are
    // scripted for this second deal, hence only the completeness of the deck is checked.
    store("klong_gameNum_1", INT_MAX);
    enterKlondike();
    EXPECT_EQ(INT_MAX, stored("klong_gameNum_1"));
    EXPECT_TRUE(isWholeDeck());
}

} // namespace
