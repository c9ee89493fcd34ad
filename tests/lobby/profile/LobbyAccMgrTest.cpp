#include <cstdint>
#include <string>
#include <vector>


#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "lobby/profile/LobbyAccMgr.h"
#include "lobby/profile/LobbyAccSetPwd.h"
#include "lobby/profile/LobbyBindAccount.h"
#include "lobby/profile/LobbyPersonAvatar.h"
#include "lobby/profile/LobbyPhoneLayer.h"
#include "lobby/shell/LobbyExplodeCoinLayer.h"
#include "tests/lobby/profile/AccountFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using lobbytest::BindReply;
using platform::FacebookAnswer;

class LobbyAccMgrTest : public lobbytest::AccountFixture {
protected:
    LobbyAccMgr* open()
    {
        logic()->showLobbyAccMgrLayer();
        return opened<LobbyAccMgr>();
    }
    static eng::ui::Button* button(LobbyAccMgr* window, const char* name)
    {
        return dynamic_cast<eng::ui::Button*>(window->getRootNode()->getChildByName("imgAccMgrBG")->getChildByName(name));
    }
    static std::string word(eng::ui::Button* button)
    {
        return static_cast<eng::ui::Text*>(button->getChildByName("labelWord"))->getString();
    }
    static eng::Node* rewardOf(eng::ui::Button* button) { return button->getChildByName("sprReward"); }
    static std::string rewardText(eng::ui::Button* button)
    {
        return static_cast<eng::ui::Text*>(rewardOf(button)->getChildByName("txtReward"))->getString();
    }
    // Taps "btnBindFB" and lets the stand-in's answer reach the window.
    void bindFacebook(LobbyAccMgr* window)
    {
        ASSERT_TRUE(tap(window, "imgAccMgrBG/btnBindFB"));
        deliverNative();
    }
};

TEST_F(LobbyAccMgrTest, ButtonsFollowTheFlagAndBindWordsAndThisUsersPasswordStatus)
{
    struct Case {
        const char* name;
        uint32_t flagOne;
        uint32_t bindWord;
        const char* storedKey; // set to 1 before opening
        bool pwdSet;
        bool facebookBound;
        bool phoneBound;
    };
    const std::string own = LobbyAccMgr::PwdStatusKey(lobbytest::kOwnId);
    const std::string other = LobbyAccMgr::PwdStatusKey(lobbytest::kOwnId + 1);
    const std::vector<Case> cases = {
        {"nothing yet", 0, 0, nullptr, false, false, false},
        {"password flag", 1u << 2, 0, nullptr, true, false, false},
        {"own stored status", 0, 0, own.c_str(), true, false, false},
        {"another user's status", 0, 0, other.c_str(), false, false, false},
        {"phone bound", 0, 1u << 0, nullptr, false, false, true},
        {"both bound", 0, 3u, nullptr, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Settings::getInstance()->setIntegerForKey(own, 0);
        eng::Settings::getInstance()->setIntegerForKey(other, 0);
        if (c.storedKey)
            eng::Settings::getInstance()->setIntegerForKey(c.storedKey, 1);
        user()->m_uFlagOne = c.flagOne;
        user()->m_uBindFlag = c.bindWord;
        LobbyAccMgr* window = open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(c.pwdSet, window->m_bPwdSet);
        EXPECT_EQ(c.pwdSet ? "Modify" : "Set Password", word(button(window, "btnPWDSet")));
        const struct {
            const char* name;
            bool bound;
            const char* reward;
        } binds[] = {{"btnBindFB", c.facebookBound, "+1K"}, {"btnBindPhone", c.phoneBound, "+2M"}};
        for (const auto& bind : binds) {
            SCOPED_TRACE(bind.name);
            eng::ui::Button* b = button(window, bind.name);
            EXPECT_EQ(!bind.bound, b->isTouchEnabled());
            EXPECT_EQ(bind.bound ? "Bound" : bind.name == std::string("btnBindFB") ? "Bind Facebook" : "Bind Phone",
                      word(b));
            EXPECT_EQ(bind.bound, b->getNormalFile() == LobbyAccMgr::kGreyButton);
            EXPECT_EQ(!bind.bound, rewardOf(b)->isVisible());
            if (!bind.bound) {
                EXPECT_EQ(bind.reward, rewardText(b));
            }
        }
        if (c.facebookBound) {
            EXPECT_FALSE(tap(window, "imgAccMgrBG/btnBindFB")) << "a bound button takes no tap";
            EXPECT_EQ(0, facebook().logins());
        }
        window->removeFromParent();
    }
}

TEST_F(LobbyAccMgrTest, BindingRewardsReadInWholeThousandsWithASuffix)
{
    struct Case {
        long long reward;
        const char* shown;
    };
    for (const Case& c : {Case{1500, "+1K"}, Case{999, "+999"}, Case{2000000, "+2M"}, Case{0, "+0"}}) {
        SCOPED_TRACE(c.reward);
        GameConfModel::getInstance()->m_lBindRewards[0] = c.reward;
        GameConfModel::getInstance()->m_lBindRewards[1] = c.reward;
        LobbyAccMgr* window = open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(c.shown, rewardText(button(window, "btnBindFB")));
        EXPECT_EQ(c.shown, rewardText(button(window, "btnBindPhone")));
        window->removeFromParent();
    }
}

TEST_F(LobbyAccMgrTest, ThePasswordButtonOpensTheSetPasswordWindowAndLeavesAtOnce)
{
    for (bool pwdSet : {false, true}) {
        SCOPED_TRACE(pwdSet);
        eng::Settings::getInstance()->setIntegerForKey(LobbyAccMgr::PwdStatusKey(lobbytest::kOwnId), pwdSet ? 1 : 0);
        LobbyAccMgr* window = open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(tap(window, "imgAccMgrBG/btnPWDSet"));
        EXPECT_EQ(nullptr, find<LobbyAccMgr>()) << "removed without its closing animation";
        LobbyAccSetPwd* pwd = find<LobbyAccSetPwd>();
        ASSERT_NE(pwd, nullptr);
        EXPECT_FALSE(pwd->m_bGuideMode);
        pwd->removeFromParent();
    }
    EXPECT_EQ(1u, logsNamed("password_set", 4).size());
    EXPECT_EQ(std::vector<std::string>{"password_change 7 999 0 0"}, logsNamed("password_change", 4));
}

TEST_F(LobbyAccMgrTest, ThePhoneButtonOpensTheBindingPhoneWindowOnTheLobby)
{
    LobbyAccMgr* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(tap(window, "imgAccMgrBG/btnBindPhone"));
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, find<LobbyAccMgr>());
    LobbyPhoneLayer* phone = find<LobbyPhoneLayer>();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(lobby, phone->getParent());
    EXPECT_EQ(LobbyPhoneLayer::kModeBind, phone->m_iPhoneMode);
    EXPECT_EQ(std::vector<std::string>{"account_phone 7 999 0 0"}, logsNamed("account_phone", 2));
}

TEST_F(LobbyAccMgrTest, AFacebookBindingSendsIdAndTokenCreditsTheRewardAndCloses)
{
    const std::string nick = "Fresh Name";
    const std::string head = "https://graph.example/pic/77.png";
    backEnd.answer(LobbyBindAccount::kMsg, BindReply(0, 500, &nick, &head));
    facebook().script(FacebookAnswer::Success("fb-77", "token-abc"));
    user()->m_iBingoSwitch = 0;
    LobbyAccMgr* window = open();
    ASSERT_NE(window, nullptr);
    bindFacebook(window);
    EXPECT_EQ(1, facebook().logins());
    settleWeb();

    ASSERT_NO_FATAL_FAILURE(expectFacebookBound(nick, head));
    EXPECT_EQ(1, refreshes);
    EXPECT_EQ(0, user()->m_iAvatarChanged) << "the lobby redrew the avatar";
    ASSERT_EQ(1u, rewards.size());
    EXPECT_EQ(scene(), rewards[0].parent);
    EXPECT_EQ(500, rewards[0].reward.coins);
    EXPECT_EQ(3, rewards[0].reward.option);
    EXPECT_EQ(300, rewards[0].reward.zOrder);
    EXPECT_TRUE(host.runUntil([this] { return find<LobbyAccMgr>() == nullptr; }, 60));
    EXPECT_EQ((std::vector<std::string>{"account_FB 7 999 1 0", "account_FB 7 999 1 1"}), logsNamed("account_FB", 3));

    // The pop-up's close plays the burst of the reward, long after the reply.
    host.stepSeconds(2);
    ASSERT_TRUE(rewards[0].reward.closed);
    rewards[0].reward.closed();
    host.step();
    EXPECT_NE(nullptr, find<LobbyExplodeCoinLayer>());

    // Late and repeated answers after the window left change nothing.
    ASSERT_TRUE(facebook().repeatLast());
    facebook().send(FacebookAnswer::Success("fb-other", "token-other"));
    deliverNative();
    settleWeb();
    EXPECT_EQ(1u, requestsOfType(LobbyBindAccount::kMsg).size());
    EXPECT_EQ(10500, user()->m_lCoins);
    EXPECT_EQ(1u, rewards.size());
    EXPECT_EQ(2, logs.count("no receiver"));
    EXPECT_FALSE(logs.contains("token-abc")) << "the token never reaches a log line";
}

TEST_F(LobbyAccMgrTest, ABindingRewardOnTheLargestBalanceHoldsAtTheLargestNumber)
{
    backEnd.answer(LobbyBindAccount::kMsg, BindReply(0, INT32_MAX));
    facebook().script(FacebookAnswer::Success("fb-77", "token-abc"));
    user()->m_lCoins = INT64_MAX - 5;
    LobbyAccMgr* window = open();
    ASSERT_NE(window, nullptr);
    bindFacebook(window);
    settleWeb();
    ASSERT_EQ(1u, rewards.size());
    EXPECT_EQ(INT32_MAX, rewards[0].reward.coins);
    EXPECT_EQ(INT64_MAX, user()->m_lCoins);
}

TEST_F(LobbyAccMgrTest, OnlyTheLoginThisWindowStartedCounts)
{
    backEnd.answer(LobbyBindAccount::kMsg, BindReply(0, 0));
    LobbyAccMgr* window = open();
    ASSERT_NE(window, nullptr);
    QZOsApiBase::current()->SetFaceBookDelegate(window);
    facebook().send(FacebookAnswer::Success("fb-1", "t-1")); // no login of this window
    deliverNative();
    settleWeb();
    EXPECT_TRUE(requestsOfType(LobbyBindAccount::kMsg).empty());

    facebook().script(FacebookAnswer::Success("fb-1", "t-1"));
    bindFacebook(window);
    ASSERT_TRUE(facebook().repeatLast()); // while the request is out
    deliverNative();
    settleWeb();
    EXPECT_EQ(1u, requestsOfType(LobbyBindAccount::kMsg).size());
}

TEST_F(LobbyAccMgrTest, AFailedFacebookLoginShowsTheBoxOnceAndTheWindowStays)
{
    facebook().script(FacebookAnswer::Failure());
    LobbyAccMgr* window = open();
    ASSERT_NE(window, nullptr);
    bindFacebook(window);
    ASSERT_TRUE(facebook().repeatLast());
    deliverNative();
    QZMessageBox* box = QZMessageBox::getInstance();
    EXPECT_TRUE(box->isShowing());
    EXPECT_EQ(window, box->getParent());
    EXPECT_TRUE(showsText(box, "Facebook bind failed, please try it later"));
    EXPECT_EQ(window, find<LobbyAccMgr>());
    EXPECT_TRUE(requestsOfType(LobbyBindAccount::kMsg).empty());
    EXPECT_EQ((std::vector<std::string>{"account_FB 7 999 1 0", "account_FB 7 999 1 2"}), logsNamed("account_FB", 3));
}

TEST_F(LobbyAccMgrTest, RefusedShortAndLostRepliesChangeNothingAndPartialRepliesSetOnlyWhatTheyCarry)
{
    const std::string nick = "Only Nick";
    const std::string noHttp = "";
    struct Case {
        const char* name;
        std::string reply; // empty: transport failure
        std::string toast;
        bool bound;
        const char* nickName;
        const char* headUrl;
        const char* photoUrl;
    };
    const std::vector<Case> cases = {
        {"refused", WebApiBackEnd::ResultReply(5, std::string("taken\0", 6)), "taken Code[5]", false, "Old", "http://old/h.png",
         "http://old/p.png"},
        {"short", BindReply(0, 0).substr(0, 6), "Network error, please try again.", false, "Old", "http://old/h.png",
         "http://old/p.png"},
        {"lost", "", "Network error, please try again.", false, "Old", "http://old/h.png", "http://old/p.png"},
        {"nickname only", BindReply(0, 0, &nick), "", true, "Only Nick", "http://old/h.png", "http://old/p.png"},
        {"address not http", BindReply(0, 0, &nick, &noHttp), "", true, "Only Nick", "", "http://old/p.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()->m_uBindFlag = 0;
        std::snprintf(user()->m_szNickName, sizeof user()->m_szNickName, "Old");
        std::snprintf(user()->m_szHeadUrl, sizeof user()->m_szHeadUrl, "http://old/h.png");
        std::snprintf(user()->m_szOwnPhotoUrl, sizeof user()->m_szOwnPhotoUrl, "http://old/p.png");
        LobbyToast::destroyInstance();
        if (c.reply.empty())
            backEnd.queueFailure(LobbyBindAccount::kMsg);
        else
            backEnd.queueAnswer(LobbyBindAccount::kMsg, c.reply);
        facebook().script(FacebookAnswer::Success("fb-9", "t-9"));
        LobbyAccMgr* window = open();
        ASSERT_NE(window, nullptr);
        bindFacebook(window);
        settleWeb();
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        if (!c.toast.empty()) {
            EXPECT_EQ(c.toast, lastToast());
        }
        EXPECT_EQ(c.bound ? 1 : 0, user()->GetFlagBind(1));
        EXPECT_EQ(c.nickName, std::string(user()->m_szNickName));
        EXPECT_EQ(c.headUrl, std::string(user()->m_szHeadUrl));
        EXPECT_EQ(c.photoUrl, std::string(user()->m_szOwnPhotoUrl));
        EXPECT_EQ(10000, user()->m_lCoins);
        EXPECT_TRUE(rewards.empty()) << "no reward pop-up without a reward";
        host.stepSeconds(0.5);
        EXPECT_EQ(!c.bound, find<LobbyAccMgr>() == window);
        if (find<LobbyAccMgr>())
            find<LobbyAccMgr>()->removeFromParent();
    }
}

TEST_F(LobbyAccMgrTest, TheAccountAndAvatarWindowsBindFacebookByTheSameSteps)
{
    struct Case {
        const char* name;
        bool avatar;
        const char* button;
    };
    const std::vector<Case> cases = {
        {"account window", false, "imgAccMgrBG/btnBindFB"},
        {"avatar window", true, "imgItemFixAvatar/btnAvatarFB/imgBindFB"},
    };
    const std::string nick = "Shared Steps";
    const std::string head = "https://graph.example/pic/78.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()->SetFlagBind(1, false);
        user()->m_iBingoSwitch = 1;
        UserBingoTaskInfo cell;
        cell.iTaskType = 5;
        std::snprintf(cell.szTargetCount, sizeof cell.szTargetCount, "1");
        user()->m_vcBingoGrid = {cell};
        const int loginsBefore = facebook().logins();
        const std::size_t sentBefore = requestsOfType(LobbyBindAccount::kMsg).size();
        const int droppedBefore = logs.count("no receiver");
        backEnd.answer(LobbyBindAccount::kMsg, BindReply(0, 0, &nick, &head));
        facebook().script(FacebookAnswer::Success("fb-78", "token-78"));

        eng::RefPtr<BaseView> window;
        if (c.avatar) {
            window = LobbyPersonAvatar::create();
            lobby->addChild(window.get(), 300);
            host.stepSeconds(0.3);
        } else {
            window = open();
        }
        ASSERT_TRUE(window);
        ASSERT_TRUE(tap(window.get(), c.button));
        deliverNative();
        settleWeb();
        EXPECT_EQ(loginsBefore + 1, facebook().logins());
        EXPECT_EQ(sentBefore + 1, requestsOfType(LobbyBindAccount::kMsg).size());
        EXPECT_EQ(1, user()->GetFlagBind(1));
        EXPECT_EQ(nick, std::string(user()->m_szNickName));
        EXPECT_EQ(head, std::string(user()->m_szOwnPhotoUrl));
        EXPECT_STREQ("1", user()->m_vcBingoGrid[0].szProgress) << "the bingo task of binding";

        // Gone, the window is no receiver any more: a late answer is dropped.
        window->removeFromParent();
        host.step();
        ASSERT_TRUE(facebook().repeatLast());
        deliverNative();
        settleWeb();
        EXPECT_EQ(sentBefore + 1, requestsOfType(LobbyBindAccount::kMsg).size());
        EXPECT_EQ(droppedBefore + 1, logs.count("no receiver"));
    }
}

} // namespace
