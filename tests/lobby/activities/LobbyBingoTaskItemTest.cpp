/*
 * Checks the items on the bingo board one by one: the progress bars of the cells, where a click on
 * an unfinished cell leads, and how line rewards and misplaced records are laid out. Tests set
 * fields on a Card before opening the window, then read the items through cell() and
 * GetLineItem(). The last seen progress lives in the user model and outlasts the window, so one
 * opening decides where the next one's bars start. The final test opens the window from another
 * screen, where cells do not lead away.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/Recorders.h"
#include "tests/lobby/activities/LobbyBingoFixture.h"

namespace {

using bingotest::Card;

class LobbyBingoTaskItemTest : public bingotest::LobbyBingoFixture {
protected:
    static float fillFraction(LobbyBingoTaskItem* item)
    {
        // A full bar is 4 units narrower than its frame, so the fill's width is divided by that
        // inner width to give 0 to 1.
        return item->m_pProgressFill->getContentSize().width / (item->m_barSize.width - 4);
    }
    void close()
    {
        window->onBtnCloseClick(nullptr);
        host.stepSeconds(0.5);
    }
};

TEST_F(LobbyBingoTaskItemTest, BarsShowTheirFractionAndTexts)
{
    struct Case {
        const char* progress;
        const char* target;
        float fraction;
        std::string text;
        bool mark, jump;
    };
    const std::string k = BaseFunc::GetMoneyString(1000, 2);
    // Progress above zero is drawn with at least 0.2 of the bar, so 1/100 shows 0.2 while 12/50
    // keeps its true 0.24. Progress past the target is cut to it in bar and text: 150/100 reads
    // "100/100". Empty progress counts as 0, and a target of zero or less leaves the bar empty.
    const Case cases[] = {
        {"0", "100", 0, "0/100", false, true},
        {"1", "100", 0.2f, "1/100", false, true},
        {"", "50", 0, "0/50", false, true},
        {"12", "50", 0.24f, "12/50", false, true},
        {"150", "100", 1, "100/100", true, false},
        {"1500", "1000", 1, k + "/" + k, true, false},
        {"2500", "10000", 0.25f, BaseFunc::GetMoneyString(2500, 2) + "/" + BaseFunc::GetMoneyString(10000, 2),
         false, true},
        {"0", "0", 0, "0/0", false, false},
        {"4", "-2", 0, BaseFunc::GetMoneyString(-2, 2) + "/" + BaseFunc::GetMoneyString(-2, 2), true, false},
    };
    Card card;
    for (int i = 0; i < 9; ++i) {
        card.cells[i].progress = cases[i].progress;
        card.cells[i].target = cases[i].target;
    }
    ASSERT_NE(nullptr, open(card));
    for (int i = 0; i < 9; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.progress) + "/" + c.target);
        LobbyBingoTaskItem* item = cell(i);
        ASSERT_NE(nullptr, item);
        EXPECT_NEAR(c.fraction, fillFraction(item), 1e-4);
        EXPECT_EQ(c.text, item->m_pProgressText->getString());
        EXPECT_EQ(c.mark, item->m_pClaimMark->isVisible());
        EXPECT_EQ(c.jump, item->m_pJumpBtn->isVisible());
        EXPECT_FALSE(item->m_pFinishMask->isVisible());
    }
}

TEST_F(LobbyBingoTaskItemTest, ABarMovesFromTheLastSeenProgressAndTheNextOpeningStartsThere)
{
    Card card;
    card.cells[0].target = "10";
    card.cells[0].progress = "9";
    card.cells[1].progress = "3";
    card.cells[1].state = 1;
    card.cells[2].target = "100";
    card.cells[2].progress = "10";
    // Loading and opening are separate steps here, so that the last seen values can be set in
    // between, before the window reads them.
    load(card);
    user()->m_vcBingoLastProgress[0] = "3";
    user()->m_vcBingoLastProgress[1] = "0";
    user()->m_vcBingoLastProgress[2] = "1";
    ASSERT_NE(nullptr, openLoaded());
    EXPECT_NEAR(0.3f, fillFraction(cell(0)), 1e-4);
    EXPECT_NEAR(1.0f, fillFraction(cell(1)), 1e-4) << "a claimed cell shows its bar at once";
    // Last seen 1 and current 10 of 100 both fall under the 0.2 minimum, so this bar has nowhere
    // to move and its stored value stays "1".
    EXPECT_NEAR(0.2f, fillFraction(cell(2)), 1e-4);
    // Only a bar that moved writes what it reached.
    EXPECT_EQ("0", user()->m_vcBingoLastProgress[1]);
    EXPECT_EQ("1", user()->m_vcBingoLastProgress[2]);
    host.stepSeconds(0.5);
    // Half a second in, the bar is midway between 0.3 and 0.9. The stored progress is still "3",
    // because it is written when the bar arrives and not on the way.
    EXPECT_NEAR(0.6f, cell(0)->GetCurPercent(), 0.021);
    EXPECT_EQ("3", user()->m_vcBingoLastProgress[0]);
    host.stepSeconds(1);
    EXPECT_NEAR(0.9f, fillFraction(cell(0)), 1e-4);
    EXPECT_EQ("9", user()->m_vcBingoLastProgress[0]);
    close();

    // Opens again on the same user data: the bar starts at the 0.9 stored by the last run and does
    // not replay the move from 0.3.
    ASSERT_NE(nullptr, openLoaded());
    EXPECT_NEAR(0.9f, fillFraction(cell(0)), 1e-4);
}

TEST_F(LobbyBingoTaskItemTest, AnUnfinishedCellLeadsWhereItsTaskIsDone)
{
    struct Case {
        int kind;
        const char* game;
        const char* entered; // log fragment; null: no game entered
        const char* opened;  // window opened; null: none
        bool closes;
    };
    // Kinds 1, 2 and 4 enter a game, where "-1" leads to game 100 and other ids are used as given.
    // Kinds 3 and 6 do nothing and keep the window open, kind 5 opens another window, and kinds 0
    // and 9 just close this one.
    const Case cases[] = {
        {1, "-1", "EnterGame=gameID[100]", nullptr, true},
        {2, "104", "EnterGame=gameID[104]", nullptr, true},
        {4, "105", "EnterGame=gameID[105]", nullptr, true},
        {3, "100", nullptr, nullptr, false},
        {6, "100", nullptr, nullptr, false},
        {5, "", nullptr, "LobbyAccMgr:0", true},
        {0, "", nullptr, nullptr, true},
        {9, "", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        built.clear();
        Card card;
        // A claimed cell keeps the guide from covering the board, so the click reaches the button.
        card.claimed({8});
        card.cells[2].kind = c.kind;
        card.cells[2].game = c.game;
        ASSERT_NE(nullptr, open(card));
        // Recording starts after the window has opened, so the log holds what the click caused.
        eng::test::LogRecorder log;
        ASSERT_TRUE(host.click(cell(2)->m_pJumpBtn));
        host.stepSeconds(0.5);
        EXPECT_EQ(c.closes, !window->isRunning());
        if (c.entered)
            EXPECT_TRUE(log.contains(c.entered));
        else
            EXPECT_FALSE(log.contains("EnterGame="));
        std::vector<std::string> windows;
        for (const lobbytest::WindowPlaceholder* placeholder : openWindows())
            windows.push_back(placeholder->m_strKind + ":" + std::to_string(placeholder->m_iArg));
        EXPECT_EQ(c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{}, windows);
        if (window->isRunning())
            close();
        // Placeholders left in the scene would be counted among the next case's windows.
        for (lobbytest::WindowPlaceholder* placeholder : openWindows())
            placeholder->removeFromParent();
    }
}

TEST_F(LobbyBingoTaskItemTest, LineRewardsSitAroundTheBoardWithTheirPrizes)
{
    Card card;
    card.lines[1].state = 1;
    // With two prizes in the reward, the item shows the first: prop 2 with 75.
    card.lines[5].reward = "2#75;1#9";
    ASSERT_NE(nullptr, open(card));
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        LobbyBingoRewardItem* item = window->GetLineItem(slot);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(201 + slot, item->GetTaskInfo().iTaskID);
        const eng::Vec2 at =
            slot < 5 ? eng::Vec2(-475, 203 - 115.0f * slot) : eng::Vec2(183.0f * (slot - 5) - 307, -257);
        EXPECT_EQ(at, item->getPosition());
        EXPECT_EQ(slot < 5 ? 143 : 170, item->getContentSize().width);
        EXPECT_EQ(slot < 5 ? 1 : 2, item->GetPropID());
        EXPECT_EQ(slot < 5 ? 1000 : slot == 5 ? 75 : 50, item->GetPropNum());
        EXPECT_EQ(slot == 1, item->m_pFinishMask->isVisible());
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(eng::Vec2((i % 3) * 183.0f + 85, 290 - (i / 3) * 118.0f), cell(i)->getPosition()) << i;
}

TEST_F(LobbyBingoTaskItemTest, RecordsOffTheBoardAreDroppedWithALogLine)
{
    Card card;
    card.cells[2].index = 9;  // not a cell
    card.cells[3].index = 0;  // a place already taken
    card.lines[0].index = 4;  // not a line
    card.lines[7].index = 17; // past the last line
    card.ready({0, 1});
    eng::test::LogRecorder log;
    ASSERT_NE(nullptr, open(card));
    // The first record to name a place keeps it: cell 0 still holds task 101, and task 104, which
    // also asked for index 0, is dropped.
    EXPECT_EQ(101, cell(0)->GetTaskInfo().iTaskID);
    EXPECT_EQ(nullptr, cell(2));
    EXPECT_EQ(nullptr, cell(3));
    EXPECT_EQ(nullptr, window->GetLineItem(0));
    EXPECT_EQ(nullptr, window->GetLineItem(7));
    EXPECT_NE(nullptr, window->GetLineItem(1));
    EXPECT_TRUE(log.contains("cell 103 at board index 9 dropped"));
    EXPECT_TRUE(log.contains("cell 104 at board index 0 dropped"));
    EXPECT_TRUE(log.contains("line 201 at board index 4 dropped"));
    EXPECT_TRUE(log.contains("line 208 at board index 17 dropped"));

    // A reply naming the misplaced line pays no slot and shows no pop-up for it.
    card.claimed({8});
    window->onBtnCloseClick(nullptr);
    host.stepSeconds(0.5);
    ASSERT_NE(nullptr, open(card));
    backEnd.queueAnswer(66, bingotest::claimReply(0, 101, 1, "201", {{1, "1000"}}));
    claim(0);
    awaitReplies();
    host.stepSeconds(2);
    EXPECT_EQ(nullptr, popUp(window.get()));
    EXPECT_EQ(11000, user()->m_lCoins);
}

TEST_F(LobbyBingoTaskItemTest, FromAResultScreenCellsNeverLeadAwayAndOnlyThePlayersCloseCallsBack)
{
    Card card;
    card.claimed({8});
    // The same kind and game that enter game 100 when the window is opened from the lobby.
    card.cells[0].kind = 1;
    card.cells[0].game = "-1";
    load(card);
    eng::Node* screen = eng::Node::create();
    scene()->addChild(screen);
    int closed = 0;
    eng::test::LogRecorder log;
    GameLobbyServices::Get().openBingo(screen, [&closed] { ++closed; });
    host.step();
    auto* opened = dynamic_cast<LobbyBingoLayer*>(screen->getChildByName("LobbyBingoLayer"));
    ASSERT_NE(nullptr, opened);
    // Hands the window to the fixture's pointer, which close() and the checks below work on.
    window = eng::RefPtr<LobbyBingoLayer>(opened);
    EXPECT_FALSE(cell(0)->m_bJumpEnable);
    ASSERT_TRUE(host.click(cell(0)->m_pJumpBtn));
    host.stepSeconds(0.5);
    EXPECT_TRUE(window->isRunning());
    EXPECT_FALSE(log.contains("EnterGame="));
    close();
    EXPECT_FALSE(window->isRunning());
    // The callback ran once, on the close button. Closing through closeBingo() further down
    // removes the second window and leaves the count at 1.
    EXPECT_EQ(1, closed);

    // The screen closing it runs nothing.
    GameLobbyServices::Get().openBingo(screen, [&closed] { ++closed; });
    host.step();
    eng::Node* second = screen->getChildByName("LobbyBingoLayer");
    ASSERT_NE(nullptr, second);
    GameLobbyServices::Get().closeBingo(second);
    host.step();
    EXPECT_EQ(nullptr, screen->getChildByName("LobbyBingoLayer"));
    EXPECT_EQ(1, closed);
}

} // namespace
