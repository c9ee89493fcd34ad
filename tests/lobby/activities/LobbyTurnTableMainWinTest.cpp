/*
 * Tests the wheel window from opening to closing, and the lobby button that leads to it. A test
 * prepares the user's wheel data, queues the answers of the back end, opens the window and spins;
 * the reply then sets the landing slot, credits coins and decides whether the window goes on or
 * closes. Answers must be queued before the action that sends the request. The user data, toast
 * and message box outlive a window, so loops over cases reset what they compare, and most drop
 * window before the next opening.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "scene/SceneServices.h"
#include "support/Recorders.h"
#include "tests/lobby/activities/TurnTableFixture.h"

namespace {

using wheeltest::freeSpin;
using wheeltest::i32;
using wheeltest::rechargeSpin;
using wheeltest::rechargeWheelReply;
using wheeltest::signWheelReply;
using wheeltest::tenSlots;

class LobbyTurnTableMainWinTest : public wheeltest::TurnTableFixture {};

// The lobby's wheel button once today's free spin is used, its state brought by reply 88.
class LobbyWheelButtonTest : public wheeltest::TurnTableFixture {
protected:
    LobbyWheelButtonTest()
    {
        // The settings come before the step so that the lobby sees the flag in that frame. The
        // chain timer is then stopped and the mask taken off, as the tests go on to tap the
        // lobby's own button.
        GameConfModel::getInstance()->SetGameConfFlag(7, true);
        host.step();
        lobby->KillTimer(LobbyLayer::kChainTimer);
        lobby->ShowMaskLayout(false);
        rechargeWheel(2, 0);
    }

    // Asks for the sign-in wheel as the app does and lets the lobby place its button.
    void signWheelArrives(bool used, int endTime)
    {
        backEnd.queueAnswer(88, signWheelReply(used, endTime));
        // Requests are counted from the start of the test, so the wait compares with the count
        // before this call; a helper used several times would otherwise be satisfied by an older
        // request.
        const std::size_t before = requestsOf(88);
        HttpMgr::getInstance()->GetSigninTurntableInfo(nullptr);
        // A failed ASSERT leaves this helper only, and the calling test runs on.
        ASSERT_TRUE(host.pumpUntil([&] { return requestsOf(88) > before; }));
        settleWeb();
    }
    eng::Node* button() const { return eng::test::findOne(lobby, "btnTurnTable"); }
    // The label may not exist yet; the placeholder then makes a comparison fail with a readable
    // text instead of reading through null.
    std::string countdown() const { return lobby->m_pTurnTableTime ? lobby->m_pTurnTableTime->getString() : "<none>"; }
};

TEST_F(LobbyTurnTableMainWinTest, AFreeSpinCreditsAtOnceLandsWithTicksAndMovesOnToTheRechargeWheel)
{
    freeWheel();
    user()->m_iRechargeSpinCount = 0;
    // Slots count from 1 in the reply and from 0 in the window, so 3 here becomes position 2
    // below. The answer for 96 is queued now because the window itself asks for it once the prize
    // is shown.
    backEnd.queueAnswer(89, freeSpin(3, 1, "5000"));
    backEnd.queueAnswer(96, rechargeWheelReply(2, 0, 777000, tenSlots(100)));
    ASSERT_NE(nullptr, open());
    ASSERT_NE(nullptr, window->GetFreeItem());
    EXPECT_EQ(nullptr, window->GetRechargeItem());
    EXPECT_TRUE(window->m_bNotifyLobbyOnClose);
    eng::Node* close = eng::test::findOne(window.get(), "btnClose");
    ASSERT_NE(nullptr, close);

    // Both recorders have to exist before the spin, as the red point is hidden as soon as the
    // reply is taken.
    eng::test::CustomEventRecorder events({"Event_Show_Redpoint", "Event_Hide_Redpoint"});
    eng::test::LogRecorder log;
    spinAndTakeReply(89);
    const std::vector<eng::test::WebApiBackEnd::Request> spins = requestsOfType(89);
    ASSERT_EQ(1u, spins.size());
    ASSERT_EQ(152u, spins[0].record.size());
    // The wheel's id fills the last 4 of the 152 bytes.
    EXPECT_EQ(i32(wheeltest::kSignWheelId), spins[0].record.substr(148));
    // Credited with the reply, before the wheel stops.
    EXPECT_EQ(15000, user()->m_lCoins);
    EXPECT_TRUE(user()->m_bSigninTurntableUsed);
    EXPECT_EQ(1, events.count("Event_Hide_Redpoint"));
    EXPECT_EQ(2, window->m_ReqAwardInfo.iPosition);
    EXPECT_FALSE(close->isVisible());
    EXPECT_FALSE(item()->GetSpinButton()->isTouchEnabled());

    // Wait spin, then the landing: the pointer swings -20 while waiting and ticks to -17.5
    // while landing.
    float waitSwing = 0, landingTick = 0;
    eng::Node* pointer = eng::test::findOne(item(), "sprPointers");
    // Looks at the pointer in each frame and files its lowest angle under waiting or landing by
    // the tick range. The limit of 60 * 20 frames ends the run if the wheel never stops.
    ASSERT_TRUE(host.runUntil(
        [&] {
            float& lowest = item()->GetTickRange() == 31 ? waitSwing : landingTick;
            lowest = std::min(lowest, pointer->getRotation());
            return !item()->IsSpinning();
        },
        60 * 20));
    EXPECT_NEAR(-20, waitSwing, 0.01);
    EXPECT_NEAR(-17.5, landingTick, 0.01);
    // Four turns less two slots of 36 degrees: 1368.
    EXPECT_NEAR(1440 - 36 * 2, item()->GetDisc()->getRotation(), 0.01);
    EXPECT_TRUE(log.contains("LobbyTurnTableFreeItem OnTimer "));
    // The tick line is written as it is, not as a window's log line.
    for (const std::string& line : log.lines()) {
        if (line.find("OnTimer ") != std::string::npos) {
            EXPECT_EQ(0u, line.find("LobbyTurnTableFreeItem OnTimer ")) << line;
        }
    }
    // Slot 3 is checked as well, since it would light up if the reply's number were used without
    // taking off 1.
    EXPECT_TRUE(item()->GetSlot(2)->getChildByName("sprSelect")->isVisible());
    EXPECT_FALSE(item()->GetSlot(3)->getChildByName("sprSelect")->isVisible());
    // The count must stay the same for half a second after the stop, which shows that the tick
    // timer ended with the spin.
    const int ticks = log.count("LobbyTurnTableFreeItem OnTimer ");
    host.stepSeconds(0.5);
    EXPECT_EQ(ticks, log.count("LobbyTurnTableFreeItem OnTimer "));

    // The prize pop-up, both wheels asked for again; it closes itself after 3 s.
    LobbyGetRewardLayer* reward = rewardShown();
    ASSERT_NE(nullptr, reward);
    EXPECT_EQ(LOBBY_REWARD_GENERAL, reward->m_iRewardType);
    ASSERT_EQ(1u, reward->m_vcRewardItems.size());
    EXPECT_EQ(1, reward->m_vcRewardItems[0].m_iPropId);
    EXPECT_EQ(5000, reward->m_vcRewardItems[0].m_lPropNum);
    EXPECT_EQ(300, reward->getLocalZOrder());
    // Prize and requests go together: the window asks for both wheels while the pop-up is still
    // open, so the recharge wheel has fresh data when its turn comes.
    ASSERT_TRUE(host.pumpUntil([this] { return requestsOf(88) == 1 && backEnd.queuedAnswers(96) == 0; }));
    ASSERT_TRUE(host.pumpUntil([this] { return user()->m_iRechargeSpinCount == 2; }));
    // The pop-up shows the coins but must not add them again, as they were credited with the
    // reply.
    EXPECT_EQ(15000, user()->m_lCoins);
    // With the 0.5 s stepped since the stop this makes 2.9 s, just short of the pop-up's 3 s; the
    // next 0.2 s passes them.
    host.stepSeconds(2.4);
    EXPECT_NE(nullptr, rewardShown());
    host.stepSeconds(0.2);
    EXPECT_EQ(nullptr, rewardShown());
    EXPECT_EQ(nullptr, window->GetFreeItem());
    ASSERT_NE(nullptr, window->GetRechargeItem());
    EXPECT_TRUE(close->isVisible());
    EXPECT_FALSE(window->m_bSpinRequesting);
    EXPECT_EQ("2 Spin Left", window->GetRechargeItem()->GetSpinButtonText()->getString());
    // The help picture pops up after the free spin.
    eng::Node* help = eng::test::findOne(window.get(), "sprHelpTip");
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(window->GetHelpCloseButton()->isVisible());
    host.stepSeconds(2);
    EXPECT_FLOAT_EQ(1, help->getScale());
    ASSERT_TRUE(host.click(window->GetHelpCloseButton()));
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(0u, requestsOf(97));
}

TEST_F(LobbyTurnTableMainWinTest, ARefusedShortOrOutOfRangeReplyClosesTheWindowWithNothingCredited)
{
    struct Case {
        const char* name;
        bool transportFailure;
        std::string reply;
        std::string toast;
        bool signWheelCleared;
    };
    // Slots 0 and 11 lie just outside the range 1 to 10. "short" ends after 12 bytes, and "no
    // result" has 2 bytes where the result code alone takes 4. The refusals carry a code and a
    // text with its closing zero, added by hand because joining a literal leaves it out. Code 276
    // is the one that also clears the sign-in wheel.
    const std::vector<Case> cases = {
        {"transport failure", true, "", "Network error code[", false},
        {"refused", false, i32(12) + "busy" + '\0', "busy Code[12]", false},
        {"sign-in wheel gone", false, i32(276) + "closed" + '\0', "closed Code[276]", true},
        {"short", false, i32(0) + i32(0) + i32(3), "", false},
        {"no result", false, "ab", "", false},
        {"slot 0", false, freeSpin(0, 1, "5000"), "", false},
        {"slot 11", false, freeSpin(11, 1, "5000"), "", false},
        {"negative amount", false, freeSpin(4, 1, "-5000"), "", false},
        {"amount past 64 bits", false, freeSpin(4, 1, "99999999999999999999"), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fills the sign-in data again, which the case with code 276 empties, so that the next
        // case starts with a wheel to spin.
        freeWheel();
        // Without this, lastToast() could still return the message of the case before.
        LobbyToast::destroyInstance();
        user()->m_lCoins = 10000;
        if (c.transportFailure)
            backEnd.queueFailure(89);
        else
            backEnd.queueAnswer(89, c.reply);
        eng::test::CustomEventRecorder signIn({"EVENT_LOBBY_SIGNIN_TURNTABLE_UPDATE"});
        ASSERT_NE(nullptr, open());
        spinAndTakeReply(89);
        EXPECT_TRUE(closing());
        // The flag is true in a window that has just opened; a failed spin takes it back, so this
        // kind of closing does not report to the lobby.
        EXPECT_FALSE(window->m_bNotifyLobbyOnClose);
        // No landing slot may be set, or the wheel would begin to land on a prize that was never
        // credited.
        EXPECT_EQ(-1, item()->m_iTargetPos);
        EXPECT_EQ(10000, user()->m_lCoins);
        EXPECT_EQ(c.signWheelCleared, user()->m_vcSigninRewardType.empty());
        EXPECT_EQ(!c.signWheelCleared, user()->m_iSigninTurntableID == wheeltest::kSignWheelId);
        EXPECT_EQ(c.signWheelCleared ? 1 : 0, signIn.count("EVENT_LOBBY_SIGNIN_TURNTABLE_UPDATE"));
        EXPECT_FALSE(user()->m_bSigninTurntableUsed);
        // An empty text means that the toast is not checked, not that none may appear. The others
        // are compared from their beginning, which leaves room for the varying code after the
        // bracket of the network error.
        if (!c.toast.empty()) {
            EXPECT_EQ(0u, lastToast().find(c.toast)) << lastToast();
        }
        host.stepSeconds(1);
        EXPECT_FALSE(window->isRunning());
        EXPECT_EQ(nullptr, window->getParent());
        window = nullptr;
    }
}

TEST_F(LobbyTurnTableMainWinTest, WithoutAReplyIn10SecondsTheWindowClosesAndAsksForBothWheels)
{
    freeWheel();
    // The tag keeps the answer back until release(), so the request is under way while the test's
    // clock runs out.
    backEnd.queueAnswer(89, freeSpin(3, 1, "5000"), "held");
    ASSERT_NE(nullptr, open());
    ASSERT_TRUE(host.click(item()->GetSpinButton()));
    // The request has to reach the back end before the clock moves; otherwise the timeout could be
    // measured with nothing sent.
    ASSERT_TRUE(backEnd.waitUntilHeld("held"));
    // 9.9 s are still within the limit and 0.15 s more make 10.05 s, so the closing falls between
    // the two.
    host.stepSeconds(9.9);
    EXPECT_FALSE(closing());
    EXPECT_TRUE(item()->IsSpinning());
    host.stepSeconds(0.15);
    EXPECT_TRUE(closing());
    EXPECT_EQ("Network error.", lastToast());
    EXPECT_FALSE(window->m_bNotifyLobbyOnClose);
    host.stepSeconds(1);
    EXPECT_EQ(nullptr, window->getParent());
    // The late reply reaches nothing; the two wheel requests follow it.
    backEnd.release("held");
    ASSERT_TRUE(host.pumpUntil([this] { return requestsOf(88) == 1 && requestsOf(96) == 1; }));
    host.step(5);
    // The held reply was a valid prize of 5000, so unchanged coins and an unused spin show that it
    // was dropped after the closing.
    EXPECT_EQ(10000, user()->m_lCoins);
    EXPECT_FALSE(user()->m_bSigninTurntableUsed);
}

TEST_F(LobbyTurnTableMainWinTest, AWheelTurnsOnlyWithTenEntries)
{
    struct Case {
        const char* name;
        bool free;
        std::size_t entries;
        bool shown;
    };
    const Case cases[] = {
        {"free, ten", true, 10, true},     {"free, nine", true, 9, false},     {"free, none", true, 0, false},
        {"free, eleven", true, 11, false}, {"recharge, ten", false, 10, true}, {"recharge, nine", false, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // boxText() has to speak for this case, so a box left by the case before is removed first.
        QZMessageBox::destroyInstance();
        if (c.free) {
            freeWheel();
            // resize either cuts the list or fills it up with ones, so eleven entries differ from
            // ten by their number and not by a bad value.
            user()->m_vcSigninRewardType.resize(c.entries, 1);
            user()->m_vcSigninRewardNum.resize(c.entries, 10);
        } else {
            rechargeWheel(1, 0);
            user()->m_vcRechargeRewardType.resize(c.entries, 1);
            user()->m_vcRechargeRewardNum.resize(c.entries, 10);
        }
        ASSERT_NE(nullptr, open());
        EXPECT_EQ(c.shown, item() != nullptr);
        EXPECT_EQ(c.shown ? "" : LobbyTurnTableMainWin::kClosedText, boxText());
        if (!c.shown) {
            // The right button of the box is the way out when no wheel can be shown: it has to
            // close the window as well.
            QZMessageBox::s_pMessageBox->onBtnRight(nullptr);
            host.stepSeconds(1);
            EXPECT_EQ(nullptr, window->getParent());
        } else {
            window->removeFromParent();
        }
        window = nullptr;
    }
}

TEST_F(LobbyTurnTableMainWinTest, MissingRechargeDataBlockUntilTheUpdateBringsTenSlots)
{
    struct Case {
        const char* name;
        std::size_t slots;
        bool shown;
    };
    const Case cases[] = {{"ten", 10, true}, {"seven", 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZMessageBox::destroyInstance();
        rechargeWheel(0, -1);
        // Empty lists make the window wait: it opens without a wheel and with its wait timer
        // running, instead of showing the closed text at once.
        user()->m_vcRechargeRewardType.clear();
        user()->m_vcRechargeRewardNum.clear();
        ASSERT_NE(nullptr, open());
        EXPECT_EQ(nullptr, item());
        EXPECT_TRUE(lobbytest::timerRunning(window.get(), LobbyTurnTableMainWin::kWaitDataTimer));
        std::vector<wheeltest::Slot> slots = tenSlots(50);
        slots.resize(c.slots);
        backEnd.queueAnswer(96, rechargeWheelReply(1, 0, 5000, slots));
        HttpMgr::getInstance()->GetRechargeTurnTableInfo();
        // The lists are filled with seven slots too, so this wait ends in both cases; the number
        // is judged by the window in the frames that follow.
        ASSERT_TRUE(host.pumpUntil([this] { return !user()->m_vcRechargeRewardType.empty(); }));
        host.step(3);
        // The waiting is over with either outcome. A timer left running could act again on a
        // window that already has its wheel or its closed text.
        EXPECT_FALSE(lobbytest::timerRunning(window.get(), LobbyTurnTableMainWin::kWaitDataTimer));
        EXPECT_EQ(c.shown, window->GetRechargeItem() != nullptr);
        EXPECT_EQ(c.shown ? "" : LobbyTurnTableMainWin::kClosedText, boxText());
        window->removeFromParent();
        window = nullptr;
    }
}

TEST_F(LobbyTurnTableMainWinTest, TheLandedSlotCountsFromTheFirstShownSlot)
{
    struct Case {
        int slot, last, relative;
    };
    // The result is the distance from last to slot, going round the ten: slot 2 from 7 is 2 - 7 +
    // 10 = 5. A last position outside 0 to 9 counts as 0, so -1 and 12 both give 4 for slot 4;
    // wrapping 12 round would give 2.
    const Case cases[] = {{2, 7, 5}, {6, 2, 4}, {4, -1, 4}, {3, 3, 0}, {0, 9, 1}, {9, 0, 9}, {4, 12, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " from " + std::to_string(c.last));
        EXPECT_EQ(c.relative, LobbyTurnTableMainWin::RelativeSlot(c.slot, c.last));
    }
}

TEST_F(LobbyTurnTableMainWinTest, ClosingKeepsTheWheelAsItWasLeft)
{
    struct Case {
        // Closing undoes what RelativeSlot does: last 7 and landed 5 give (7 + 5) % 10 = 2, and
        // the list is turned so that old entry 5 comes first. A last of -1 counts as 0. A landed
        // of -1 means no spin, which leaves position and list as they were.
        int last, landed;
        int newLast;
        int firstEntry; // index in the old list of the new first entry
    };
    const Case cases[] = {{7, 5, 2, 5}, {-1, 4, 4, 4}, {3, 0, 3, 0}, {3, 3, 6, 3}, {2, -1, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.last) + " + " + std::to_string(c.landed));
        rechargeWheel(1, c.last);
        // A copy, because closing rearranges the user's own list.
        const std::vector<int64_t> before = user()->m_vcRechargeRewardNum;
        ASSERT_NE(nullptr, open());
        // Set by hand in place of a spin, since the position is what closing reads here.
        window->m_ReqAwardInfo.iPosition = c.landed;
        ASSERT_TRUE(host.tapNode("imgCenter/btnClose", window->getRootNode()));
        EXPECT_EQ(c.newLast, user()->iLastPosition);
        ASSERT_EQ(10u, user()->m_vcRechargeRewardNum.size());
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(before[(c.firstEntry + i) % 10], user()->m_vcRechargeRewardNum[i]) << i;
        EXPECT_TRUE(window->m_bNotifyLobbyOnClose);
        host.stepSeconds(1);
        EXPECT_EQ(nullptr, window->getParent());
        window = nullptr;
    }
}


TEST_F(LobbyTurnTableMainWinTest, APropPrizeIsAddedWhenItIsShown)
{
    freeWheel();
    // One piece is held beforehand, so that adding to a stock can be told from replacing it.
    VexaPropInfo held;
    held.iPropID = 2101;
    held.iCount = 1;
    user()->m_vcProps.push_back(held);
    backEnd.queueAnswer(89, freeSpin(4, 2101, "2"));
    ASSERT_NE(nullptr, open());
    spinAndTakeReply(89);
    EXPECT_EQ(3, window->m_ReqAwardInfo.iPosition);
    // Unlike coins, a prop is not credited with the reply: the count stays at 1 until the wheel
    // has landed.
    EXPECT_EQ(1, user()->GetPropInfoByID(2101).iCount);
    EXPECT_EQ(10000, user()->m_lCoins);
    ASSERT_TRUE(landed());
    LobbyGetRewardLayer* reward = rewardShown();
    ASSERT_NE(nullptr, reward);
    EXPECT_EQ(LOBBY_REWARD_ITEM, reward->m_iRewardType);
    ASSERT_EQ(1u, reward->m_vcRewardItems.size());
    EXPECT_EQ(2101, reward->m_vcRewardItems[0].m_iPropId);
    EXPECT_EQ(2, reward->m_vcRewardItems[0].m_lPropNum);
    // The 1 held plus the 2 won, counted once the pop-up is up.
    EXPECT_EQ(3, user()->GetPropInfoByID(2101).iCount);
}

TEST_F(LobbyTurnTableMainWinTest, ThePanelsSlideInAndTheHelpAndLockAnswerTaps)
{
    freeWheel();
    ASSERT_NE(nullptr, open());
    eng::Node* center = window->getRootNode()->getChildByName("imgCenter");
    // A screen narrower than 1680 shrinks the centre, to 0.85 at most.
    EXPECT_FLOAT_EQ(0.85f, center->getScale());
    eng::Node* daily = center->getChildByName("imgDailyTip");
    // Taken by value before the slide, so it still holds the starting place when the panel has
    // moved.
    const eng::Vec2 start = daily->getPosition();
    EXPECT_EQ(0, daily->getOpacity());
    host.stepSeconds(0.5);
    EXPECT_EQ(start + eng::Vec2(237, 0), daily->getPosition());
    EXPECT_EQ(255, daily->getOpacity());
    EXPECT_FALSE(center->getChildByName("btnHelp")->isVisible());
    EXPECT_FALSE(center->getChildByName("imgJackpotTip")->isVisible());

    ASSERT_TRUE(host.tapNode("imgCenter/imgDailyTip/imgRechargeTip/btnRechargeTip", window->getRootNode()));
    EXPECT_EQ("Unlocked after completing the current spin", lastToast());
    eng::Node* lock = eng::test::findOne(daily, "imgRechargeTipLock");
    float highest = 0, lowest = 0;
    // The shake is followed frame by frame because its peaks lie between the start and the end,
    // where the angle is 0 both times. The 30 frames cover all of it, as the last check finds the
    // lock upright again.
    for (int frame = 0; frame < 30; ++frame) {
        host.step();
        highest = std::max(highest, lock->getRotation());
        lowest = std::min(lowest, lock->getRotation());
    }
    EXPECT_NEAR(7.2, highest, 0.01);
    EXPECT_NEAR(-6, lowest, 0.01);
    EXPECT_FLOAT_EQ(0, lock->getRotation());

    // The help button was found hidden above, so its handler is called directly. It works as a
    // switch: the first call opens the picture with its close button, the second hides both.
    window->onBtnHelpClick(nullptr);
    eng::Node* help = center->getChildByName("sprHelpTip");
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(window->GetHelpCloseButton()->isVisible());
    host.stepSeconds(0.4);
    EXPECT_FLOAT_EQ(1, help->getScale());
    window->onBtnHelpClick(nullptr);
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(window->GetHelpCloseButton()->isVisible());
}


TEST_F(LobbyTurnTableMainWinTest, OpenedByLobbyEvent18OnlyTheCloseButtonLetsThePopUpChainGoOn)
{
    struct Case {
        const char* name;
        bool failure;
        bool chainGoesOn;
    };
    // Both ways end with the window gone; the difference is whether the lobby is told. After a
    // failed spin it is not, so the pop-up chain stops there.
    const Case cases[] = {{"close button", false, true}, {"transport failure", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freeWheel();
        SceneServices::Get().lobbyEvent(18);
        host.step();
        ASSERT_NE(nullptr, windowOnLobby());
        EXPECT_EQ(300, window->getLocalZOrder());
        // Created after the opening, so that event lines written before it cannot be taken for the
        // one that closing causes.
        eng::test::LogRecorder log;
        if (c.failure) {
            backEnd.queueFailure(89);
            spinAndTakeReply(89);
        } else {
            ASSERT_TRUE(host.tapNode("imgCenter/btnClose", window->getRootNode()));
        }
        host.stepSeconds(1);
        EXPECT_EQ(nullptr, window->getParent());
        EXPECT_EQ(c.chainGoesOn, log.contains("CallBackLobbyEvent=0"));
    }
}

TEST_F(LobbyWheelButtonTest, WaitingForTheNextOpeningTheButtonCountsDownAndOpensTheRechargeWheel)
{
    // 3725 s are 1 h, 2 min and 5 s, so the hours, minutes and seconds of the countdown each have
    // a value of their own.
    signWheelArrives(true, wheeltest::kNow + 3725);
    EXPECT_EQ(wheeltest::kNow + 3725, user()->m_iTurntableEndTime);
    EXPECT_EQ(wheeltest::kSignWheelId, user()->m_iSigninTurntableID);
    ASSERT_NE(nullptr, button());
    ASSERT_TRUE(button()->isVisible());
    EXPECT_FALSE(button()->getChildByName("btnTurnTableText")->isVisible());
    EXPECT_EQ("01:02:05", countdown());
    EXPECT_TRUE(lobbytest::timerRunning(lobby, LobbyLayer::kTurnTableTimer));
    host.stepSeconds(1);
    EXPECT_EQ("01:02:04", countdown());
    EXPECT_TRUE(button()->isVisible());

    ASSERT_TRUE(host.tapOn(button()));
    host.step();
    ASSERT_NE(nullptr, windowOnLobby());
    EXPECT_EQ(300, window->getLocalZOrder());
    // Today's free spin is marked as used in the reply, so the window goes straight to the
    // recharge wheel and shows the same remaining time as the button.
    EXPECT_EQ(nullptr, window->GetFreeItem());
    ASSERT_NE(nullptr, window->GetRechargeItem());
    EXPECT_EQ("01:02:04", dynamic_cast<eng::ui::Text*>(eng::test::findOne(window.get(), "Text_2"))->getString());
    // Still the one request made at the start: neither counting down nor opening the window asks
    // for the wheel again.
    EXPECT_EQ(1u, requestsOf(88));
}

TEST_F(LobbyWheelButtonTest, OnceTheOpeningTimeHasPassedTheButtonHidesAndAsksForTheWheelAgain)
{
    signWheelArrives(true, wheeltest::kNow + 2);
    ASSERT_TRUE(button()->isVisible());
    EXPECT_EQ("00:00:02", countdown());
    host.stepSeconds(1);
    EXPECT_EQ("00:00:01", countdown());
    EXPECT_TRUE(button()->isVisible());
    EXPECT_EQ(1u, requestsOf(88));

    // The new day's wheel: today's spin free again.
    backEnd.queueAnswer(88, signWheelReply(false, wheeltest::kNow + 86400));
    host.stepSeconds(1);
    // The button must be hidden before the new data arrive, and its timer stopped, or the passed
    // time would trigger a request again and again.
    EXPECT_FALSE(button()->isVisible());
    EXPECT_FALSE(lobbytest::timerRunning(lobby, LobbyLayer::kTurnTableTimer));
    ASSERT_TRUE(host.pumpUntil([this] { return requestsOf(88) == 2; }));
    // Lets a possible further request come through before the count is taken, so that a repeated
    // one would be noticed.
    settleWeb();
    EXPECT_EQ(2u, requestsOf(88)) << "asked once when the time ran out";

    EXPECT_FALSE(user()->m_bSigninTurntableUsed);
    ASSERT_TRUE(button()->isVisible());
    // With a free spin waiting, the caption takes the place of the countdown.
    EXPECT_TRUE(button()->getChildByName("btnTurnTableText")->isVisible());
    EXPECT_FALSE(lobby->m_pTurnTableTime->isVisible());
    ASSERT_TRUE(host.tapOn(button()));
    host.step();
    ASSERT_NE(nullptr, windowOnLobby());
    EXPECT_NE(nullptr, window->GetFreeItem());
}

// The button waits only while its opening time is at least a second away; placed after that it
// stays hidden without a countdown or a timer.
TEST_F(LobbyWheelButtonTest, TheButtonWaitsOnlyForAnOpeningStillAhead)
{
    const struct {
        // An opening time equal to now counts as passed. One second ahead is the smallest value
        // that shows the button, with 00:00:01 on it.
        int ahead;
        bool shown;
    } cases[] = {{-30, false}, {0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead);
        signWheelArrives(true, wheeltest::kNow + c.ahead);
        EXPECT_EQ(c.shown, button()->isVisible());
        EXPECT_EQ(c.shown, lobbytest::timerRunning(lobby, LobbyLayer::kTurnTableTimer));
        if (c.shown) {
            EXPECT_EQ("00:00:01", countdown());
        }
    }
}

} // namespace
