/*
 * Drives the bingo window through its fixture: a test describes a board in a Card, opens the
 * window, queues answers for message 66, makes a claim, then steps simulated time and checks the
 * user model, the lit cells, the pop-ups and the logs. An answer has to be queued before the claim
 * that consumes it, and one queued with a gate name stays held until that name is released. Cells
 * run from 0 to 8 row by row with task ids from 101, line ids start at 201, and the big reward is
 * 300. Animation times count from the handled reply, so awaitReplies() comes before the steps that
 * measure them.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/QZGameBaseText.h"
#include "lobby/shell/LobbyExplodeCoinLayer.h"
#include "support/Recorders.h"
#include "tests/lobby/activities/LobbyBingoFixture.h"

namespace {

using bingotest::Card;
using bingotest::claimReply;
using bingotest::Entry;
using bingotest::i32;

// Pop-ups for finished lines are looked up under the window and the big reward's pop-up under the
// scene, so a test has to pass popUp() the right parent.
class LobbyBingoLayerTest : public bingotest::LobbyBingoFixture {
protected:
    // Returns pairs of prop id and amount in the pop-up's own order, so a comparison also fails
    // when two items are swapped.
    std::vector<std::pair<int, long long>> itemsOf(LobbyGetRewardLayer* shownPopUp) const
    {
        std::vector<std::pair<int, long long>> items;
        for (const QZPropInfo& item : shownPopUp->m_vcRewardItems)
            items.emplace_back(item.m_iPropId, item.m_lPropNum);
        return items;
    }
    // Waits until the tracking address has the behaviour log.
    bool logged(const std::string& line)
    {
        // The list is fetched again on every poll, because a log may arrive some time after the
        // action that caused it. The line has to match as a whole, not as a fragment.
        return host.pumpUntil([this, &line] {
            const std::vector<std::string> logs = trackedLogs(false);
            return std::find(logs.begin(), logs.end(), line) != logs.end();
        });
    }
    static LobbyExplodeCoinLayer* coinBurst()
    {
        // A burst that has stopped running is passed over, so a null result doubles as the signal
        // that the coin animation has ended.
        for (eng::Node* node : scene()->getChildren())
            if (auto* burst = dynamic_cast<LobbyExplodeCoinLayer*>(node))
                if (burst->isRunning())
                    return burst;
        return nullptr;
    }
    // Opens the card and claims cell 2, which finishes row 0; the row's pop-up once it shows.
    LobbyGetRewardLayer* rowZeroPopUp(const Card& card)
    {
        // EXPECT is used because gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns a pointer. Callers therefore wrap the call in
        // ASSERT_NO_FATAL_FAILURE and check the result for null.
        EXPECT_NE(nullptr, open(card));
        backEnd.queueAnswer(66, claimReply(0, 103, 1, "201", {{1, "1000"}}));
        claim(2);
        awaitReplies();
        // Row 0 lights without delay and its select animation lasts 0.5 s; the extra sixtieth of a
        // second is one more frame, so that the end of the animation has been handled.
        host.stepSeconds(0.5 + 1.0 / 60);
        return popUp(window.get());
    }
    void close()
    {
        // Calls the close handler directly and gives the window half a second to leave the scene,
        // after which it must no longer be running.
        window->onBtnCloseClick(nullptr);
        host.stepSeconds(0.5);
        ASSERT_FALSE(window->isRunning());
    }
};

// The cells that light follow from the claimed cells on the board, not from the line ids in the
// reply: two cases below both answer with 206, yet one lights cells 1, 4, 7 and the other the
// column 0, 3, 6.
TEST_F(LobbyBingoLayerTest, ClaimsThatFinishLinesAnimateTopToBottomAndShowOnePopUpWithTheSums)
{
    struct Case {
        const char* what;
        std::initializer_list<int> claimed;
        int claim;
        std::string lineIds;
        std::vector<Entry> entries;
        std::vector<int> selected;
        std::vector<int> rowSteps; // per selected cell, in thirds of a second
        // Listed in the order the pop-up shows them: in the last case prop 2 comes before prop 1,
        // although the reply names them the other way round.
        std::vector<std::pair<int, long long>> items;
    };
    const Case cases[] = {
        {"row", {3, 4}, 5, "202", {{1, "1000"}}, {3, 4, 5}, {1, 1, 1}, {{1, 1000}}},
        {"column", {1, 4}, 7, "206", {{2, "50"}}, {1, 4, 7}, {0, 1, 2}, {{2, 50}}},
        {"diagonal", {0, 4}, 8, "208", {{2, "50"}}, {0, 4, 8}, {0, 1, 2}, {{2, 50}}},
        {"centre", {2, 6}, 4, "207", {{2, "50"}}, {2, 4, 6}, {0, 1, 2}, {{2, 50}}},
        {"row and column", {1, 2, 3, 6}, 0, "201,206", {{1, "1000"}, {2, "50"}}, {0, 1, 2, 3, 6},
         {0, 0, 0, 1, 2}, {{2, 50}, {1, 1000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The user model outlives each pass of the loop, so both balances are set back; otherwise
        // the sums below would include the rewards of earlier cases.
        user()->m_lCoins = 10000;
        user()->m_iVoucher = 20;
        Card card;
        card.claimed(c.claimed).ready({c.claim});
        // The big reward's progress starts at the number of claimed cells, so the paid claim must
        // raise it by exactly one.
        card.big.progress = std::to_string(c.claimed.size());
        ASSERT_NE(nullptr, open(card));
        const int id = 101 + c.claim;
        backEnd.queueAnswer(66, claimReply(0, id, 1, c.lineIds, c.entries));
        // The record of sent claims keeps growing over the cases, so the test compares with the
        // count from before this claim.
        const std::size_t before = claims().size();
        claim(c.claim);
        awaitReplies();
        ASSERT_EQ(before + 1, claims().size());
        // A cell claim sends its task id followed by 0; the big reward sends 1 in the second
        // place.
        EXPECT_EQ(i32(id) + i32(0), claims().back());

        EXPECT_EQ(c.selected, selectedCells());
        for (std::size_t i = 0; i < c.selected.size(); ++i) {
            eng::spine::TrackEntry* select = selectOf(c.selected[i]);
            ASSERT_NE(nullptr, select);
            EXPECT_EQ("w_click", select->getAnimationName());
            // The delay is the cell's row divided by three, in seconds, counted from the top of
            // the board and not from the first lit row. Cell 7 is in row 2 and waits 2/3 s, while
            // cells 3, 4 and 5 of the middle row start together at 1/3 s.
            EXPECT_NEAR(c.rowSteps[i] / 3.0, select->getDelay(), 1e-4) << c.selected[i];
        }
        long long coins = 10000, vouchers = 20;
        for (const Entry& entry : c.entries)
            (entry.kind == 1 ? coins : vouchers) += std::stoll(entry.amount);
        // The balances already hold the reward here, before any pop-up: the reply pays the model
        // and the animation only shows it.
        EXPECT_EQ(coins, user()->m_lCoins);
        EXPECT_EQ(vouchers, user()->m_iVoucher);
        EXPECT_EQ(1, user()->m_vcBingoGrid[c.claim].iState);
        EXPECT_EQ(std::to_string(c.claimed.size() + 1), std::string(user()->m_stBingoFinal.szProgress));

        // The first select animation to end shows the pop-up.
        EXPECT_EQ(nullptr, popUp(window.get()));
        // For the middle row this is 1/3 + 0.5 s plus a frame. Cells in lower rows may still be
        // waiting to light at that moment, as in the column case, where cell 7 starts at 2/3 s.
        host.stepSeconds(c.rowSteps[0] / 3.0 + 0.5 + 1.0 / 60);
        LobbyGetRewardLayer* reward = popUp(window.get());
        ASSERT_NE(nullptr, reward);
        EXPECT_EQ(c.items, itemsOf(reward));
        // The remaining cells finish during these 1.5 s and must not open a second pop-up. The
        // next 2 s bring the total to 3.5 s, past the 3 s for which a pop-up stays open.
        host.stepSeconds(1.5);
        EXPECT_EQ(reward, popUp(window.get())) << "one pop-up for the whole claim";
        host.stepSeconds(2);
        EXPECT_EQ(nullptr, popUp(window.get()));
        EXPECT_EQ(BaseFunc::GetMoneyString(coins, 0), window->m_pCoinText->getString());
        EXPECT_EQ(BaseFunc::GetMoneyString(vouchers, 0), window->m_pLotteryText->getString());
        for (const std::string& line : BaseFunc::stringSplit(c.lineIds, ",")) {
            // Line ids are turned into slots by taking off 201, so "201,206" checks the finish
            // marks of slots 0 and 5.
            const int slot = std::stoi(line) - 201;
            EXPECT_TRUE(window->GetLineItem(slot)->m_pFinishMask->isVisible()) << line;
        }
        // One bingo_task log goes out for the claim and one bingo_award log for each line id, so
        // "201,206" gives two of the latter.
        EXPECT_TRUE(logged("bingo_task 26 999 " + std::to_string(id) + " 0"));
        for (const std::string& line : BaseFunc::stringSplit(c.lineIds, ","))
            EXPECT_TRUE(logged("bingo_award 26 999 " + line + " 0"));
        close();
    }
}

TEST_F(LobbyBingoLayerTest, EveryCellClaimedLastMarksAllTheLinesThroughIt)
{
    // Each entry is the union of the complete lines through that cell, in ascending order. Cell 0
    // has row 0, 1, 2, column 0, 3, 6 and diagonal 0, 4, 8, which gives seven cells; cell 1 has
    // just a row and a column, which gives five; the centre reaches the whole board.
    const std::vector<int> expected[9] = {
        {0, 1, 2, 3, 4, 6, 8}, {0, 1, 2, 4, 7},    {0, 1, 2, 4, 5, 6, 8}, {0, 3, 4, 5, 6},
        {0, 1, 2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 8}, {0, 2, 3, 4, 6, 7, 8}, {1, 4, 6, 7, 8},
        {0, 2, 4, 5, 6, 7, 8},
    };
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(c);
        Card card;
        for (int i = 0; i < 9; ++i)
            if (i != c)
                card.claimed({i});
        card.ready({c});
        ASSERT_NE(nullptr, open(card));
        // The answer names no lines and no rewards, so the lit cells can only come from the board
        // itself.
        backEnd.queueAnswer(66, claimReply(0, 101 + c, 1, "", {}));
        claim(c);
        awaitReplies();
        EXPECT_EQ(expected[c], selectedCells());
        // The first division is between integers and yields the row: cell 5 gives 5 / 3 = 1 and so
        // a delay of 1/3 s.
        for (int index : selectedCells())
            EXPECT_NEAR((index / 3) / 3.0, selectOf(index)->getDelay(), 1e-4) << index;
        close();
    }
}

// Lines are held back until no cell claim is pending, so that both rows play in one animation and
// share one pop-up.
TEST_F(LobbyBingoLayerTest, TwoQuickClaimsAnimateOnceBothRepliesAreInWhateverTheirOrder)
{
    Card card;
    card.claimed({0, 1, 3, 4}).ready({2, 5});
    card.big.progress = "4";
    ASSERT_NE(nullptr, open(card));
    // The later claim is answered first; the earlier one waits at the gate.
    backEnd.queueAnswer(66, claimReply(0, 106, 1, "202", {{1, "1000"}}));
    // The answer without a gate names 106, the cell claimed second. Replies are matched to claims
    // by task id, which is why 103 is the one left in the queue.
    backEnd.queueAnswer(66, claimReply(0, 103, 1, "201", {{1, "1000"}}), "first");
    claim(2);
    claim(5);
    ASSERT_TRUE(waitClaims(2));
    ASSERT_TRUE(host.pumpUntil([this] { return window->GetPendingClaims() == 1; }));
    EXPECT_EQ(std::vector<int32_t>({103}), window->GetClaimQueue());
    EXPECT_TRUE(selectedCells().empty()) << "no line plays while a claim is out";
    EXPECT_EQ(1, user()->m_vcBingoGrid[5].iState);
    EXPECT_EQ(0, user()->m_vcBingoGrid[2].iState);

    backEnd.release("first");
    awaitReplies();
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4, 5}), selectedCells());
    EXPECT_NEAR(0, selectOf(2)->getDelay(), 1e-4);
    EXPECT_NEAR(1 / 3.0, selectOf(5)->getDelay(), 1e-4);
    // Row 0 ends first, at 0.5 s, and opens the pop-up with the rewards of both claims added
    // together: 1000 + 1000 = 2000 in a single item.
    host.stepSeconds(0.5 + 1.0 / 60);
    LobbyGetRewardLayer* reward = popUp(window.get());
    ASSERT_NE(nullptr, reward);
    EXPECT_EQ((std::vector<std::pair<int, long long>>{{1, 2000}}), itemsOf(reward));
    EXPECT_EQ(12000, user()->m_lCoins);
    EXPECT_EQ("6", std::string(user()->m_stBingoFinal.szProgress));
}

// Result 279 stands for a reward claimed earlier. If the reply names a pending claim, the cell is
// marked and the progress goes from 2 to 3; a reply naming another id is dropped and leaves the
// claim waiting.
TEST_F(LobbyBingoLayerTest, AlreadyClaimedCountsForTheClaimItNamesAndNothingElse)
{
    struct Case {
        int replyId;
        bool matches;
    };
    for (const Case& c : {Case{104, true}, Case{999, false}}) {
        SCOPED_TRACE(c.replyId);
        Card card;
        card.claimed({8}).ready({3}); // a claimed cell: no guide over the board
        card.big.progress = "2";
        ASSERT_NE(nullptr, open(card));
        eng::test::LogRecorder log;
        backEnd.queueAnswer(66, claimReply(279, c.replyId, 0, "", {}));
        claim(3);
        if (c.matches) {
            awaitReplies();
            EXPECT_EQ(1, user()->m_vcBingoGrid[3].iState);
            EXPECT_EQ("3", std::string(user()->m_stBingoFinal.szProgress));
        } else {
            ASSERT_TRUE(host.pumpUntil([&log] { return log.contains("matches no claim, dropped"); }));
            EXPECT_EQ(0, user()->m_vcBingoGrid[3].iState);
            EXPECT_EQ("2", std::string(user()->m_stBingoFinal.szProgress));
        }
        EXPECT_TRUE(window->isRunning());
        // Six seconds outlast the 5 s request limit. The matched claim is settled and shows no
        // toast, while the unmatched one is still out and ends with the timeout message.
        host.stepSeconds(6);
        EXPECT_EQ(c.matches ? "" : "Request time out", lastToast());
        EXPECT_EQ(0, window->GetPendingClaims());
        EXPECT_TRUE(window->isRunning());
        close();
        // Removes the toast so that lastToast() in the next case does not read this one's text.
        LobbyToast::destroyInstance();
    }
}

TEST_F(LobbyBingoLayerTest, RefusedFailedAndShortRepliesCloseOrAreDroppedWithTheModelUnchanged)
{
    struct Case {
        const char* what;
        std::string reply; // empty: transport failure
        bool closes;
        const char* toast;
        long long coins;
        int state;
    };
    // A refusal, a transport failure or a reply too short for its result code closes the window.
    // Once the result is read as 0 the window stays open, and what can be read of the body is
    // applied: a cut head changes nothing, while the reply that announces 6 entries but holds one
    // still pays its 700.
    const Case cases[] = {
        {"transport failure", "", true, "Network error code[", 10000, 0},
        {"refused", bingotest::i32(5) + std::string("No way") + '\0', true, "No way Code[5]", 10000, 0},
        {"shorter than its result", std::string("\x01\x02", 2), true, "", 10000, 0},
        {"no effect", claimReply(0, 101, 0, "", {}), false, "", 10000, 0},
        {"head cut short", claimReply(0, 101, 1, "", {}).substr(0, 20), false, "", 10000, 0},
        {"more entries than it holds", claimReply(0, 101, 1, "", {{1, "700"}}, 6), false, "", 10700, 1},
        {"amounts past the largest number",
         claimReply(0, 101, 1, "", {{1, "99999999999999999999"}, {1, "999999999999999"}, {2, "99999999999999999999"}}),
         false, "", LLONG_MAX, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user()->m_lCoins = 10000;
        Card card;
        card.claimed({8}).ready({0});
        ASSERT_NE(nullptr, open(card));
        if (c.reply.empty())
            backEnd.queueFailure(66);
        else
            backEnd.queueAnswer(66, c.reply);
        claim(0);
        // A dropped reply brings the count of pending claims to 0 and a failure ends the request,
        // so either one ends the wait.
        ASSERT_TRUE(host.pumpUntil([this] { return window->GetPendingClaims() == 0 || !window->IsRequestPending(); }));
        host.stepSeconds(0.5);
        EXPECT_EQ(c.closes, !window->isRunning());
        // The toast is compared by its beginning, since the network error text goes on with a code
        // after the bracket.
        EXPECT_EQ(0u, lastToast().find(c.toast)) << lastToast();
        EXPECT_EQ(c.coins, user()->m_lCoins);
        EXPECT_EQ(c.state, user()->m_vcBingoGrid[0].iState);
        if (window->isRunning())
            close();
        LobbyToast::destroyInstance();
    }
}

TEST_F(LobbyBingoLayerTest, TheBigRewardShowsItsPopUpOnlyAfterTheServerPaidIt)
{
    struct Case {
        const char* reward;
        int applied;
        bool coinsForm;
        const char* background;
    };
    // A reward is written as kind#amount. Kind 1 shows the coin background and the pop-up's coin
    // form, kind 2 the other background and an item list. The third case repeats the first with a
    // reply that pays nothing.
    const Case cases[] = {
        {"1#50000", 1, true, "bingo_bg5.png"},
        {"2#700", 1, false, "bingo_bg_jq.png"},
        {"1#50000", 0, true, "bingo_bg5.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reward) + " " + std::to_string(c.applied));
        user()->m_lCoins = 10000;
        user()->m_iVoucher = 20;
        Card card;
        card.claimed({0, 1, 2, 3, 4, 5, 6, 7, 8});
        card.big.progress = "9";
        card.big.reward = c.reward;
        ASSERT_NE(nullptr, open(card));
        EXPECT_TRUE(window->m_pBigRewardMask->isVisible());
        EXPECT_EQ("bingo", dynamic_cast<SkeletonAnimationExtends*>(
                               window->m_pBigRewardMask->getChildByName("bigRewardAni"))
                               ->getCurrent(0)
                               ->getAnimationName());
        auto* right = dynamic_cast<eng::ui::ImageView*>(window->m_pBigRewardBtn->getParent());
        EXPECT_EQ(c.background, right->getTextureFile());
        ASSERT_TRUE(window->m_pBigRewardBtn->isEnabled());

        const bool vouchers = c.reward[0] == '2';
        // The case's position in the array makes the gate name unique, so releasing one case's
        // answer cannot touch another's.
        const std::string gate = "big " + std::to_string(&c - cases);
        backEnd.queueAnswer(66, claimReply(0, 300, c.applied, c.applied ? "300" : "",
                                           {{vouchers ? 2 : 1, vouchers ? "700" : "50000"}}),
                            gate);
        const std::size_t sent = claims().size();
        ASSERT_TRUE(host.click(window->m_pBigRewardBtn));
        ASSERT_TRUE(waitClaims(sent + 1));
        EXPECT_EQ(i32(300) + i32(1), claims().back());
        EXPECT_FALSE(window->m_pBigRewardBtn->isEnabled()) << "one claim at a time";
        ASSERT_TRUE(backEnd.waitUntilHeld(gate));
        // With the answer held at the gate, these frames show that the click alone opens no
        // pop-up.
        host.step(5);
        EXPECT_EQ(nullptr, popUp(scene())) << "nothing before the reply";
        backEnd.release(gate);
        ASSERT_TRUE(host.pumpUntil([this] { return !window->IsRequestPending(); }));
        host.step();
        LobbyGetRewardLayer* reward = popUp(scene());
        // An unpaid reply leaves the reward open to another try: its state stays 0 and the button,
        // disabled while the claim was out, is enabled again.
        if (!c.applied) {
            EXPECT_EQ(nullptr, reward);
            EXPECT_EQ(0, user()->m_stBingoFinal.iState);
            EXPECT_TRUE(window->m_pBigRewardBtn->isEnabled());
            close();
            continue;
        }
        ASSERT_NE(nullptr, reward);
        EXPECT_EQ(300, reward->getLocalZOrder());
        // The coin form leaves the item list empty and carries the amount in its own field, so the
        // two forms are checked through different members.
        if (c.coinsForm) {
            EXPECT_TRUE(reward->m_vcRewardItems.empty());
            EXPECT_EQ(50000, reward->m_llRewardCoins);
            EXPECT_EQ(3, reward->m_iCoinIconIndex);
            EXPECT_EQ(60000, user()->m_lCoins);
        } else {
            EXPECT_EQ((std::vector<std::pair<int, long long>>{{2, 700}}), itemsOf(reward));
            EXPECT_EQ(720, user()->m_iVoucher);
        }
        EXPECT_EQ(1, user()->m_stBingoFinal.iState);
        EXPECT_FALSE(user()->m_bBingoFinalClaimable);
        // Five seconds is longer than the 3 s of a line pop-up; this one waits for the player to
        // close it.
        host.stepSeconds(5);
        EXPECT_EQ(reward, popUp(scene())) << "no automatic close";
        reward->onBtnCloseClick(nullptr, true);
        host.step();
        EXPECT_EQ(c.coinsForm, coinBurst() != nullptr) << "the lobby's coin burst follows a coin reward";
        // The burst has to finish before the button gives way to the stamp and the coin text is
        // compared.
        ASSERT_TRUE(host.runUntil([this] { return coinBurst() == nullptr; }, 1200));
        EXPECT_FALSE(window->m_pBigRewardBtn->isVisible());
        EXPECT_TRUE(window->m_pBigRewardStamp->isVisible());
        EXPECT_EQ(BaseFunc::GetMoneyString(user()->m_lCoins, 0), window->m_pCoinText->getString());
        close();
    }
}

TEST_F(LobbyBingoLayerTest, TheGuidePointsAtTheFirstReadyCellAndItsHoleClaimsIt)
{
    QZGameBaseText::ReadGameBaseText(0);
    // Makes sure the text table is loaded, since the later comparisons would prove nothing if the
    // texts were empty on both sides.
    ASSERT_STRNE("", QZGameBaseText::GetText(603));
    Card card;
    card.ready({4, 7});
    ASSERT_NE(nullptr, open(card));
    eng::Node* hand = eng::test::findOne(window.get(), "guideHand");
    ASSERT_NE(nullptr, hand);
    EXPECT_EQ(4, window->m_iGuideCellIndex);
    EXPECT_EQ(cell(4)->convertToWorldSpace(eng::Vec2()), hand->convertToWorldSpace(eng::Vec2()));
    ASSERT_NE(nullptr, window->m_pGuideMask);
    EXPECT_NE(nullptr, window->m_pGuideMask->getStencil());
    EXPECT_EQ("maskHole", window->m_pGuideMask->getStencil()->getName());
    EXPECT_EQ(QZGameBaseText::GetText(603), window->m_pGuideText1->getString());
    EXPECT_EQ(QZGameBaseText::GetText(604), window->m_pGuideText2->getString());

    // A tap beside the hole is swallowed; the hole claims the cell under it.
    host.tap(cell(0)->convertToWorldSpace(eng::Vec2()));
    host.step();
    EXPECT_EQ(0, window->GetPendingClaims());
    backEnd.queueAnswer(66, claimReply(0, 105, 1, "", {}));
    auto* hole = dynamic_cast<eng::ui::Widget*>(window->m_pGuideMask->getChildByName("guideHole"));
    ASSERT_NE(nullptr, hole);
    EXPECT_EQ(eng::Size(183, 118), hole->getContentSize());
    // The hole is as large as a cell, 183 by 118, so (91.5, 59) is its middle.
    host.tap(hole->convertToWorldSpace(eng::Vec2(91.5f, 59)));
    ASSERT_TRUE(waitClaims(1));
    EXPECT_EQ(i32(105) + i32(0), claims()[0]);
    awaitReplies();
    EXPECT_FALSE(hand->isVisible());

    host.stepSeconds(0.5 + 1.0 / 60);
    ASSERT_NE(nullptr, window->m_pGuideMask->getChildByName("guideContinue"));
    EXPECT_EQ(QZGameBaseText::GetText(607), window->m_pGuideText3->getString());
    host.tap(eng::Vec2(640, 360));
    host.step();
    EXPECT_FALSE(window->m_pGuideMask->isVisible());
    EXPECT_FALSE(window->m_pGuideImg->isVisible());
}

TEST_F(LobbyBingoLayerTest, NoGuideWithoutAReadyCellOrOnceACellIsClaimed)
{
    // Each card breaks one condition: the first has no ready cell, the second has one but also a
    // claimed cell.
    for (Card card : {Card(), Card().claimed({0}).ready({4})}) {
        ASSERT_NE(nullptr, open(card));
        EXPECT_EQ(nullptr, eng::test::findOne(window.get(), "guideHand"));
        EXPECT_EQ(nullptr, window->m_pGuideMask);
        close();
    }
}

TEST_F(LobbyBingoLayerTest, TimeLeftCountsDownToEnd)
{
    Card card;
    ASSERT_NE(nullptr, open(card));
    EXPECT_EQ(BaseFunc::secondsToTimeString2(kEnd - kServerStart), window->m_pTimeText->getString());
    EXPECT_EQ(28, window->m_pTimeText->getFontSize());
    EXPECT_EQ(eng::TextHAlignment::LEFT, window->m_pTimeText->getTextHorizontalAlignment());
    EXPECT_EQ(eng::TextVAlignment::TOP, window->m_pTimeText->getTextVerticalAlignment());
    // The clock then moves with the stepped time: after one second 1 s is left, and after the next
    // the text turns to "end" while the window stays open.
    setServerTime(kEnd - 2);
    host.stepSeconds(1);
    EXPECT_EQ(BaseFunc::secondsToTimeString2(1), window->m_pTimeText->getString());
    host.stepSeconds(1);
    EXPECT_EQ("end", window->m_pTimeText->getString());
    EXPECT_TRUE(window->isRunning());
}

} // namespace

namespace {

TEST_F(LobbyBingoLayerTest, ALineFinishedUnderAPopUpShowsItsOwnOneSecondAfterItCloses)
{
    Card card;
    card.claimed({0, 1, 3, 4}).ready({2, 5});
    LobbyGetRewardLayer* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(first = rowZeroPopUp(card));
    ASSERT_NE(nullptr, first);

    backEnd.queueAnswer(66, claimReply(0, 106, 1, "202", {{1, "1000"}}));
    // Starts the claim through the window with the cell's own task, while the first pop-up is
    // still up.
    window->GetBingoAward(cell(5)->GetTaskInfo());
    awaitReplies();
    host.stepSeconds(1.0 / 3 + 0.5 + 1.0 / 60);
    EXPECT_EQ(first, popUp(window.get())) << "the second waits";
    // The first closes 3 s after it opened; the retry runs every second.
    host.stepSeconds(2.2);
    ASSERT_EQ(nullptr, popUp(window.get()));
    // Row 1 finished lighting at about 0.83 s, so its retries fall at about 1.83, 2.83 and 3.83 s.
    // The first two still meet the open pop-up, and the third opens the second one.
    host.stepSeconds(1.0);
    LobbyGetRewardLayer* second = popUp(window.get());
    ASSERT_NE(nullptr, second);
    EXPECT_EQ((std::vector<std::pair<int, long long>>{{1, 1000}}), itemsOf(second));
    EXPECT_EQ(12000, user()->m_lCoins);
}

// The retry waits one second from the last cell whose animation ended under the pop-up.
TEST_F(LobbyBingoLayerTest, AColumnFinishedUnderAPopUpRetriesOneSecondAfterItsLastCellLit)
{
    Card card;
    card.claimed({0, 1, 4}).ready({2, 7});
    LobbyGetRewardLayer* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(first = rowZeroPopUp(card));
    ASSERT_NE(nullptr, first);

    // Column 1 lights at 0, 1/3 and 2/3 s; each select animation takes 0.5 s.
    backEnd.queueAnswer(66, claimReply(0, 108, 1, "206", {{2, "50"}}));
    window->GetBingoAward(cell(7)->GetTaskInfo());
    awaitReplies();
    ASSERT_NE(nullptr, selectOf(7));
    EXPECT_NEAR(2.0 / 3, selectOf(7)->getDelay(), 1e-4);
    host.stepSeconds(1.2);
    EXPECT_EQ(first, popUp(window.get())) << "the second waits";
    // The first closes 3 s after it opened; the retries run at 2.17 and 3.17 s.
    host.stepSeconds(1.9);
    ASSERT_EQ(nullptr, popUp(window.get()));
    // This brings the time to about 3.25 s, just past the retry at 3.17 s. Retries counted from
    // the first lit cell, which ended at 0.5 s, would not come before 3.5 s and would fail here.
    host.stepSeconds(0.15);
    LobbyGetRewardLayer* second = popUp(window.get());
    ASSERT_NE(nullptr, second);
    EXPECT_EQ((std::vector<std::pair<int, long long>>{{2, 50}}), itemsOf(second));
}

TEST_F(LobbyBingoLayerTest, ATimedOutClaimIsForgottenSoTheNextClaimStillPlaysItsLines)
{
    Card card;
    card.claimed({0, 1, 3, 4}).ready({2, 5});
    ASSERT_NE(nullptr, open(card));
    backEnd.queueAnswer(66, claimReply(0, 103, 1, "201", {{1, "1000"}}), "never");
    claim(2);
    ASSERT_TRUE(backEnd.waitUntilHeld("never"));
    // Runs one frame past the 5 s limit. The claim has to leave both the count and the queue,
    // because lines do not play while a claim is pending.
    host.stepSeconds(5 + 1.0 / 60);
    EXPECT_EQ("Request time out", lastToast());
    EXPECT_EQ(0, window->GetPendingClaims());
    EXPECT_TRUE(window->GetClaimQueue().empty());
    EXPECT_TRUE(window->isRunning());
    // The late answer of the cancelled claim changes nothing.
    backEnd.release("never");

    backEnd.queueAnswer(66, claimReply(0, 106, 1, "202", {{1, "1000"}}));
    claim(5);
    awaitReplies();
    // Row 1 alone lights: cell 2 stays unclaimed because its late answer was ignored, so row 0 is
    // incomplete. The balance likewise grows by one reward, to 11000.
    EXPECT_EQ(std::vector<int>({3, 4, 5}), selectedCells());
    EXPECT_EQ(0, user()->m_vcBingoGrid[2].iState);
    EXPECT_EQ(11000, user()->m_lCoins);
}

TEST_F(LobbyBingoLayerTest, ABigRewardAlreadyClaimedCountsAsDoneWithoutAPopUp)
{
    Card card;
    card.claimed({0, 1, 3, 4, 6, 7, 8}).ready({2});
    card.big.target = "7";
    card.big.progress = "7";
    ASSERT_NE(nullptr, open(card));
    backEnd.queueAnswer(66, claimReply(279, 300, 0, "", {}));
    ASSERT_TRUE(host.click(window->m_pBigRewardBtn));
    // Result 279 for id 300 settles the big reward itself: its state becomes 1 and the progress
    // rises from 7 to 8, but nothing is paid or shown.
    ASSERT_TRUE(host.pumpUntil([this] { return user()->m_stBingoFinal.iState == 1; }));
    host.step();
    EXPECT_EQ("8", std::string(user()->m_stBingoFinal.szProgress));
    EXPECT_FALSE(user()->m_bBingoFinalClaimable);
    EXPECT_EQ(0, user()->m_vcBingoGrid[2].iState) << "no cell is marked";
    EXPECT_EQ(nullptr, popUp(scene()));
    EXPECT_FALSE(window->m_pBigRewardBtn->isVisible());
    EXPECT_TRUE(window->m_pBigRewardStamp->isVisible());
    EXPECT_TRUE(window->isRunning());
}

TEST_F(LobbyBingoLayerTest, ABigRewardReplyLeavesTheCellClaimCountAlone)
{
    Card card;
    card.claimed({0, 1, 3, 4, 6, 7, 8}).ready({2});
    card.big.target = "7";
    card.big.progress = "7";
    ASSERT_NE(nullptr, open(card));
    backEnd.queueAnswer(66, claimReply(0, 300, 1, "300", {{1, "50000"}}));
    ASSERT_TRUE(host.click(window->m_pBigRewardBtn));
    ASSERT_TRUE(host.pumpUntil([this] { return user()->m_stBingoFinal.iState == 1; }));
    // The big reward was not counted as a cell claim, so its reply must not take one off. A count
    // below zero would upset the wait for the next cell claim.
    EXPECT_EQ(0, window->GetPendingClaims());
    EXPECT_EQ("8", std::string(user()->m_stBingoFinal.szProgress)) << "every paid claim adds one";
    if (LobbyGetRewardLayer* reward = popUp(scene()))
        reward->onBtnCloseClick(nullptr, true);
    ASSERT_TRUE(host.runUntil([this] { return coinBurst() == nullptr; }, 1200));

    // The next cell claim is the only one in flight: its line plays when it is answered.
    backEnd.queueAnswer(66, claimReply(0, 103, 1, "201", {{1, "1000"}}));
    claim(2);
    awaitReplies();
    // Cell 2 completes row 0, 1, 2 and the diagonal 2, 4, 6. Column 2, 5, 8 stays dark because
    // cell 5 is not claimed.
    EXPECT_EQ(std::vector<int>({0, 1, 2, 4, 6}), selectedCells());
}

TEST_F(LobbyBingoLayerTest, ClosingRecordsTheTimeRefreshesTheRedPointAndLogsTheClose)
{
    std::vector<std::string> points;
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // Builds a listener that stores its word and the number the event carries, for example "show
    // 1104". It refers to the local list, so both listeners are removed before the test returns.
    const auto record = [&points](const char* what) {
        return [&points, what](eng::EventCustom* e) {
            points.push_back(what + std::to_string(*static_cast<int*>(e->getUserData())));
        };
    };
    eng::EventListenerCustom* shown = dispatcher->addCustomEventListener("Event_Show_Redpoint", record("show "));
    eng::EventListenerCustom* hidden = dispatcher->addCustomEventListener("Event_Hide_Redpoint", record("hide "));
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        points.clear();
        Card card;
        card.claimed({8});
        if (ready)
            card.ready({0});
        ASSERT_NE(nullptr, open(card));
        setServerTime(kServerStart + 77);
        close();
        EXPECT_EQ(kServerStart + 77, logic()->m_iLastBingoShowTime);
        // A ready cell at closing shows the red point, and a board without one hides it. Comparing
        // the whole list also proves that a single event was sent.
        EXPECT_EQ(std::vector<std::string>{(ready ? "show " : "hide ") + std::to_string(1104)}, points);
        window = nullptr;
        host.step();
        // The logs are not cleared between the passes, so one bingo_pop line is expected after the
        // first closing and two after the second.
        const std::vector<std::string> logs = behaviourLogs(ready ? 1 : 2);
        EXPECT_EQ(ready ? 1 : 2, std::count(logs.begin(), logs.end(), "bingo_pop 26 999 0 0"));
    }
    dispatcher->removeEventListener(shown);
    dispatcher->removeEventListener(hidden);
}

} // namespace
