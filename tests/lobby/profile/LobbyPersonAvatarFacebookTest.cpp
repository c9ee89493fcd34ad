/*
 * Exercises the Facebook badge of the avatar window, which binds an unbound account and fetches
 * the picture again for a bound one. A tap starts a login on the native side, its answer triggers
 * a web request, and the web reply updates the user model and redraws the window. An answer counts
 * only while the open window waits for a login of its own; repeated and late ones are dropped. The
 * tests script the login and the web reply before tapping, then check the model, the toasts, the
 * rewards and the log lines.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "lobby/profile/LobbyBindAccount.h"
#include "lobby/profile/LobbyPersonAvatar.h"
#include "lobby/shell/LobbyExplodeCoinLayer.h"
#include "net/VexaGameImgDownLoadLogic.h"
#include "scene/VexaUserIcon.h"
#include "tests/lobby/profile/AccountFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using lobbytest::BindReply;
using platform::FacebookAnswer;

constexpr const char* kOldPicture = "https://pictures.example/old.jpg";
constexpr const char* kNewPicture = "https://graph.example/pic/77.png";
constexpr const char* kBadge = "imgItemFixAvatar/btnAvatarFB/imgBindFB";

// The reply of web message 56: the result, then the picture address at offset 72.
std::string PictureReply(int32_t code, const std::string& address)
{
    // The result part is brought to exactly 72 bytes so that the address starts at its fixed
    // offset. The trailing zeros end the address, and with an empty one they are all that follows.
    std::string reply = WebApiBackEnd::ResultReply(code, "");
    reply.resize(72, '\0');
    return reply + address + std::string(128, '\0');
}

// The avatar window on the lobby view with the Android bridge and the stand-in's Facebook login.
class LobbyPersonAvatarFacebookTest : public lobbytest::AccountFixture {
protected:
    // Puts the account into the wanted state before creating the window, so that it opens with
    // this state. Flag 1 is the Facebook binding, 102 a built-in avatar and -1 the player's own
    // picture.
    LobbyPersonAvatar* open(bool bound, const char* head = "fb_null", const char* picture = "", int index = 102)
    {
        user()->m_iHeadIndex = index;
        std::snprintf(user()->m_szHeadUrl, sizeof user()->m_szHeadUrl, "%s", head);
        std::snprintf(user()->m_szOwnPhotoUrl, sizeof user()->m_szOwnPhotoUrl, "%s", picture);
        user()->SetFlagBind(1, bound);
        window = LobbyPersonAvatar::create();
        lobby->addChild(window.get(), 300);
        host.stepSeconds(0.3);
        return window.get();
    }
    eng::Node* node(const std::string& path) const { return eng::test::find(window->getRootNode(), path); }
    bool marked(const std::string& button) const
    {
        return node("imgItemFixAvatar/" + button + "/imgAvatarSelect")->isVisible();
    }
    // Taps the bind badge and lets the stand-in's answer and the web reply reach the window.
    void tapBadge()
    {
        // The order matters: the login answer has to be delivered first, because it is what sends
        // the web request that settleWeb() then waits for.
        ASSERT_TRUE(tap(window.get(), kBadge));
        deliverNative();
        settleWeb();
    }
    // Times a behaviour log line arrived, waiting for up to `atLeast` of them.
    int logCount(const std::string& line, int atLeast)
    {
        while (true) {
            const std::vector<std::string> lines = trackedLogs(false);
            const auto count = static_cast<int>(std::count(lines.begin(), lines.end(), line));
            if (count >= atLeast || !backEnd.waitForTrackingRequests(backEnd.trackingRequests().size() + 1))
                return count;
        }
    }
    std::vector<std::string> facebookLogs(std::size_t atLeast)
    {
        std::vector<std::string> lines;
        // The minimum applies to all behaviour lines before the filter, so fewer lines than asked
        // for may come back.
        for (const std::string& line : behaviourLogs(atLeast))
            if (line.rfind("account_FB ", 0) == 0 || line.rfind("add_avatar ", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    eng::RefPtr<LobbyPersonAvatar> window;
};

TEST_F(LobbyPersonAvatarFacebookTest, TheBadgeBindsFacebookWithARewardAndOffersThePicture)
{
    const std::string nick = "Fresh Name";
    const std::string head = kNewPicture;
    // A successful bind with 500 coins, a new name and a picture address; each of the three must
    // show up in the checks that follow.
    backEnd.answer(LobbyBindAccount::kMsg, BindReply(0, 500, &nick, &head));
    facebook().script(FacebookAnswer::Success("fb-77", "token-abc"));
    ASSERT_NE(nullptr, open(false));
    // An unbound account has the badge on the Facebook button itself, with the built-in avatars
    // starting in the second cell at x 271.
    EXPECT_EQ(eng::Vec2(45, 45), node(kBadge)->getPosition());
    EXPECT_EQ(eng::Vec2(271, 189), node("imgItemFixAvatar/btnAvatar100")->getPosition());
    EXPECT_TRUE(marked("btnAvatar102"));
    tapBadge();
    EXPECT_EQ(1, facebook().logins());
    EXPECT_EQ(LobbyPersonAvatar::kFBActionBind, window->GetFBAction());

    // The helper's fatal failures would otherwise end only the helper, and the rest of the test
    // would run on a wrong state.
    ASSERT_NO_FATAL_FAILURE(expectFacebookBound(nick, head));
    EXPECT_EQ(1, refreshes);
    ASSERT_EQ(1u, rewards.size());
    // The reward is shown over the lobby, not over the avatar window, which can be closed before
    // it.
    EXPECT_EQ(lobby, rewards[0].parent);
    EXPECT_EQ(500, rewards[0].reward.coins);
    EXPECT_EQ(3, rewards[0].reward.option);
    EXPECT_EQ(300, rewards[0].reward.zOrder);
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());

    // Still open, redrawn: the picture marked as the avatar, the built-in ones a cell on.
    EXPECT_TRUE(window->isRunning());
    EXPECT_EQ(-1, window->GetSelectIcon());
    EXPECT_TRUE(marked("btnAvatarFB"));
    EXPECT_FALSE(marked("btnAvatar102"));
    EXPECT_EQ(eng::Vec2(537, -64), node(kBadge)->getPosition());
    EXPECT_EQ(eng::Vec2(271, 189), node("imgItemFixAvatar/btnAvatar100")->getPosition());
    ASSERT_NE(nullptr, window->GetFBIcon());
    EXPECT_EQ(node("imgItemFixAvatar/btnAvatarFB"), window->GetFBIcon()->getParent());
    // The Facebook picture can be chosen again after another choice.
    ASSERT_TRUE(tap(window.get(), "imgItemFixAvatar/btnAvatar201"));
    EXPECT_EQ(201, window->GetSelectIcon());
    ASSERT_TRUE(tap(window.get(), "imgItemFixAvatar/btnAvatarFB"));
    EXPECT_EQ(-1, window->GetSelectIcon());
    EXPECT_TRUE(marked("btnAvatarFB"));
    EXPECT_EQ((std::vector<std::string>{"account_FB 7 999 2 0", "add_avatar 10 999 0 0", "account_FB 7 999 2 1"}),
              facebookLogs(3));

    // Calling an empty function object would throw, so its presence is asserted first. Closing the
    // reward is what starts the coin animation.
    ASSERT_TRUE(rewards[0].reward.closed);
    rewards[0].reward.closed();
    host.step();
    EXPECT_NE(nullptr, find<LobbyExplodeCoinLayer>());

    // Repeated while open, then late after the window left: nothing more.
    ASSERT_TRUE(facebook().repeatLast());
    deliverNative();
    window->removeFromParent();
    // The window has to give up its place as receiver when it leaves, or a late answer would be
    // delivered to it.
    EXPECT_NE(window.get(), static_cast<void*>(QZOsApiBase::current()->GetFaceBookDelegate()));
    facebook().send(FacebookAnswer::Success("fb-other", "token-other"));
    deliverNative();
    settleWeb();
    EXPECT_EQ(1u, requestsOfType(LobbyBindAccount::kMsg).size());
    EXPECT_TRUE(requestsOfType(LobbyPersonAvatar::kPictureMsg).empty());
    // The starting 10000 plus a single reward of 500.
    EXPECT_EQ(10500, user()->m_lCoins);
    EXPECT_EQ(1u, rewards.size());
    // One line belongs to the repeated answer while the window was open, the other to the answer
    // sent after it left.
    EXPECT_EQ(1, logs.count("without a login of this window"));
    EXPECT_EQ(1, logs.count("no receiver"));
    EXPECT_FALSE(logs.contains("token-abc")) << "the token never reaches a log line";
}

// The bind succeeds with no coins, name or address, so the account is bound while the coins and
// the chosen avatar stay as they were.
TEST_F(LobbyPersonAvatarFacebookTest, ABindingWithoutRewardOrPictureKeepsTheBuiltInChoice)
{
    backEnd.answer(LobbyBindAccount::kMsg, BindReply(0, 0));
    facebook().script(FacebookAnswer::Success("fb-1", "t-1"));
    ASSERT_NE(nullptr, open(false));
    tapBadge();
    EXPECT_EQ(1, user()->GetFlagBind(1));
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(10000, user()->m_lCoins);
    EXPECT_TRUE(window->isRunning());
    EXPECT_EQ(102, window->GetSelectIcon());
    EXPECT_TRUE(marked("btnAvatar102"));
    // With no picture to show, badge and avatars sit one cell further left than in the test with a
    // picture: 414 against 537 and 148 against 271, both 123 less.
    EXPECT_EQ(eng::Vec2(414, -64), node(kBadge)->getPosition());
    // Without a picture the built-in avatars take the first cell, over the Facebook button.
    EXPECT_EQ(eng::Vec2(148, 189), node("imgItemFixAvatar/btnAvatar100")->getPosition());
    ASSERT_TRUE(tap(window.get(), "imgItemFixAvatar/btnAvatar100"));
    EXPECT_EQ(100, window->GetSelectIcon());
}

TEST_F(LobbyPersonAvatarFacebookTest, TheBadgeOfABoundAccountFetchesThePictureAgain)
{
    const int id = lobbytest::kOwnId;
    const std::string cached =
        VexaGameImgDownLoadLogic::PicturePath(VexaUserIcon::HeadDir(), VexaUserIcon::CacheKey(id));
    // A file is placed where the cached head belongs, so that its removal can be observed; a stale
    // file could otherwise hide the new picture.
    eng::Files::getInstance()->writeStringToFile("old picture", cached);
    backEnd.answer(LobbyPersonAvatar::kPictureMsg, PictureReply(0, kNewPicture));
    facebook().script(FacebookAnswer::Success("fb-5", "tok-5"));
    ASSERT_NE(nullptr, open(true, "fb_null", kOldPicture));
    EXPECT_EQ(eng::Vec2(537, -64), node(kBadge)->getPosition());
    tapBadge();
    EXPECT_EQ(LobbyPersonAvatar::kFBActionPicture, window->GetFBAction());
    EXPECT_FALSE(eng::Files::getInstance()->isFileExist(cached)) << "the cached head is dropped";

    const std::vector<WebApiBackEnd::Request> sent = requestsOfType(LobbyPersonAvatar::kPictureMsg);
    ASSERT_EQ(1u, sent.size());
    ASSERT_EQ(static_cast<std::size_t>(LobbyPersonAvatar::kPictureSize), sent[0].record.size());
    // The id takes 64 bytes from offset 148 and the token 1024 from offset 212, both filled up
    // with zeros: 4 + 60 and 5 + 1019.
    EXPECT_EQ(std::string("fb-5") + std::string(60, '\0'), sent[0].record.substr(148, 64));
    EXPECT_EQ(std::string("tok-5") + std::string(1019, '\0'), sent[0].record.substr(212, 1024));
    // A bound account must not be bound again; the same badge sends the picture message instead.
    EXPECT_TRUE(requestsOfType(LobbyBindAccount::kMsg).empty());

    EXPECT_EQ("Profile photo updated.", lastToast());
    EXPECT_STREQ(kNewPicture, user()->m_szHeadUrl);
    EXPECT_STREQ(kNewPicture, user()->m_szOwnPhotoUrl);
    EXPECT_EQ(1, refreshes);
    EXPECT_TRUE(window->isRunning());
    EXPECT_TRUE(marked("btnAvatarFB"));
    EXPECT_FALSE(marked("btnAvatar102"));
    EXPECT_EQ((std::vector<std::string>{"add_avatar 10 999 0 0", "add_avatar 10 999 0 0", "add_avatar 10 999 1 0"}),
              facebookLogs(3));
}

// The server accepts but sends no address. Storing the empty text would wipe the current picture,
// so the reply is logged and changes neither the model nor the selection.
TEST_F(LobbyPersonAvatarFacebookTest, AnAcceptedPictureReplyWithoutAnAddressKeepsThePicture)
{
    backEnd.answer(LobbyPersonAvatar::kPictureMsg, PictureReply(0, ""));
    facebook().script(FacebookAnswer::Success("fb-5", "tok-5"));
    ASSERT_NE(nullptr, open(true, kOldPicture, kOldPicture, -1));
    tapBadge();
    ASSERT_EQ(1u, requestsOfType(LobbyPersonAvatar::kPictureMsg).size());

    EXPECT_STREQ(kOldPicture, user()->m_szHeadUrl);
    EXPECT_STREQ(kOldPicture, user()->m_szOwnPhotoUrl);
    EXPECT_EQ(-1, user()->m_iHeadIndex);
    EXPECT_EQ(0, user()->m_iAvatarChanged);
    EXPECT_EQ(0, refreshes);
    EXPECT_NE("Profile photo updated.", lastToast());
    EXPECT_EQ(1, logs.count("picture reply without an address"));
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_TRUE(window->isRunning());
    EXPECT_TRUE(marked("btnAvatarFB"));
}

// Covers the three ways a reply can go wrong, for the bind and for the picture message alike, and
// checks that the account is left exactly as it was.
TEST_F(LobbyPersonAvatarFacebookTest, RefusedShortAndLostRepliesChangeNothing)
{
    const std::string nick = "Fresh Name";
    const std::string head = kNewPicture;
    struct Case {
        const char* name;
        bool bound;
        int msgType;
        std::string reply; // empty: transport failure
        std::string toast;
        const char* log;
    };
    const std::vector<Case> cases = {
        {"bind refused", false, LobbyBindAccount::kMsg, WebApiBackEnd::ResultReply(5, std::string("taken\0", 6)),
         "taken Code[5]", "account_FB 7 999 2 2"},
        {"bind short", false, LobbyBindAccount::kMsg, BindReply(0, 500, &nick, &head).substr(0, 6),
         "Network error, please try again.", nullptr},
        {"bind lost", false, LobbyBindAccount::kMsg, "", "Network error, please try again.", nullptr},
        {"picture refused", true, LobbyPersonAvatar::kPictureMsg,
         WebApiBackEnd::ResultReply(4, std::string("later\0", 6)), "later Code[4]", "add_avatar 10 999 2 0"},
        {"picture short", true, LobbyPersonAvatar::kPictureMsg, PictureReply(0, kNewPicture).substr(0, 72),
         "Network error, please try again.", nullptr},
        {"picture lost", true, LobbyPersonAvatar::kPictureMsg, "", "Network error, please try again.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the toast of the previous case, since several cases expect the same text and an
        // old one would pass the check.
        LobbyToast::destroyInstance();
        if (c.reply.empty())
            backEnd.queueFailure(c.msgType);
        else
            backEnd.queueAnswer(c.msgType, c.reply);
        facebook().script(FacebookAnswer::Success("fb-9", "t-9"));
        const std::size_t sentBefore = requestsOfType(c.msgType).size();
        // Tracked lines add up over the cases, so the check below compares with the count taken
        // before the tap.
        const int logsBefore = c.log ? logCount(c.log, 0) : 0;
        const std::string nickBefore = user()->m_szNickName;
        ASSERT_NE(nullptr, open(c.bound, "fb_null", c.bound ? kOldPicture : ""));
        tapBadge();
        EXPECT_EQ(sentBefore + 1, requestsOfType(c.msgType).size());
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        EXPECT_EQ(c.toast, lastToast());
        EXPECT_EQ(c.bound ? 1 : 0, user()->GetFlagBind(1));
        EXPECT_STREQ("fb_null", user()->m_szHeadUrl);
        EXPECT_STREQ(c.bound ? kOldPicture : "", user()->m_szOwnPhotoUrl);
        EXPECT_EQ(nickBefore, user()->m_szNickName);
        EXPECT_EQ(10000, user()->m_lCoins);
        EXPECT_TRUE(rewards.empty());
        EXPECT_EQ(0, refreshes);
        EXPECT_TRUE(window->isRunning());
        if (c.log) {
            EXPECT_EQ(logsBefore + 1, logCount(c.log, logsBefore + 1));
        }
        window->removeFromParent();
    }
}

// A failed login ends on the client: a message box appears on the window, the failure is logged
// and neither web message is sent.
TEST_F(LobbyPersonAvatarFacebookTest, AFailedLoginShowsTheBoxOnTheWindowAndSendsNothing)
{
    struct Case {
        bool bound;
        const char* log;
    };
    for (const Case& c : {Case{false, "account_FB 7 999 2 2"}, Case{true, "add_avatar 10 999 2 0"}}) {
        SCOPED_TRACE(c.log);
        // The box is a single shared instance, so the one shown by the previous case has to go
        // first.
        QZMessageBox::destroyInstance();
        facebook().script(FacebookAnswer::Failure());
        ASSERT_NE(nullptr, open(c.bound, "fb_null", c.bound ? kOldPicture : ""));
        tapBadge();
        // The failure has used up the pending login, so repeating it must not log or show anything
        // a second time.
        ASSERT_TRUE(facebook().repeatLast());
        deliverNative();
        QZMessageBox* box = QZMessageBox::getInstance();
        EXPECT_TRUE(box->isShowing());
        EXPECT_EQ(window.get(), box->getParent());
        EXPECT_EQ(10086, box->getLocalZOrder());
        EXPECT_TRUE(showsText(box, "Facebook bind failed, please try it later"));
        EXPECT_TRUE(requestsOfType(LobbyBindAccount::kMsg).empty());
        EXPECT_TRUE(requestsOfType(LobbyPersonAvatar::kPictureMsg).empty());
        EXPECT_TRUE(window->isRunning());
        EXPECT_EQ(1, logCount(c.log, 1));
        EXPECT_EQ(1, logs.count("without a login of this window")) << "the repeat is dropped";
        // Cleared so that the next case again finds exactly one dropped repeat.
        logs.clear();
        window->removeFromParent();
    }
}

TEST_F(LobbyPersonAvatarFacebookTest, OnlyALoginOfTheOpenWindowCounts)
{
    ASSERT_NE(nullptr, open(false));
    // Registering the window by hand lets the answer reach it. It must still be ignored, because
    // no tap has started a login.
    QZOsApiBase::current()->SetFaceBookDelegate(window.get());
    facebook().send(FacebookAnswer::Success("fb-1", "t-1")); // no login of this window
    deliverNative();
    settleWeb();
    EXPECT_TRUE(requestsOfType(LobbyBindAccount::kMsg).empty());

    // A login that has not answered when the window closes: its answer finds no receiver.
    ASSERT_TRUE(tap(window.get(), kBadge));
    // The login is started but deliberately left unanswered, so the window closes while it still
    // waits.
    EXPECT_TRUE(window->IsFBLoginPending());
    ASSERT_TRUE(tap(window.get(), "btnClose"));
    host.stepSeconds(0.5);
    // The fixture's reference keeps the window object alive after closing, which is why its parent
    // can still be asked for.
    EXPECT_FALSE(window->getParent());
    EXPECT_EQ(nullptr, QZOsApiBase::current()->GetFaceBookDelegate());
    facebook().send(FacebookAnswer::Success("fb-1", "t-1"));
    deliverNative();
    settleWeb();
    EXPECT_TRUE(requestsOfType(LobbyBindAccount::kMsg).empty());
    EXPECT_EQ(0, user()->GetFlagBind(1));
    EXPECT_EQ(1, logs.count("no receiver"));
}

} // namespace
