/*
 * Opens the invitation window from the lobby and checks its rows, countdown, buttons and rewards
 * against replies queued on the loopback back end: type 72 delivers the activity, type 82 a
 * collected reward. open() queues a reply, taps, lets the reply arrive and keeps the window for
 * the helpers that read it. Whether an opening fetches at all hangs on the statics s_iOpenTimes
 * and s_iGetInfoTime, so several tests set s_iGetInfoTime to 0 to force a fetch. The user model
 * outlives a closed window and carries its tasks into the next opening.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/ui/ListView.h"
#include "lobby/social/LobbyInviteTaskNode.h"
#include "scene/VexaProgressBar.h"
#include "support/ReplyBytes.h"
#include "tests/lobby/social/InviteFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using eng::test::invite::Activity;
using eng::test::invite::Task;
using lobbytest::InviteFixture;
using lobbytest::timerRunning;

// The invitation window opened from the lobby's invite button and played against the loopback
// back end.
class LobbyInviteActTest : public InviteFixture {
protected:
    LobbyInviteActTest() { enter(); }

    // Slots 1 and 3 hold the same end time the fixture puts into the user model, so the reply
    // leaves the countdown where it was.
    static Activity activity(const std::vector<Task>& tasks)
    {
        Activity a;
        a.times[0] = kServerStart - 86400;
        a.times[1] = kEnd;
        a.times[3] = kEnd;
        a.tasks = tasks;
        return a;
    }
    // Taps the lobby's invite button with `reply` answering 72 (no answer queued when empty).
    LobbyInviteActLayer* open(const std::string& reply)
    {
        // With an empty text the caller decides what the back end does: it queues its own answer
        // or a failure, or expects no request.
        if (!reply.empty())
            backEnd.answer(72, reply);
        EXPECT_TRUE(tapLobby("btnInvite"));
        host.stepSeconds(0.3);
        settleWeb();
        // Looked up only after the reply was handled. The result can be null when the reply made
        // the window close, as find() returns running windows only.
        window = find<LobbyInviteActLayer>();
        return window.get();
    }
    void close()
    {
        if (window && window->getParent())
            window->removeFromParent();
        host.step();
    }
    std::vector<LobbyInviteTaskNode*> rows() const
    {
        std::vector<LobbyInviteTaskNode*> list;
        for (eng::ui::Widget* item : window->GetTaskList()->getItems())
            list.push_back(dynamic_cast<LobbyInviteTaskNode*>(item));
        return list;
    }
    // What a row's right side shows: "Collect", "Collect+finger", "Invite" or "done".
    static std::string rowAction(LobbyInviteTaskNode* row)
    {
        // The done mark is looked for first, so a collected row is reported as done without regard
        // to a button.
        if (row->getChildByName(LobbyInviteTaskNode::kDoneName))
            return "done";
        eng::Node* button = row->getChildByName(LobbyInviteTaskNode::kButtonName);
        if (!button)
            return "<none>";
        auto* label = dynamic_cast<eng::Label*>(button->getChildByName("txt"));
        std::string shown = label ? label->getString() : "<no label>";
        if (button->getChildByName(LobbyInviteTaskNode::kFingerName))
            shown += "+finger";
        return shown;
    }
    static std::string timeText(LobbyInviteActLayer* w) { return textAt(w, "imgCenter/nodeTime/txtTime")->getString(); }

    // Holds a reference, so a window that has closed itself can still be asked for its parent.
    eng::RefPtr<LobbyInviteActLayer> window;
};

TEST_F(LobbyInviteActTest, TheInviteButtonOpensTheWindowWhichFetchesTheActivity)
{
    // The running task comes first in the reply, so the order checked below has to come from
    // sorting.
    Activity a = activity({Task{11, 2, 1, "Invite 3 friends", "1", "3", "1#5000", 0},
                           Task{12, 1, 1, "Invite 1 friend", "1", "1", "2#20", 1}});
    a.ownCode = "MYCODE0001";
    ASSERT_NE(nullptr, open(eng::test::invite::ActivityReply(a)));
    EXPECT_EQ(0, window->getLocalZOrder());

    const std::vector<WebApiBackEnd::Request> sent = requestsOfType(72);
    ASSERT_EQ(1u, sent.size());
    ASSERT_EQ(152u, sent[0].record.size());
    EXPECT_EQ(eng::test::i32(1001), sent[0].record.substr(148));

    EXPECT_EQ("MYCODE0001", textAt(window.get(), "imgCenter/txtCode")->getString());
    EXPECT_EQ(BaseFunc::secondsToTimeString2(3 * 86400 + 5), timeText(window.get()));
    // The reward-ready task first, then the running one.
    const std::vector<LobbyInviteTaskNode*> list = rows();
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(12, list[0]->GetTask().iTaskID);
    EXPECT_EQ(11, list[1]->GetTask().iTaskID);
    EXPECT_EQ(100, list[0]->getLocalZOrder());
    EXPECT_EQ(99, list[1]->getLocalZOrder());
    // The invite page is shown, the guide finger on the invite button.
    EXPECT_TRUE(eng::test::find(window->getRootNode(), "imgCenter/nodeTask")->isVisible());
    EXPECT_FALSE(eng::test::find(window->getRootNode(), "imgCenter/nodeBind")->isVisible());
    EXPECT_NE(nullptr, eng::test::find(window->getRootNode(), "imgCenter/btnInvite/FingerAni"));
    EXPECT_EQ(kServerStart, logic()->m_iLastInviteShowTime);
    EXPECT_EQ((std::vector<std::string>{"invite_pop 31 999 1 0"}), logsNamed("invite_pop", 1));

    ASSERT_TRUE(tap(window.get(), "imgCenter/btnClose"));
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, window->getParent());
    EXPECT_EQ((std::vector<std::string>{"invite_pop 31 999 1 0", "cdkey_pop 8 999 0 0", "invite_pop 31 999 0 0"}),
              behaviourLogs(3));
}

TEST_F(LobbyInviteActTest, TheActivityIsFetchedAtTheFirstAndFifthOpeningAndAfterTenMinutes)
{
    const std::string reply = eng::test::invite::ActivityReply(activity({}));
    // The counts are running totals. The openings fall at about 0, 10, 20, 30, 40, 50 and 651
    // seconds: the first and the fifth fetch, and the seventh does because some 611 seconds have
    // passed since the fifth.
    const struct {
        double wait;
        std::size_t fetches;
    } openings[] = {{0, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 2}, {10, 2}, {601, 3}};
    for (const auto& opening : openings) {
        SCOPED_TRACE(requestsOf(72));
        setServerTime(BaseFunc::getInstance()->GetCurrentServerTime() + static_cast<int>(opening.wait));
        backEnd.answer(72, reply);
        open("");
        EXPECT_EQ(opening.fetches, requestsOf(72));
        close();
    }
}

TEST_F(LobbyInviteActTest, TheCountdownStopsAtZero)
{
    // The end is set in the user model and in the reply, so it is two seconds away both before and
    // after the reply arrives.
    user()->m_iInviteValues[1] = kServerStart + 2;
    Activity a = activity({});
    a.times[1] = kServerStart + 2;
    open(eng::test::invite::ActivityReply(a));
    EXPECT_TRUE(timerRunning(window.get(), LobbyInviteActLayer::kCountDownTimer));
    for (int second = 0; second < 4; ++second) {
        host.stepSeconds(1.0);
        EXPECT_GE(window->GetLeftSeconds(), 0);
    }
    EXPECT_EQ(0, window->GetLeftSeconds());
    EXPECT_EQ(BaseFunc::secondsToTimeString2(0), timeText(window.get()));
    EXPECT_FALSE(timerRunning(window.get(), LobbyInviteActLayer::kCountDownTimer));
    close();

    // Already over at opening, even long ago: no countdown.
    for (int end : {kServerStart - 5, INT32_MIN}) {
        SCOPED_TRACE(end);
        // INT32_MIN less a present-day clock value goes below the int range; a wrapped difference
        // would turn up as a huge left time.
        user()->m_iInviteValues[1] = end;
        // These are the second and third openings, so the fetch due at the fifth does not come in
        // either.
        LobbyInviteActLayer::s_iGetInfoTime = kServerStart; // no fetch
        open("");
        EXPECT_EQ(0, window->GetLeftSeconds());
        EXPECT_EQ(BaseFunc::secondsToTimeString2(0), timeText(window.get()));
        EXPECT_FALSE(timerRunning(window.get(), LobbyInviteActLayer::kCountDownTimer));
        close();
    }
}

TEST_F(LobbyInviteActTest, CopyPutsTheOwnCodeOnTheClipboard)
{
    Activity a = activity({});
    a.ownCode = "COPYME0042";
    open(eng::test::invite::ActivityReply(a));
    ASSERT_TRUE(tap(window.get(), "imgCenter/btnCopy"));
    EXPECT_EQ("COPYME0042", device()->lastClipboard());
    EXPECT_EQ(text(580), lastToast());
    EXPECT_EQ((std::vector<std::string>{"invite_copy 31 999 0 0"}), logsNamed("invite_copy", 2));
}

TEST_F(LobbyInviteActTest, InviteAsksForTheLinkThenSharesIt)
{
    Activity a = activity({});
    a.ownCode = "SHARE00001";
    open(eng::test::invite::ActivityReply(a));
    eng::test::JavaCallRecorder java;

    host.setNetwork("NO NETWORK");
    ASSERT_TRUE(tap(window.get(), "imgCenter/btnInvite"));
    EXPECT_EQ(GameSceneBase::GetBaseText(3), lastToast());
    EXPECT_EQ(0, java.count("CreateInviteUrl"));
    // The tap ends the guide for good.
    EXPECT_EQ(nullptr, eng::test::find(window->getRootNode(), "imgCenter/btnInvite/FingerAni"));
    EXPECT_EQ(1, logic()->GetUserLocalDefaultInfoInt("VEXA_INVITE_ACT_GUIDE_3"));

    host.setNetwork("WIFI");
    device()->setShareAnswer(1, 7, "shared");
    ASSERT_TRUE(tap(window.get(), "imgCenter/btnInvite"));
    // The tap asks the bridge for a link, and the share call follows when the queued link comes
    // back, so frames have to pass before GameShare is recorded.
    deliverNative();
    const std::vector<platform::JavaCall> link = java.calls("CreateInviteUrl");
    ASSERT_EQ(1u, link.size());
    EXPECT_EQ(std::to_string(kUserId), link[0].args[0].asString());
    EXPECT_EQ("SHARE00001", link[0].args[1].asString());
    const std::vector<platform::JavaCall> shared = java.calls("GameShare");
    ASSERT_EQ(1u, shared.size());
    EXPECT_EQ("0", shared[0].args[0].asString());
    EXPECT_EQ("fb_share", shared[0].args[2].asString());
    EXPECT_EQ("welcome into kes_trova", shared[0].args[3].asString());
    EXPECT_EQ(device()->inviteLinkFor(std::to_string(kUserId), "SHARE00001"), shared[0].args[4].asString());
    EXPECT_EQ("0", shared[0].args[8].asString());
    // The share's answer is queued in its turn; the 7 given to setShareAnswer is the result that
    // gets logged.
    deliverNative();
    EXPECT_TRUE(logs.contains("LobbyInviteActLayer::SendShareLogReq  result = [7]"));
    EXPECT_EQ(window.get(), android()->GetGameShareDeleget());
    EXPECT_EQ(nullptr, android()->GetOsDelegate());
    // The three logs awaited are one opening and two taps, so the tap without network was logged
    // too.
    EXPECT_EQ(2u, logsNamed("invite_invite", 3).size());

    // A failed link shares nothing; leaving clears the bridge's delegates.
    device()->setInviteLink("", 1);
    ASSERT_TRUE(tap(window.get(), "imgCenter/btnInvite"));
    deliverNative();
    EXPECT_EQ(1, java.count("GameShare"));
    close();
    EXPECT_EQ(nullptr, android()->GetGameShareDeleget());
}

TEST_F(LobbyInviteActTest, RowsShowTheirTaskByState)
{
    // State 1 alone does not offer "Collect": the row with 2 of 3 still says "Invite". The shown
    // progress is limited to the target, so 5 of 3 reads "3/3" and 3 of 0 reads "0/0", and text
    // that is no number counts as 0. A reward of "x#y" does not keep its row from showing.
    struct Case {
        Task task;
        const char* progress;
        const char* action;
    } cases[] = {
        {Task{1, 2, 1, "running", "1", "3", "1#500", 0}, "1/3", "Invite"},
        {Task{2, 1, 1, "ready, first", "3", "3", "1#500", 1}, "3/3", "Collect+finger"},
        {Task{3, 2, 1, "ready", "5", "3", "1#500", 1}, "3/3", "Collect"},
        {Task{4, 2, 1, "ready, short", "2", "3", "1#500", 1}, "2/3", "Invite"},
        {Task{5, 2, 1, "collected", "3", "3", "1#500", 2}, "3/3", "done"},
        {Task{6, 2, 1, "no target", "3", "0", "1#500", 0}, "0/0", "Invite"},
        {Task{7, 2, 1, "not a number", "many", "3", "x#y", 0}, "0/3", "Invite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task.title);
        // Without this the second case would be checked against the first one's task, since a
        // reopening this soon does not fetch.
        LobbyInviteActLayer::s_iGetInfoTime = 0;
        open(eng::test::invite::ActivityReply(activity({c.task})));
        ASSERT_EQ(1u, rows().size());
        LobbyInviteTaskNode* row = rows()[0];
        EXPECT_EQ(c.task.title, row->GetTitle()->getString());
        EXPECT_EQ(c.progress, row->GetProgressBar()->GetLabel()->getString());
        EXPECT_EQ(c.action, rowAction(row));
        close();
    }
    EXPECT_TRUE(logs.contains("invite task progress [many] is not a number, read as 0"));
    // Progress above the target fills the bar, no more.
    LobbyInviteActLayer::s_iGetInfoTime = 0;
    // 2147483647 is the largest int, so a percentage worked out in int as progress * 100 would
    // overflow before the division.
    open(eng::test::invite::ActivityReply(activity({Task{8, 2, 1, "over", "2147483647", "1", "1#1", 0}})));
    EXPECT_EQ(100, rows()[0]->GetProgressBar()->GetProgressValue());
}

TEST_F(LobbyInviteActTest, CollectingATaskGivesItsReward)
{
    // Type 1 pays coins, 1000000 + 25000 = 1025000, and type 2 pays into m_iVoucher, 10 + 30 = 40.
    // Type 301 changes neither but is still shown as a reward. Of the three, only the coin reward
    // carries a closed callback.
    struct Case {
        int type;
        const char* amount;
        long long coins;
        int lottery;
        bool burst;
    } cases[] = {{1, "25000", 1025000, 10, true}, {2, "30", 1000000, 40, false}, {301, "1", 1000000, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The rounds pay into the same user model, so both amounts start anew.
        user()->m_lCoins = 1000000;
        user()->m_iVoucher = 10;
        rewards.clear();
        LobbyInviteActLayer::s_iGetInfoTime = 0;
        open(eng::test::invite::ActivityReply(
            activity({Task{21, 1, 1, "ready", "3", "3", std::to_string(c.type) + "#" + c.amount, 1},
                      Task{22, 2, 1, "running", "0", "3", "1#10", 0}})));
        // The reply moves task 21 to state 2, which a row shows as done.
        backEnd.answer(82, eng::test::invite::CollectedReply(21, 2, c.type, c.amount));
        const std::size_t before = requestsOf(82);
        // A touch on the row's button, through the list as on the device.
        const eng::Rect button = eng::test::worldRect(rows()[0]->getChildByName("pBtnCollect"));
        host.tap(eng::Vec2(button.getMidX(), button.getMidY()));
        settleWeb();
        const std::vector<WebApiBackEnd::Request> sent = requestsOfType(82);
        ASSERT_EQ(before + 1, sent.size());
        ASSERT_EQ(164u, sent.back().record.size());
        // After the first 148 bytes come four 4-byte numbers, 164 bytes in all; the third is the
        // task's id.
        EXPECT_EQ(eng::test::i32(7001) + eng::test::i32(3) + eng::test::i32(21) + eng::test::i32(1),
                  sent.back().record.substr(148));
        EXPECT_EQ(c.coins, user()->m_lCoins);
        EXPECT_EQ(c.lottery, user()->m_iVoucher);
        ASSERT_EQ(1u, rewards.size());
        EXPECT_EQ(screen, rewards[0].parent);
        EXPECT_EQ(300, rewards[0].reward.zOrder);
        ASSERT_EQ(1u, rewards[0].reward.items.size());
        EXPECT_EQ(c.type, rewards[0].reward.items[0].m_iPropId);
        EXPECT_EQ(c.burst, static_cast<bool>(rewards[0].reward.closed));
        // The collected task goes last, done.
        ASSERT_EQ(2u, rows().size());
        EXPECT_EQ(22, rows()[0]->GetTask().iTaskID);
        EXPECT_EQ("done", rowAction(rows()[1]));
        close();
    }
    const std::vector<std::string> logged = logsNamed("invite_task", 3);
    // The last number of a log is the reward type; the amount travels as the log's first text,
    // checked next.
    EXPECT_EQ((std::vector<std::string>{"invite_task 31 999 1 1", "invite_task 31 999 1 2", "invite_task 31 999 1 301"}),
              logged);
    EXPECT_EQ((std::vector<std::string>{"25000", "30", "1"}), firstTextsOf("invite_task"));
}

TEST_F(LobbyInviteActTest, AShortOrNegativeRewardReplyGivesNothing)
{
    // The first reply is three 4-byte numbers, 12 bytes, and ends before the reward type; the log
    // names that length. The first two replies both carry state 2, yet no part of them may be
    // applied.
    const std::string cases[] = {
        eng::test::i32(0) + eng::test::i32(21) + eng::test::i32(2),     // no reward type
        eng::test::invite::CollectedReply(21, 2, 1, "-25000"),            // below zero
        WebApiBackEnd::ResultReply(9, "collected already"),               // refused
    };
    user()->m_lCoins = 1000000;
    open(eng::test::invite::ActivityReply(activity({Task{21, 1, 1, "ready", "3", "3", "1#500", 1}})));
    for (const std::string& reply : cases) {
        SCOPED_TRACE(reply.size());
        backEnd.answer(82, reply);
        // Sent without a tap. The task stays in state 1 after a dropped reply, so the next round
        // can ask for it again.
        window->SendCollectInviteTaskReward(21);
        settleWeb();
        EXPECT_EQ(1000000, user()->m_lCoins);
        EXPECT_TRUE(rewards.empty());
        EXPECT_EQ(1, user()->m_vcInviteTasks[0].iState);
    }
    EXPECT_TRUE(logs.contains("short reward reply [12] dropped"));
    EXPECT_TRUE(logs.contains("reward reply with an amount below zero dropped"));
}

TEST_F(LobbyInviteActTest, RefusedShortAndFailedActivityRepliesKeepTheModel)
{
    user()->m_vcInviteTasks = {};
    // Refused: the server's text.
    open(WebApiBackEnd::ResultReply(12, "no activity"));
    EXPECT_EQ("no activity Code[12]", lastToast());
    EXPECT_TRUE(rows().empty());
    close();
    // A count above the tasks present: the whole tasks only.
    LobbyInviteActLayer::s_iGetInfoTime = 0;
    Activity a = activity({Task{31, 1, 1, "whole", "0", "1", "1#1", 0}});
    // The count promises three tasks, but one is present, followed by 100 zero bytes that must not
    // turn into rows.
    a.count = 3;
    a.cutAfterTasks = true;
    std::string cut = eng::test::invite::ActivityReply(a) + std::string(100, '\0');
    open(cut);
    ASSERT_EQ(1u, rows().size());
    EXPECT_EQ(31, rows()[0]->GetTask().iTaskID);
    close();
    // A transport failure.
    LobbyInviteActLayer::s_iGetInfoTime = 0;
    backEnd.queueFailure(72);
    open("");
    EXPECT_EQ("Network error, please try again.", lastToast());
    // The failed fetch leaves the task of the previous opening in the model, and the window shows
    // it.
    ASSERT_EQ(1u, rows().size());
}

TEST_F(LobbyInviteActTest, AnActivityOverClosesTheWindow)
{
    Activity a = activity({});
    a.open = 0;
    open(eng::test::invite::ActivityReply(a));
    host.stepSeconds(0.5);
    // Asked of the lobby and not of the kept reference, which could still hold a closed window.
    EXPECT_EQ(nullptr, find<LobbyInviteActLayer>());
    EXPECT_EQ(text(591), boxText());
}

} // namespace
