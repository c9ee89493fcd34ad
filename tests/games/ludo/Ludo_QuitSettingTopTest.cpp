/*
 * Tests three Ludo screens: the quit popup with its ten-second countdown, the settings popup with
 * its stored switches, and the top bar with the score table. Each fixture opens its screen on the
 * test stage, taps its widgets by node path and reads the visible texts, pictures and marks.
 * Effects outside the screen are checked through recording callbacks, the stored settings string
 * and the tracked logs. The fixtures keep a counted reference to their screen, so it can still be
 * examined after it has closed itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Settings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/ludo/Ludo_Quit.h"
#include "games/ludo/Ludo_Score.h"
#include "games/ludo/Ludo_Setting.h"
#include "games/ludo/Ludo_Top.h"
#include "support/FileFixtures.h"
#include "tests/games/ludo/LudoScreenFixture.h"

namespace ludoscreens {
namespace {

using eng::test::find;

class LudoQuitTest : public LudoScreenFixture {
protected:
    // Init gets the callback after the popup is on the stage; one frame is then run before the
    // first check. A null callback is allowed and has a test of its own.
    ns_ludo::Ludo_Quit* open(ns_ludo::Ludo_CallBack* callback)
    {
        auto* quit = ns_ludo::Ludo_Quit::create();
        host.add(quit, ns_ludo::Ludo_Quit::kZOrder);
        quit->Init(callback);
        host.step();
        pop = quit;
        return quit;
    }
    // Gives "?" when the label is missing, so a changed node path shows up as a failed comparison.
    std::string shownTime() const
    {
        auto* text = dynamic_cast<eng::ui::Text*>(find(pop->getRootNode(), "imgCenter/Button_OK/Text_Time"));
        return text ? text->getString() : "?";
    }
    bool tap(const std::string& button)
    {
        return host.click(dynamic_cast<eng::ui::Widget*>(find(pop->getRootNode(), "imgCenter/" + button)));
    }

    eng::RefPtr<ns_ludo::Ludo_Quit> pop;
};

TEST_F(LudoQuitTest, CountsTenToZeroAndLeavesTheTableOnceAtZero)
{
    table->m_lRoomStake = 1234567;
    open(&ludo);
    auto* stake = dynamic_cast<eng::ui::TextBMFont*>(find(pop->getRootNode(), "imgCenter/BMP_Num"));
    ASSERT_NE(stake, nullptr);
    EXPECT_EQ(stake->getString(), "1,234,567");
    std::vector<std::string> shown{shownTime()};
    // The count is checked before each step, so leaving one tick early would be noticed. The ten
    // steps plus the starting value give eleven texts from 10 down to 0, and the one leave call
    // comes with the last step.
    for (int tick = 0; tick < 10; ++tick) {
        EXPECT_EQ(ludo.count("leave"), 0) << "tick " << tick;
        host.stepSeconds(1.0);
        shown.push_back(shownTime());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(ludo.calls, (std::vector<std::string>{"leave"}));
    host.stepSeconds(3.0);
    EXPECT_EQ(ludo.count("leave"), 1) << "the countdown is over";
    EXPECT_EQ(shownTime(), "0");
}

// The tap comes at 7.9 or 9.9 s, and closing then takes up to 0.5 s more. In the third row second
// 10 falls inside that time, so a countdown still running while the popup closes would leave the
// table although the player chose to stay.
TEST_F(LudoQuitTest, CancelClosesWithItsAnimationAndNothingIsSent)
{
    struct Case {
        const char* button;
        double wait;
        const char* shown;
    } cases[] = {
        {"Button_Cancel", 7.0, "3"},
        {"Button_Close", 7.0, "3"},
        {"Button_Cancel", 9.0, "1"}, // the last tick would fall inside the closing animation
    };
    for (const Case& c : cases) {
        ludo.calls.clear();
        open(&ludo);
        host.stepSeconds(c.wait);
        ASSERT_EQ(shownTime(), c.shown);
        host.stepSeconds(0.9); // just before the next tick
        ASSERT_TRUE(tap(c.button)) << c.button;
        EXPECT_NE(pop->getParent(), nullptr) << "closing takes its animation";
        host.stepSeconds(0.5);
        EXPECT_EQ(pop->getParent(), nullptr) << c.button;
        host.stepSeconds(5.0);
        EXPECT_TRUE(ludo.calls.empty()) << c.button << " at " << c.shown;
    }
}

// With a callback the button leaves without waiting for the countdown. Without one, neither the
// tap nor the countdown reaching 0 does anything; the single leave in the list is still the one
// from the first popup.
TEST_F(LudoQuitTest, OkLeavesAtOnceAndWithoutACallbackNothingHappens)
{
    open(&ludo);
    ASSERT_TRUE(tap("Button_OK"));
    EXPECT_EQ(ludo.calls, (std::vector<std::string>{"leave"}));
    pop->removeFromParent();

    open(nullptr);
    ASSERT_TRUE(tap("Button_OK"));
    host.stepSeconds(11.0);
    EXPECT_EQ(shownTime(), "0") << "stays, showing 0";
    EXPECT_NE(pop->getParent(), nullptr);
    EXPECT_EQ(ludo.calls, (std::vector<std::string>{"leave"}));
}

class LudoSettingTest : public LudoScreenFixture {
protected:
    LudoSettingTest() { bridge.setNetStatusName("WIFI"); }

    ns_ludo::Ludo_Setting* open()
    {
        auto* setting = ns_ludo::Ludo_Setting::create();
        setting->SetCallBack(&view);
        host.add(setting, ns_ludo::Ludo_Setting::kZOrder);
        host.stepSeconds(0.5);
        pop = setting;
        return setting;
    }
    eng::Node* item(int type) const { return find(pop->GetContent(), "item_" + std::to_string(type)); }
    // 1 on, 0 off, -1 when the background and the marks disagree.
    int shown(int type) const
    {
        eng::Node* onOff = find(item(type), "imgItemOnOff");
        const bool onMark = find(onOff, "imgItemOn/imgSelect")->isVisible();
        const bool offMark = find(onOff, "imgItemOff/imgSelect")->isVisible();
        auto* bg = dynamic_cast<eng::ui::ImageView*>(find(onOff, "Image_bg"));
        // A background that is not an image gives an empty name, which fits neither state and so
        // ends in -1.
        const std::string frame = bg ? bg->getTextureFile() : "";
        if (onMark && !offMark && frame == "ludo_setting_di01.png")
            return 1;
        if (!onMark && offMark && frame == "ludo_setting_di02.png")
            return 0;
        return -1;
    }
    std::vector<int> shownAll() const { return {shown(0), shown(1), shown(2), shown(3)}; }
    bool tapItem(int type) { return host.click(dynamic_cast<eng::ui::Widget*>(item(type))); }
    // Reads the raw string from the settings store instead of asking the popup, so the tests see
    // what would survive a restart.
    static std::string stored() { return eng::Settings::getInstance()->getStringForKey("GameVoiceSetting", ""); }

    eng::RefPtr<ns_ludo::Ludo_Setting> pop;
};

TEST_F(LudoSettingTest, SwitchesAreStoredAtEachTapAndReadBackAfterARestart)
{
    open();
    EXPECT_EQ(shownAll(), (std::vector<int>{1, 1, 1, 1})) << "nothing stored: all on";
    // Four fields joined by "||", one per switch in the order of the types. The taps go from left
    // to right, so one more field turns 0 each time; the later music tap sets the second field
    // back to 1.
    const char* afterTap[] = {"0||1||1||1", "0||0||1||1", "0||0||0||1", "0||0||0||0"};
    for (int type = 0; type < ns_ludo::Ludo_Setting::kSwitches; ++type) {
        ASSERT_TRUE(tapItem(type)) << type;
        EXPECT_EQ(stored(), afterTap[type]);
        EXPECT_EQ(shown(type), 0);
    }
    ASSERT_TRUE(tapItem(ns_ludo::Ludo_Setting::SWITCH_MUSIC));
    EXPECT_EQ(stored(), "0||1||0||0");
    pop->removeFromParent();

    // Dropping the instance discards the values held in memory, so the reopened popup has to show
    // what was stored: music on and the other three off.
    AudioMgr::destroyInstance(); // the app starts again and reads the stored setting
    open();
    EXPECT_EQ(shownAll(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(AudioMgr::getInstance()->getLangStatus(), 0) << "voices from sounds/NG/";
}

// Turning music off is handled by the popup itself, while turning it on is passed to the view as a
// request.
TEST_F(LudoSettingTest, MusicOffStopsItAtOnceAndOnAsksTheViewToPlayIt)
{
    const std::string music = host.writableFile("sounds/ludo_bg.mp3");
    ASSERT_TRUE(eng::test::writeText(music, "ID3"));
    AudioMgr* audio = AudioMgr::getInstance();
    audio->playMusic(music.c_str(), true);
    // Playback has to be running first; otherwise the check after the tap would pass even if the
    // switch stopped nothing.
    ASSERT_TRUE(host.runUntil([&] { return audio->isMusicPlaying(); }, 30));
    open();
    ASSERT_TRUE(tapItem(ns_ludo::Ludo_Setting::SWITCH_MUSIC));
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(view.count("music"), 0);
    ASSERT_TRUE(tapItem(ns_ludo::Ludo_Setting::SWITCH_MUSIC));
    EXPECT_EQ(view.count("music"), 1);
    // The last off and on pair runs without a callback, so the count must stay at the one request
    // made before.
    pop->SetCallBack(nullptr);
    ASSERT_TRUE(tapItem(ns_ludo::Ludo_Setting::SWITCH_MUSIC));
    ASSERT_TRUE(tapItem(ns_ludo::Ludo_Setting::SWITCH_MUSIC));
    EXPECT_EQ(view.count("music"), 1) << "no callback: the view plays it later";
}

TEST_F(LudoSettingTest, CloseLogsAndSendsOneSettingLogAndShowsTheVersion)
{
    // Created before the popup opens, so that the lines written while it closes are captured.
    eng::test::LogRecorder log;
    open();
    auto* version = dynamic_cast<eng::ui::Text*>(find(pop->GetContent(), "itemContent/txtVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), "GameVersion: v" + BaseFunc::getShowVersion());
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(find(pop->GetContent(), "btnClose"))));
    EXPECT_EQ(pop->getParent(), nullptr) << "removed at once";
    EXPECT_TRUE(log.contains("[GAME][LUDO][Ludo_Setting] onBtnCloseClick"));
    EXPECT_TRUE(log.contains("[GAME][LUDO][Ludo_Setting] RemoveSelf"));
    const std::vector<tablewidgets::TrackedLog> logs = logsBeforeMarker();
    // One entry in total: the button handler and the removal both write a log line, but closing
    // must send the setting log just once.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].event, "match_setting");
    EXPECT_EQ(logs[0].type, 201);
    EXPECT_EQ(logs[0].gameId, 100);
}

class LudoTopTest : public LudoScreenFixture {
protected:
    ns_ludo::Ludo_Top* open()
    {
        auto* bar = ns_ludo::Ludo_Top::create();
        host.add(bar, ns_ludo::Ludo_Top::kZOrder);
        host.step();
        top = bar;
        return bar;
    }
    bool tapScore()
    {
        return host.click(dynamic_cast<eng::ui::Widget*>(find(top->getRootNode(), "imgLeftTop/Button_Score")));
    }
    // Rows are numbered by rank from the top, so the same row can show a different player after an
    // update.
    eng::Node* row(int i) const { return find(top->GetScore()->GetRoot(), "Panel_" + std::to_string(i)); }
    std::string rowText(int i, const char* name) const
    {
        auto* text = dynamic_cast<eng::ui::Text*>(find(row(i), name));
        return text ? text->getString() : "?";
    }

    eng::RefPtr<ns_ludo::Ludo_Top> top;
};

// Goes through the three ways the score table gets hidden: a second tap on its button, a tap
// elsewhere and the reset after a game.
TEST_F(LudoTopTest, ScoreButtonShowsTheTableGrowingAndHidesItAgainAndATapElsewhereHidesIt)
{
    setSeats(4, 108);
    open();
    ns_ludo::Ludo_Score* score = top->GetScore();
    ASSERT_NE(score, nullptr);
    EXPECT_FALSE(score->isVisible());
    EXPECT_EQ(score->getPosition(), eng::Vec2(6, -90));
    ASSERT_TRUE(tapScore());
    EXPECT_TRUE(score->isVisible());
    EXPECT_GE(score->getScale(), 0.15f);
    EXPECT_LT(score->getScale(), 0.3f) << "grows from 0.15 (the tap took a frame)";
    EXPECT_LT(score->getOpacity(), 100);
    // Growing takes a sixth of a second, and the extra 0.02 s makes sure the last frame has been
    // reached: full size and full opacity.
    host.stepSeconds(1.0 / 6.0 + 0.02);
    EXPECT_FLOAT_EQ(score->getScale(), 1.0f);
    EXPECT_EQ(score->getOpacity(), 255);
    ASSERT_TRUE(tapScore());
    EXPECT_FALSE(score->isVisible());

    ASSERT_TRUE(tapScore());
    host.stepSeconds(0.3);
    host.tap(eng::Vec2(360, 400)); // the mask lets the touch through and hides the table
    host.step();
    EXPECT_FALSE(score->isVisible());
    ASSERT_TRUE(tapScore());
    top->OneGameReset();
    EXPECT_FALSE(score->isVisible());
}

// Nobody has finished at first, and the two records differ only in kills, so the opponent leads
// with 2 against 1. Once the local player has finish place 1, that outweighs the kills and even 4
// dies: the rows swap and the first mark appears. The pawn pictures 3 and 1 match the places of
// the two seats.
TEST_F(LudoTopTest, ScoreRowsFollowTheRankWithPawnColoursAndTheFirstMark)
{
    setSeats(2, 107);
    record(0, "opponent", 0, 2, 1, 0);
    record(1, "me", 0, 1, 1, 0);
    open();
    EXPECT_TRUE(row(0)->isVisible());
    EXPECT_TRUE(row(1)->isVisible());
    // A two-seat table fills two of the four rows, and the spare ones must be hidden.
    EXPECT_FALSE(row(2)->isVisible());
    EXPECT_FALSE(row(3)->isVisible());
    EXPECT_EQ(rowText(0, "Text_Name"), "opponent");
    EXPECT_EQ(rowText(0, "Text_Kill"), "2");
    EXPECT_EQ(rowText(0, "Text_Six"), "1");
    auto* icon = dynamic_cast<eng::ui::ImageView*>(find(row(0), "Image_Icon"));
    EXPECT_EQ(icon->getTextureFile(), "ludo_zjm_pawn_3.png") << "the opponent of two seats is at corner 3";
    eng::Node* first = find(top->GetScore()->GetRoot(), "Image_First");
    EXPECT_FALSE(first->isVisible());

    table->m_PlayerInfo[1].cFinishPlace = 1;
    table->m_PlayerInfo[1].iDies = 4;
    top->UpdateScore();
    EXPECT_EQ(rowText(0, "Text_Name"), "me");
    EXPECT_EQ(rowText(0, "Text_Die"), "4");
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(find(row(0), "Image_Icon"))->getTextureFile(), "ludo_zjm_pawn_1.png");
    EXPECT_TRUE(first->isVisible());
}

} // namespace
} // namespace ludoscreens
