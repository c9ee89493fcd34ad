/*
 * Exercises the pop-up windows of a card table: tips, score, game over and settings. Each test
 * enters a table through the fixture, opens a window by a click or by calling one of the table's
 * callbacks directly, and then checks the pause, the blocked touches, the stored values and what
 * is left after closing. Windows and tables go away some frames after the click, so the tests step
 * the host first. They then ask tri() again, since a new game or a way back to the chooser ends
 * the old table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "games/solitaire/Klong_TriPopLayer.h"
#include "games/solitaire/Klong_TripeaksFailLayer.h"
#include "games/solitaire/Klong_TripeaksSettingLayer.h"
#include "games/solitaire/Klong_TripeaksWinLayer.h"
#include "tests/games/solitaire/TripeaksFixture.h"

namespace klongtest {

namespace {

// Reads the frame size at the moment of the call, so it follows a rotation made earlier in the
// same test. A square frame counts as portrait.
bool landscapeFrame()
{
    const eng::Size frame = eng::Director::getInstance()->getOpenGLView()->getFrameSize();
    return frame.width > frame.height;
}

} // namespace

class TripeaksWindowsTest : public TripeaksTest {
protected:
    // The key holds 1 once the box is ticked and 0 once it is unticked. A key nothing was written
    // to reads as -99 through stored().
    static std::string guideKey() { return DM::StoredKey(2, DM::ms_KEY_KLONG_NEW_GUIDE); }
    // A new table through the score window's new-game button, dealt.
    void newGameFromScoreWindow()
    {
        // A failed ASSERT here leaves this helper alone, not the test that called it, so a caller
        // still runs its own next lines.
        ASSERT_NE(nullptr, tri()->WinLayer());
        ASSERT_TRUE(host.click(tri()->WinLayer()->NewGameButton()));
        host.step(2);
        ASSERT_NE(nullptr, tri());
        // The deal is animated, so its end is waited for, up to 600 frames. layer() is tested
        // first because the predicate may run while there is no layer.
        ASSERT_TRUE(host.runUntil([] { return layer() && layer()->IsDealOver(); }, 600));
        settle();
    }
};

TEST_F(TripeaksWindowsTest, TipsWindowAfterTheFirstDealUntilItsBoxIsTicked)
{
    // The false keeps the tips window up for this test; tests that leave the argument out go
    // straight on to play.
    enterTripeaks(ChainDeck(), false);
    Klong_TriPopLayer* tips = tri()->PopLayer();
    ASSERT_NE(nullptr, tips);
    EXPECT_TRUE(tri()->IsGamePause());
    // The table below hears no touch.
    host.tap(centre(layer()->PeakAt(25)));
    settle();
    EXPECT_EQ(0, tri()->GameScore());
    EXPECT_NE(std::string::npos, tips->ContentLabel()->getString().find("peaks"));
    EXPECT_FALSE(tips->TickBox()->isVisible());
    EXPECT_FALSE(tips->NoMoreTipsLabel()->isVisible());
    // Each tick box carries its picture as its normal and its disabled picture.
    EXPECT_EQ("ZZ_wf_gx_01.png", tips->TickBox()->getNormalFile());
    EXPECT_EQ("ZZ_wf_gx_01.png", tips->TickBox()->getDisabledFile());
    EXPECT_EQ("ZZ_wf_gx_02.png", tips->TickedBox()->getNormalFile());
    EXPECT_EQ("ZZ_wf_gx_02.png", tips->TickedBox()->getDisabledFile());
    // Five clicks on Next lead to page 5, the last one, where the tick box first appears. A sixth
    // click closes the window.
    for (int page = 1; page <= 5; ++page) {
        ASSERT_TRUE(host.click(tips->NextButton()));
        EXPECT_EQ(page, tips->Page());
    }
    EXPECT_NE(std::string::npos, tips->ContentLabel()->getString().find("re-deal"));
    EXPECT_TRUE(tips->TickBox()->isVisible());
    EXPECT_FALSE(tips->TickedBox()->isVisible());
    EXPECT_TRUE(tips->NoMoreTipsLabel()->isVisible());
    // The box is two buttons that take each other's place: the unticked one stores 1, the ticked
    // one stores 0. The three clicks end on 1, which the check with a new table further down
    // relies on.
    ASSERT_TRUE(host.click(tips->TickBox()));
    EXPECT_EQ(1, stored(guideKey()));
    EXPECT_TRUE(tips->TickedBox()->isVisible());
    ASSERT_TRUE(host.click(tips->TickedBox()));
    EXPECT_EQ(0, stored(guideKey()));
    EXPECT_TRUE(tips->NoMoreTipsLabel()->isVisible());
    ASSERT_TRUE(host.click(tips->TickBox()));
    EXPECT_EQ(1, stored(guideKey()));
    // Next on the last page closes: play goes on.
    ASSERT_TRUE(host.click(tips->NextButton()));
    host.step(2);
    EXPECT_EQ(nullptr, tri()->PopLayer());
    EXPECT_FALSE(tri()->IsGamePause());
    // The same card that gave nothing under the window now scores 100, so the earlier 0 came from
    // the window and not from an unplayable card.
    tapSlot(25);
    EXPECT_EQ(100, tri()->GameScore());
    // Stored 1: a new table opens no tips window.
    tri()->CallBackGameOver(0);
    newGameFromScoreWindow();
    EXPECT_EQ(nullptr, tri()->PopLayer());
}

TEST_F(TripeaksWindowsTest, ClosingTheTipsEarlyStoresNothingAndTheyShowOncePerTable)
{
    enterTripeaks(ChainDeck(), false);
    Klong_TriPopLayer* tips = tri()->PopLayer();
    ASSERT_NE(nullptr, tips);
    ASSERT_TRUE(host.click(tips->NextButton()));
    host.step(2);
    // Counted after the click on Next, so a sound from that click is already included and the
    // close button alone is measured.
    const int clicks = plays("klon_clickbtn");
    ASSERT_TRUE(host.click(tips->CloseButton()));
    host.step(2);
    EXPECT_EQ(clicks, plays("klon_clickbtn")) << "the close button is silent";
    EXPECT_EQ(nullptr, tri()->PopLayer());
    EXPECT_EQ(-99, stored(guideKey()));
    EXPECT_FALSE(tri()->IsGamePause());
    // Reports the end of the deal a second time on the same table. Nothing was stored to suppress
    // the tips, so it is the table itself that remembers having shown them.
    tri()->CallBackDealCardOver();
    EXPECT_EQ(nullptr, tri()->PopLayer());
}

TEST_F(TripeaksWindowsTest, ScoreWindowCountsUpAndMarksOnlyAHigherBest)
{
    // The step is what the total gains per frame, and frames is how many of them it takes to reach
    // the score.
    struct Case {
        int score;
        int storedBest;
        int step;
        int frames;
        bool best;
    };
    // The step grows with the score: 49 goes up by 1 in 49 frames, 5000 by 100 in 50. For 101 a
    // step of 2 gives 100 after 50 frames, and frame 51 stops at 101 instead of 102. A score equal
    // to the stored best earns no mark.
    const Case cases[] = {{49, 0, 1, 49, true}, {5000, 4999, 100, 50, true}, {5000, 5000, 100, 50, false},
                          {101, 200, 2, 51, false}};
    enterTripeaks(ChainDeck());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // The old best has to be in place before the game ends, because the window's mark and the
        // new stored value come from comparing with it.
        store(DM::StoredKey(2, DM::ms_KEY_KLONG_MAX_SCORE), c.storedBest);
        // The four numbers between the scores differ from one another, so two labels filled the
        // wrong way round would fail below.
        tri()->CallBackAddScore(c.score, 7, 3, 9, 2, c.score);
        tri()->CallBackGameOver(0);
        Klong_TripeaksWinLayer* window = tri()->WinLayer();
        ASSERT_NE(nullptr, window);
        EXPECT_TRUE(tri()->IsGamePause());
        EXPECT_EQ(c.step, Klong_TripeaksWinLayer::StepOf(c.score));
        const std::vector<eng::Label*>& labels = window->NumberLabels();
        ASSERT_EQ(6u, labels.size());
        EXPECT_EQ("0", labels[5]->getString());
        host.step();
        EXPECT_EQ(std::to_string(c.step), labels[5]->getString());
        // Together with the frame above this stops one frame short of the total: for 101 that is 1
        // + 49 = 50 frames, with the label at 100.
        host.step(c.frames - 2);
        EXPECT_NE(std::to_string(c.score), labels[5]->getString());
        host.step();
        EXPECT_EQ(std::to_string(c.score), labels[5]->getString());
        host.step(3);
        EXPECT_EQ(std::to_string(c.score), labels[5]->getString()) << "held at the total";
        const std::vector<std::string> others = {std::to_string(c.score), "7", "3", "9", "2"};
        for (std::size_t i = 0; i < others.size(); ++i)
            EXPECT_EQ(others[i], labels[i]->getString()) << i;
        EXPECT_EQ(c.best, window->BestMark() != nullptr);
        EXPECT_EQ(c.best ? c.score : c.storedBest, stored(DM::StoredKey(2, DM::ms_KEY_KLONG_MAX_SCORE)));
        // Each case needs a fresh table, with the score back at 0 and the kind back at -1, or the
        // next score would be added to this one.
        newGameFromScoreWindow();
        EXPECT_EQ(0, tri()->GameScore());
        EXPECT_EQ(-1, tri()->GameOverKind());
    }
}

TEST_F(TripeaksWindowsTest, ScoreWindowButtonsKeepTheOrientationOrLeaveToPortrait)
{
    enterTripeaks(ChainDeck());
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnRotate));
    ASSERT_TRUE(landscapeFrame());
    tri()->CallBackGameOver(0);
    ASSERT_NE(nullptr, tri()->WinLayer());
    EXPECT_FLOAT_EQ(0.8f / 0.94f, tri()->WinLayer()->NewGameButton()->getScale());
    // The table below hears no touch while the window is up.
    host.step();
    // The click's own result is left unchecked; what counts is that no hint card appears.
    host.click(tri()->SideButton(Klong_TripeaksGame::kBtnHint));
    settle();
    EXPECT_TRUE(layer()->TipCards().empty());
    newGameFromScoreWindow();
    EXPECT_TRUE(landscapeFrame()) << "a new game keeps the orientation";
    // 0 is the value that goes with landscape, as the frame check just above shows.
    EXPECT_EQ(0, GameSceneBase::m_iGameOrientation);
    tri()->CallBackGameOver(0);
    ASSERT_TRUE(host.click(tri()->WinLayer()->BackButton()));
    host.step(2);
    EXPECT_EQ(nullptr, tri());
    EXPECT_TRUE(chooser()->isVisible());
    EXPECT_FALSE(landscapeFrame());
}

TEST_F(TripeaksWindowsTest, GameOverWindowOnlyThroughAnotherKind)
{
    enterTripeaks(ChainDeck());
    // Kind 0 opens the score window in the other tests; 1 here and 2 below open this one instead.
    tri()->CallBackGameOver(1);
    EXPECT_EQ(nullptr, tri()->WinLayer());
    Klong_TripeaksFailLayer* fail = tri()->FailLayer();
    ASSERT_NE(nullptr, fail);
    EXPECT_TRUE(tri()->IsGamePause());
    // The window animates in: the back button fades from 0 to 255 and the retry button grows from
    // 0.56 to 0.8, both finished within 0.45 s.
    EXPECT_EQ(0, fail->BackButton()->getOpacity());
    EXPECT_FLOAT_EQ(0.56f, fail->RetryButton()->getScale());
    host.stepSeconds(0.45);
    EXPECT_EQ(255, fail->BackButton()->getOpacity());
    EXPECT_FLOAT_EQ(0.8f, fail->RetryButton()->getScale());
    ASSERT_TRUE(host.click(fail->RetryButton()));
    host.step(2);
    ASSERT_NE(nullptr, tri());
    EXPECT_EQ(-1, tri()->GameOverKind());
    EXPECT_EQ(nullptr, tri()->FailLayer());
    ASSERT_TRUE(host.runUntil([] { return layer() && layer()->IsDealOver(); }, 600));
    tri()->CallBackGameOver(2);
    ASSERT_NE(nullptr, tri()->FailLayer());
    host.stepSeconds(0.45);
    ASSERT_TRUE(host.click(tri()->FailLayer()->BackButton()));
    host.step(2);
    EXPECT_EQ(nullptr, tri());
    EXPECT_TRUE(chooser()->isVisible());
}

TEST_F(TripeaksWindowsTest, SettingsWindowSwitchesPausesAndQuitsToPortrait)
{
    enterTripeaks(ChainDeck());
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnSetting));
    Klong_TripeaksSettingLayer* settings = tri()->SettingLayer();
    ASSERT_NE(nullptr, settings);
    EXPECT_TRUE(tri()->IsGamePause());
    host.tap(centre(layer()->PeakAt(25)));
    settle();
    EXPECT_EQ(0, tri()->GameScore());
    // Two rounds try each switch in both directions, whatever state it started in, and leave it as
    // it was found.
    for (int round = 0; round < 2; ++round) {
        // Taken before the click, since the static flag changes with it. The flag, the stored
        // number and the button's picture must then all show the opposite.
        const bool music = Klong_TripeaksGame::m_bBackGroundMusicOn;
        ASSERT_TRUE(host.click(settings->MusicButton()));
        EXPECT_EQ(!music, Klong_TripeaksGame::m_bBackGroundMusicOn);
        EXPECT_EQ(music ? 0 : 1, stored("klong_backgroundMusic_"));
        EXPECT_EQ(!music, Klong_WindowLayer::IsSwitchShownOn(settings->MusicButton()));
        const bool effects = Klong_TripeaksGame::m_bEffectMusicOn;
        ASSERT_TRUE(host.click(settings->EffectButton()));
        EXPECT_EQ(effects ? 0 : 1, stored("klong_effectSound_"));
        EXPECT_EQ(!effects, Klong_WindowLayer::IsSwitchShownOn(settings->EffectButton()));
    }
    ASSERT_TRUE(host.click(settings->CloseButton()));
    host.step(2);
    EXPECT_EQ(nullptr, tri()->SettingLayer());
    EXPECT_FALSE(tri()->IsGamePause());
    tapSlot(25);
    EXPECT_EQ(100, tri()->GameScore());
    // A new window reads the stored switches; quitting from landscape turns the device back.
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnRotate));
    ASSERT_TRUE(landscapeFrame());
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnSetting));
    settings = tri()->SettingLayer();
    ASSERT_NE(nullptr, settings);
    // Compared with the stored value rather than a fixed one, because the two rounds above restore
    // whatever state the switch had at the start.
    EXPECT_EQ(stored("klong_backgroundMusic_") == 1, Klong_WindowLayer::IsSwitchShownOn(settings->MusicButton()));
    ASSERT_TRUE(host.click(settings->QuitButton()));
    host.step(2);
    EXPECT_EQ(nullptr, tri());
    EXPECT_TRUE(chooser()->isVisible());
    EXPECT_FALSE(landscapeFrame());
}

} // namespace klongtest
