/*
 * Plays the binding of a referrer's code inside the invitation window, and the help window that
 * opens from it. The usual path is open(), bindPage(), then lookUp(), which sends 80 and brings up
 * the confirmation; confirming sends 81, and the same page button later collects the reward with
 * 82. A required Facebook or phone binding is asked for before any look-up. Each step writes to
 * the shared user model, and tests compare that model, the request bytes, the toasts and the
 * behaviour logs. Replies have to be set before the tap that sends their request.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/ui/TextBMFont.h"
#include "lobby/profile/LobbyPhoneLayer.h"
#include "lobby/shell/LobbyExplodeCoinLayer.h"
#include "lobby/social/LobbyInviteConfirmLayer.h"
#include "lobby/social/LobbyInviteHelpLayer.h"
#include "scene/GameSceneBase.h"
#include "support/ReplyBytes.h"
#include "tests/lobby/profile/AccountFixture.h"
#include "tests/lobby/social/InviteFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using eng::test::invite::Activity;
using eng::test::invite::Task;
using lobbytest::InviteFixture;

// The binding task's id, which requests 81 and 82 send back.
constexpr int kBindingTask = 90;

// The binding page of the invitation window, opened from the lobby's invite button, played
// against the loopback back end.
class LobbyReferrerBindTest : public InviteFixture {
protected:
    LobbyReferrerBindTest() { enter(); }

    // The states used here are -1 for locked, 0 for not bound yet, 1 for bound with the reward
    // waiting and 2 for collected.
    static Task bindingTask(int state) { return Task{kBindingTask, 0, 2, "bind", "0", "1", "1#3000", state}; }
    // Opens the window on an activity whose binding task is in `state`, asking for `required`.
    LobbyInviteActLayer* open(int state, int required = 0)
    {
        Activity a;
        // Starts a day (86400 seconds) before kServerStart, so the activity is already running
        // when the window opens.
        a.times[0] = kServerStart - 86400;
        a.times[1] = kEnd;
        a.times[3] = kEnd;
        a.ownCode = "OWNCODE123";
        a.tasks = {bindingTask(state), Task{11, 1, 1, "invite", "0", "1", "1#100", 0}};
        // 0 asks for nothing, 1 for a Facebook binding and 2 for a phone binding before a code may
        // be looked up.
        a.required = required;
        backEnd.answer(72, eng::test::invite::ActivityReply(a));
        EXPECT_TRUE(tapLobby("btnInvite"));
        host.stepSeconds(0.3);
        settleWeb();
        window = find<LobbyInviteActLayer>();
        return window.get();
    }
    bool bindPage()
    {
        // True says that the tab was tapped, not that the page changed: on a locked binding the
        // tap succeeds and the invite page stays.
        const bool tapped = tap(window.get(), "imgCenter/tabBind");
        host.step();
        return tapped;
    }
    bool tapBind()
    {
        // The same button looks up a code, asks for a missing binding or collects the reward,
        // depending on the task state and the user's bindings. The result tells just whether it
        // could be tapped.
        const bool tapped = tap(window.get(), "imgCenter/nodeBind/btnBind");
        settleWeb();
        host.stepSeconds(0.4); // past the button's cool-down
        return tapped;
    }
    // The message box's right button, and its close.
    void answerBox()
    {
        QZMessageBox::getInstance()->onBtnRight(nullptr);
        host.stepSeconds(0.4);
    }
    eng::ui::TextBMFont* bindLabel() const
    {
        return dynamic_cast<eng::ui::TextBMFont*>(
            eng::test::find(window->getRootNode(), "imgCenter/nodeBind/btnBind/txt"));
    }
    eng::ui::Button* bindButton() const
    {
        return dynamic_cast<eng::ui::Button*>(eng::test::find(window->getRootNode(), "imgCenter/nodeBind/btnBind"));
    }
    LobbyInviteConfirmLayer* confirmation() const
    {
        // The confirmation is a child of the invite window, not of the lobby. Null means that none
        // is running, as after a refused look-up or a cancel.
        for (eng::Node* child : window->getChildren())
            if (auto* confirm = dynamic_cast<LobbyInviteConfirmLayer*>(child))
                if (confirm->isRunning())
                    return confirm;
        return nullptr;
    }
    // Types a code and looks it up; the reply of 80 is `reply`.
    void lookUp(const std::string& code, const std::string& reply)
    {
        // Set before tapBind(), which sends 80 and settles the reply in the same call.
        backEnd.answer(80, reply);
        typeInto(window->GetCodeBox(), code);
        tapBind();
        host.stepSeconds(0.3);
    }

    // Keeps the window alive for the tests even when it has been removed from the scene.
    eng::RefPtr<LobbyInviteActLayer> window;
};

TEST_F(LobbyReferrerBindTest, TypedCodesAreCheckedBeforeTheLookUp)
{
    struct Case {
        const char* typed;
        const char* toast;       // null: looked up
        const char* sentCode;    // the code field of 80 when looked up
    } cases[] = {
        {"ABCDEFGHI", "578", nullptr},
        {"owncode123", "581", nullptr},
        {"OwnCode123", "581", nullptr},
        {"abcde12345", nullptr, "ABCDE12345"},
    };
    open(0);
    ASSERT_TRUE(bindPage());
    ASSERT_NE(nullptr, window->GetCodeBox());
    EXPECT_EQ(10, window->GetCodeBox()->getMaxLength());
    // A refusal is enough here: it lets the request be counted without opening a confirmation over
    // the page.
    backEnd.answer(80, WebApiBackEnd::ResultReply(1, "unknown"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Counted before the tap, so that a rejected code shows as no new request and an accepted
        // one as exactly one more.
        const std::size_t before = requestsOf(80);
        typeInto(window->GetCodeBox(), c.typed);
        ASSERT_TRUE(tapBind());
        if (c.toast) {
            // The toast column holds a text number written as a string, so "578" becomes
            // text(578). Nine characters give 578; the user's own code gives 581 in any mix of
            // cases.
            EXPECT_EQ(text(std::stoi(c.toast)), lastToast());
            EXPECT_EQ(before, requestsOf(80));
            continue;
        }
        const std::vector<WebApiBackEnd::Request> sent = requestsOfType(80);
        ASSERT_EQ(before + 1, sent.size());
        // 148 bytes, a 4-byte number and a 12-byte code field make 164. The ten letters go out in
        // upper case and two zero bytes fill the field.
        ASSERT_EQ(164u, sent.back().record.size());
        EXPECT_EQ(eng::test::i32(1) + std::string(c.sentCode) + std::string(2, '\0'), sent.back().record.substr(148));
    }
    // The box takes no eleventh character.
    typeInto(window->GetCodeBox(), "ABCDEFGHIJK");
    EXPECT_EQ("ABCDEFGHIJ", window->GetCodeBox()->getText());
    // The two attempts with the user's own code log 4 0, and the code that is looked up logs 0 0.
    EXPECT_EQ((std::vector<std::string>{"invite_bind 31 999 4 0", "invite_bind 31 999 4 0", "invite_bind 31 999 0 0"}),
              logsNamed("invite_bind", 3));
}

TEST_F(LobbyReferrerBindTest, ACodeIsLookedUpConfirmedBoundAndItsRewardCollected)
{
    user()->m_lCoins = 500;
    open(0);
    ASSERT_TRUE(bindPage());
    lookUp("refcode789", eng::test::invite::ReferrerReply(777001, "Referrer Name", 0, "", 1200));
    LobbyInviteConfirmLayer* confirm = confirmation();
    ASSERT_NE(nullptr, confirm);
    EXPECT_EQ("Referrer Name", textAt(confirm, "imgCenter/txtName")->getString());
    EXPECT_EQ("777001", textAt(confirm, "imgCenter/txtUID")->getString());
    // The confirmation keeps the code as typed; upper case appears in request 81 and in the stored
    // code.
    EXPECT_EQ("refcode789", confirm->m_strCode);

    // Cancel sends nothing and keeps the page.
    ASSERT_TRUE(tap(confirm, "imgCenter/btnCancel"));
    host.stepSeconds(0.4);
    EXPECT_EQ(nullptr, confirmation());
    EXPECT_EQ(0u, requestsOf(81));
    EXPECT_NE(nullptr, window->GetCodeBox());

    // Confirm binds it with 81.
    lookUp("refcode789", eng::test::invite::ReferrerReply(777001, "Referrer Name", 0, "", 1200));
    // Bound before the tap, with the binding row now in state 1 and one ordinary task beside it.
    backEnd.answer(81, eng::test::invite::BoundReply(0, {bindingTask(1), Task{11, 4, 1, "invite", "1", "1", "1#100", 1}}));
    ASSERT_TRUE(tap(confirmation(), "imgCenter/btnConfirm"));
    settleWeb();
    host.stepSeconds(0.4);
    const std::vector<WebApiBackEnd::Request> bound = requestsOfType(81);
    ASSERT_EQ(1u, bound.size());
    // 148 bytes, four 4-byte numbers and the 12-byte code field: 148 + 16 + 12 = 176.
    ASSERT_EQ(176u, bound[0].record.size());
    EXPECT_EQ(eng::test::i32(7001) + eng::test::i32(3) + eng::test::i32(kBindingTask) + eng::test::i32(2) +
                  eng::test::field("REFCODE789", 12),
              bound[0].record.substr(148));
    EXPECT_EQ(text(587), lastToast());
    EXPECT_EQ(1, user()->m_iReferrerTaskState);
    EXPECT_EQ("REFCODE789", std::string(user()->m_szInviteCode2));
    // Once bound the edit box is gone and a plain text shows the code, so GetCodeBox() must be
    // expected to return null from here on.
    EXPECT_EQ(nullptr, window->GetCodeBox());
    EXPECT_EQ("REFCODE789", textAt(window.get(), "imgCenter/nodeBind/txtCode")->getString());
    EXPECT_EQ("Collect", bindLabel()->getString());
    EXPECT_NE(nullptr, bindButton()->getChildByName("FingerAni"));
    // The rows come again with order 0: no finger on any.
    ASSERT_EQ(1u, user()->m_vcInviteTasks.size());
    EXPECT_EQ(0, user()->m_vcInviteTasks[0].iOrder);

    // "Collect" takes the binding reward with 82 of kind 2.
    backEnd.answer(82, eng::test::invite::CollectedReply(kBindingTask, 2, 1, "3000"));
    ASSERT_TRUE(tapBind());
    const std::vector<WebApiBackEnd::Request> collected = requestsOfType(82);
    ASSERT_EQ(1u, collected.size());
    // Collecting sends the same four numbers as binding, without the code.
    EXPECT_EQ(eng::test::i32(7001) + eng::test::i32(3) + eng::test::i32(kBindingTask) + eng::test::i32(2),
              collected[0].record.substr(148));
    EXPECT_EQ(2, user()->m_iReferrerTaskState);
    // 500 coins at the start plus the collected 3000.
    EXPECT_EQ(3500, user()->m_lCoins);
    EXPECT_EQ("Collected", bindLabel()->getString());
    EXPECT_FALSE(bindButton()->isEnabled());
    EXPECT_TRUE(eng::test::find(window->getRootNode(), "imgCenter/nodeBind/sprCollected")->isVisible());
    ASSERT_EQ(1u, rewards.size());
    EXPECT_TRUE(static_cast<bool>(rewards[0].reward.closed));
    // The cancelled and the confirmed look-up each log 0 0. Everything after them adds one entry,
    // 5 1, and the cancel itself adds none.
    EXPECT_EQ((std::vector<std::string>{"invite_bind 31 999 0 0", "invite_bind 31 999 0 0", "invite_bind 31 999 5 1"}),
              logsNamed("invite_bind", 3));
}

TEST_F(LobbyReferrerBindTest, RefusedAndShortRepliesChangeNothing)
{
    open(0);
    ASSERT_TRUE(bindPage());
    lookUp("REFCODE305", WebApiBackEnd::ResultReply(305, "no such code"));
    EXPECT_EQ("no such code Code[305]", lastToast());
    EXPECT_EQ(nullptr, confirmation());
    // A look-up reply without the referrer's id opens nothing.
    lookUp("REFCODE305", eng::test::i32(0) + "\x01\x02");
    EXPECT_EQ(nullptr, confirmation());

    // 337 on the binding; then a binding reply too short for its count.
    for (const std::string& reply : {WebApiBackEnd::ResultReply(337, "bound already"), eng::test::i32(0) + "\x01"}) {
        backEnd.answer(81, reply);
        // Sends 81 directly, without typing or confirming, because just the handling of the reply
        // matters here.
        window->SendBindAccount("REFCODE337");
        settleWeb();
    }
    EXPECT_EQ(0, user()->m_iReferrerTaskState);
    EXPECT_NE(nullptr, window->GetCodeBox());
    // Each look-up logs 0 when it is sent; the refusal 305 adds a 3 and the refusal 337 adds a 2.
    // The two short replies add no entry.
    EXPECT_EQ((std::vector<std::string>{"invite_bind 31 999 0 0", "invite_bind 31 999 3 0", "invite_bind 31 999 0 0",
                                        "invite_bind 31 999 2 0"}),
              logsNamed("invite_bind", 4));
    // A binding reply whose count exceeds its records: the whole records only.
    backEnd.answer(81, eng::test::invite::BoundReply(0, {bindingTask(1)}, 4) + std::string(50, '\0'));
    window->SendBindAccount("REFCODE337");
    settleWeb();
    // The one whole row is the binding task, so it still takes effect although the count says 4,
    // and the task list stays empty.
    EXPECT_EQ(1, user()->m_iReferrerTaskState);
    EXPECT_TRUE(user()->m_vcInviteTasks.empty());
}

TEST_F(LobbyReferrerBindTest, ARequiredFacebookBindingComesFirst)
{
    user()->m_lCoins = 9000;
    // Flag 1 is the Facebook binding and flag 0, used in the phone test, is the phone binding.
    user()->SetFlagBind(1, false);
    open(0, 1);
    ASSERT_TRUE(bindPage());
    typeInto(window->GetCodeBox(), "REFCODE001");
    ASSERT_TRUE(tapBind());
    EXPECT_EQ(text(590), boxText());
    // The binding is asked for first, so no look-up may go out although a full code is in the box.
    EXPECT_EQ(0u, requestsOf(80));

    // Refused login: the box of 589.
    facebook().script(platform::FacebookAnswer::Failure());
    answerBox();
    // The scripted login answer takes effect when it is delivered here, so the checks on the login
    // have to follow this call.
    deliverNative();
    EXPECT_EQ(1, facebook().logins());
    EXPECT_EQ(text(589), boxText());
    answerBox();

    // Accepted login: 36 with the id and the token cut to their fields, then its reward.
    const std::string longId(80, 'i');
    const std::string longToken(1100, 't');
    facebook().script(platform::FacebookAnswer::Success(longId, longToken));
    backEnd.answer(36, lobbytest::BindReply(0, 1500));
    ASSERT_TRUE(tapBind());
    answerBox();
    deliverNative();
    settleWeb();
    const std::vector<WebApiBackEnd::Request> sent = requestsOfType(36);
    ASSERT_EQ(1u, sent.size());
    // The body is a 4-byte number, a 64-byte id and a 1024-byte token: 148 + 4 + 64 + 1024 = 1240.
    // Each text field keeps its last byte for the zero, so 80 characters are cut to 63 and 1100 to
    // 1023.
    ASSERT_EQ(1240u, sent[0].record.size());
    EXPECT_EQ(0, WebApiBackEnd::I32At(sent[0].record, 148));
    EXPECT_EQ(std::string(63, 'i') + '\0', sent[0].record.substr(152, 64));
    EXPECT_EQ(std::string(1023, 't') + '\0', sent[0].record.substr(216, 1024));
    EXPECT_EQ(1, user()->GetFlagBind(1));
    // 9000 coins plus the 1500 of the reply.
    EXPECT_EQ(10500, user()->m_lCoins);
    ASSERT_EQ(1u, rewards.size());
    EXPECT_EQ(1500, rewards[0].reward.coins);
    EXPECT_EQ(screen, rewards[0].parent);
    // Its close plays the coin burst of kind 1 (the coin panel on a dark splash).
    ASSERT_TRUE(rewards[0].reward.closed);
    // The test calls the close callback itself, standing in for the player closing the reward
    // window.
    rewards[0].reward.closed();
    host.step();
    LobbyExplodeCoinLayer* burst = nullptr;
    // The burst is looked for on the game scene, not under the lobby screen or the invite window.
    for (eng::Node* child : GameSceneBase::m_pGameScene->getChildren())
        if (!burst)
            burst = dynamic_cast<LobbyExplodeCoinLayer*>(child);
    ASSERT_NE(nullptr, burst);
    EXPECT_EQ(1500, burst->m_lAmount);
    EXPECT_EQ(1, burst->m_iKind);
    EXPECT_FALSE(burst->m_bContinueChain);
    host.stepSeconds(5); // the burst ends and lets the screen go
    // Looks for the first 40 characters, so a shortened token in the logs would be found as well.
    EXPECT_FALSE(logs.contains(longToken.substr(0, 40)));
    EXPECT_EQ((std::vector<std::string>{"account_FB 7 999 2 2", "account_FB 7 999 2 1"}), logsNamed("account_FB", 2));
    EXPECT_EQ(2u, logsNamed("invite_fb", 2).size());

    // Bound now: the code is looked up.
    backEnd.answer(80, WebApiBackEnd::ResultReply(1, "x"));
    ASSERT_TRUE(tapBind());
    EXPECT_EQ(1u, requestsOf(80));
}

TEST_F(LobbyReferrerBindTest, ARequiredPhoneBindingOpensThePhoneWindow)
{
    user()->SetFlagBind(0, false);
    open(0, 2);
    ASSERT_TRUE(bindPage());
    ASSERT_TRUE(tapBind());
    // The missing binding is reported although the test has typed no code, so this check comes
    // before the one on the code.
    EXPECT_EQ(text(594), boxText());
    answerBox();
    host.step();
    auto* phone = find<LobbyPhoneLayer>();
    ASSERT_NE(nullptr, phone);
    EXPECT_EQ(LobbyPhoneLayer::kModeBind, phone->m_iPhoneMode);
    EXPECT_EQ(300, phone->getLocalZOrder());
    // Removed so that the later search for a phone window cannot find this one.
    phone->removeFromParent();

    // Without a phone window nothing opens.
    LobbyServices::Get().createLobbyPhoneLayer = nullptr;
    ASSERT_TRUE(tapBind());
    answerBox();
    host.step();
    EXPECT_EQ(nullptr, find<LobbyPhoneLayer>());
    EXPECT_TRUE(logs.contains("no phone window to bind with"));

    // With the phone bound the code is looked up directly.
    user()->SetFlagBind(0, true);
    backEnd.answer(80, WebApiBackEnd::ResultReply(1, "x"));
    typeInto(window->GetCodeBox(), "REFCODE002");
    ASSERT_TRUE(tapBind());
    EXPECT_EQ(1u, requestsOf(80));
    // Only the look-up logs: the phone's box has no log of its own.
    EXPECT_EQ((std::vector<std::string>{"invite_bind 31 999 0 0"}), logsNamed("invite_bind", 2));
}

TEST_F(LobbyReferrerBindTest, ALockedBindingKeepsTheInvitePage)
{
    open(-1);
    // The tap itself succeeds; the lock shows in the toast and in the page that stays visible.
    ASSERT_TRUE(bindPage());
    EXPECT_EQ(text(588), lastToast());
    EXPECT_TRUE(eng::test::find(window->getRootNode(), "imgCenter/nodeTask")->isVisible());
    EXPECT_FALSE(eng::test::find(window->getRootNode(), "imgCenter/nodeBind")->isVisible());
    EXPECT_TRUE(eng::test::find(window->getRootNode(), "imgCenter/sprLock")->isVisible());
    EXPECT_EQ((std::vector<std::string>{"invite_bind_page 31 999 1 0"}), logsNamed("invite_bind_page", 2));
}

TEST_F(LobbyReferrerBindTest, TheInstallInviteCodeFillsTheBoxCutToTen)
{
    const struct {
        const char* installed;
        const char* shown;
    } cases[] = {{"", ""}, {"ABC123", "ABC123"}, {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed);
        device()->setFact("GetInstallInviteCode", c.installed);
        // A recent time in this static would let the window open without fetching, as the help
        // test uses it, so it is cleared before each round.
        LobbyInviteActLayer::s_iGetInfoTime = 0;
        ASSERT_NE(nullptr, open(0));
        ASSERT_NE(nullptr, window->GetCodeBox());
        EXPECT_EQ(c.shown, window->GetCodeBox()->getText());
        // Takes the window away so that the next round's search finds the newly opened one, filled
        // from the new install code.
        window->removeFromParent();
        host.step();
    }
    // A pasted code loses its line breaks.
    ASSERT_NE(nullptr, open(0));
    window->GetCodeBox()->setText("AB\nCD\r\nEF");
    window->editBoxTextChanged(window->GetCodeBox(), window->GetCodeBox()->getText());
    EXPECT_EQ("ABCDEF", window->GetCodeBox()->getText());
}

// ---- help ----

class LobbyInviteHelpTest : public InviteFixture {};

TEST_F(LobbyInviteHelpTest, TheDateReplacesEveryMarkAndWestZonesReadPlusMinus)
{
    EXPECT_EQ("from D to D", LobbyInviteHelpLayer::WithDate("from xxxxx to xxxxx", "D"));
    EXPECT_EQ("no mark", LobbyInviteHelpLayer::WithDate("no mark", "D"));
    // 2027-01-15 10:30 UTC.
    const int start = 1800000000 - (1800000000 % 86400) + 10 * 3600 + 1800;
    // The sign after UTC is a fixed plus, followed by the offset in hours. At -5 hours 10:30
    // becomes 05:30 and the zone reads +-5; the hour is padded to two digits and the month is not.
    const struct {
        int zone;
        const char* date;
    } cases[] = {{0, "1/15/2027 10:30(UTC+0)"}, {-5 * 3600, "1/15/2027 05:30(UTC+-5)"}, {8 * 3600, "1/15/2027 18:30(UTC+8)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        host.setTimeZoneOffset(c.zone);
        EXPECT_EQ(c.date, LobbyInviteHelpLayer::DateText(start));
    }
    // The offset belongs to the shared host, so it goes back to 0 once the cases are done.
    host.setTimeZoneOffset(0);
}

TEST_F(LobbyInviteHelpTest, TheHelpButtonShowsTheFiveParagraphs)
{
    enter();
    // The start time that the fourth paragraph has to show as a date.
    user()->m_iInviteValues[0] = 1800000000;
    LobbyInviteActLayer::s_iGetInfoTime = kServerStart; // no fetch
    ASSERT_TRUE(tapLobby("btnInvite"));
    host.stepSeconds(0.3);
    auto* window = find<LobbyInviteActLayer>();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(tap(window, "imgCenter/btnHelp"));
    host.stepSeconds(0.3);
    // Holds the help window past its closing, so that its parent can still be read at the end.
    eng::RefPtr<LobbyInviteHelpLayer> help;
    for (eng::Node* child : window->getChildren())
        if (auto* found = dynamic_cast<LobbyInviteHelpLayer*>(child))
            help = found;
    ASSERT_NE(nullptr, help.get());
    EXPECT_EQ(nullptr, eng::test::find(help->getRootNode(), "imgCenter/Text_1"));
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        auto* paragraph = dynamic_cast<eng::Label*>(eng::test::findOne(help.get(), "txtParagraph" + std::to_string(n)));
        ASSERT_NE(nullptr, paragraph);
        // Paragraph n uses text 581 + n, so 1 to 5 give 582 to 586. The fourth, text 585, is the
        // one whose mark is replaced by the date.
        const std::string expected = n == 4 ? LobbyInviteHelpLayer::WithDate(text(585), LobbyInviteHelpLayer::DateText(1800000000))
                                            : text(581 + n);
        EXPECT_EQ(expected, paragraph->getString());
    }
    // Proves that text 585 does hold the mark; without it the comparison of the fourth paragraph
    // would pass with nothing replaced.
    EXPECT_NE(std::string::npos, text(585).find("xxxxx"));
    ASSERT_TRUE(tap(help.get(), "imgCenter/Button_1"));
    host.stepSeconds(0.4);
    // Closing the help takes away just the help; the invite window under it stays.
    EXPECT_EQ(nullptr, help->getParent());
    EXPECT_NE(nullptr, window->getParent());
}

} // namespace
