/*
 * Checks how the lobby logic opens its windows, pays out relief money and stores per-user values.
 * Windows are replaced by placeholders that record kind, argument and parent, so a test calls an
 * opener, fetches the result with only() and removes it before the next call. Relief tests prepare
 * a server answer first, trigger the request, wait for the reward to be asked for, then run its
 * closed callback by hand to see whether a coin burst follows. User data, settings and the screen
 * orientation are shared singletons or statics, so tests set the values they depend on.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/GLView.h"
#include "scene/BasePT.h"
#include "lobby/shell/LobbyDelAccConfirm.h"
#include "lobby/shell/LobbyExplodeCoinLayer.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using lobbytest::LobbyWindowFixture;
using lobbytest::WindowPlaceholder;

class LobbyOpenersTest : public LobbyWindowFixture {
protected:
    // Seven sign-in rewards are put in place because showSignLayer opens nothing when the list is
    // empty, which would fail the sign-in rows below.
    LobbyOpenersTest() { UserInfoModel::getInstance()->m_vcSignInReward.resize(7); }

    // The one placeholder built by an opener.
    WindowPlaceholder* only()
    {
        // Null stands for no window as well as for several, so a non-null result also proves that
        // nothing else was left open.
        const std::vector<WindowPlaceholder*> open = openWindows();
        return open.size() == 1 ? open.front() : nullptr;
    }
    // Looks at the scene's direct children, which is where bursts are added, even when the reward
    // itself sits on the lobby screen.
    std::vector<LobbyExplodeCoinLayer*> bursts() const
    {
        std::vector<LobbyExplodeCoinLayer*> found;
        for (eng::Node* child : scene()->getChildren())
            if (auto* burst = dynamic_cast<LobbyExplodeCoinLayer*>(child))
                found.push_back(burst);
        return found;
    }
};

// Tells which node an opener uses when the caller names none. It also decides whether the opener
// works without a lobby screen: Scene rows still open, Lobby rows do not.
enum class Parent { Lobby, Scene };

// One row pairs a call with the placeholder it must produce. For example, "rank" calls
// showRankLayer(2) and expects kind LobbyRanklayer, argument 2, on the lobby at z-order 305 with
// an empty name.
struct OpenerCase {
    const char* label;
    std::function<void(LobbyLogic*)> open;
    const char* kind;
    int arg;
    Parent parent;
    int zOrder;
    const char* name;
};

// Shared by the tests with and without a lobby screen. Three rows have the scene as parent (shop,
// week card and redeem); the second test counts on that number, so a new scene row means changing
// it there too.
const std::vector<OpenerCase>& openerCases()
{
    static const std::vector<OpenerCase> cases = {
        {"menu", [](LobbyLogic* l) { l->showLobbyMoreFunlayer(); }, "LobbyMoreFun", 0, Parent::Lobby, 300, ""},
        {"rules", [](LobbyLogic* l) { l->showLobbyGameHelpLayer(3); }, "LobbyGameHelp", 3, Parent::Lobby, 100, ""},
        {"rooms", [](LobbyLogic* l) { l->showLobbyRoomListLayer(100); }, "LobbyRoomList", 100, Parent::Lobby, 0,
         "LOBBY_ROOMLIST_LAYER"},
        {"settings", [](LobbyLogic* l) { l->showLobbySettingLayer(); }, "LobbySetting", 0, Parent::Lobby, 300, ""},
        {"profile fix", [](LobbyLogic* l) { l->showLobbyPersonFixConfirmLayer(); }, "LobbyPersonFixConfirm", 0,
         Parent::Lobby, 300, ""},
        {"shop", [](LobbyLogic* l) { l->showLobbyShopLayer(nullptr); }, "LobbyShopLayer", 0, Parent::Scene, 300, ""},
        {"week card", [](LobbyLogic* l) { l->ShowLobbyWeekcardLayer(nullptr); }, "LobbyShopLayer", 1, Parent::Scene,
         300, ""},
        {"redeem", [](LobbyLogic* l) { l->showLobbyCDKeyLayer(); }, "LobbyCDKeyLayer", 0, Parent::Scene, 300, ""},
        {"accounts", [](LobbyLogic* l) { l->showLobbyAccMgrLayer(); }, "LobbyAccMgr", 0, Parent::Lobby, 300,
         "LOBBY_ACC_MGR_LAYER"},
        {"password", [](LobbyLogic* l) { l->showLobbyAccSetPwdLayer(true); }, "LobbyAccSetPwd", 1, Parent::Lobby, 300,
         "LOBBY_ACC_SETPWD_LAYER"},
        {"bulletins", [](LobbyLogic* l) { l->showLobbyBullLayer(); }, "QZ_BullListLayer", 0, Parent::Lobby, 300, ""},
        {"mail", [](LobbyLogic* l) { l->showMailLayer(); }, "LobbyMailLayer", 0, Parent::Lobby, 300, ""},
        {"task guide", [](LobbyLogic* l) { l->showTaskGuideLayer(); }, "LobbyTaskGuide", 0, Parent::Lobby, 300, ""},
        {"rank", [](LobbyLogic* l) { l->showRankLayer(2); }, "LobbyRanklayer", 2, Parent::Lobby, 305, ""},
        {"bingo", [](LobbyLogic* l) { l->showBingoLayer(false); }, "LobbyBingoLayer", 0, Parent::Lobby, 300, ""},
        {"send coins", [](LobbyLogic* l) { l->showSendLayer(); }, "LobbySendMainWin", 0, Parent::Lobby, 300, ""},
        {"wheel", [](LobbyLogic* l) { l->ShowTurnTableLayer(); }, "LobbyTurnTableMainWin", 0, Parent::Lobby, 300, ""},
        {"sign-in", [](LobbyLogic* l) { l->showSignLayer(false); }, "LobbyDailySignLayer", 0, Parent::Lobby, 300, ""},
    };
    return cases;
}

TEST_F(LobbyOpenersTest, EachOpenerPutsItsWindowOnItsParentAtItsZOrder)
{
    LobbyLayer* lobby = openLobby();
    ASSERT_EQ(lobby, logic()->m_pLobbyLayer);
    for (const OpenerCase& c : openerCases()) {
        SCOPED_TRACE(c.label);
        c.open(logic());
        WindowPlaceholder* window = only();
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(c.kind, window->m_strKind);
        EXPECT_EQ(c.arg, window->m_iArg);
        // The cast gives both arms of the conditional a common node type.
        EXPECT_EQ(c.parent == Parent::Lobby ? static_cast<eng::Node*>(lobby) : scene(), window->getParent());
        EXPECT_EQ(c.zOrder, window->getLocalZOrder());
        EXPECT_EQ(c.name, window->getName());
        // A window left behind would make only() return null for the next row.
        window->removeFromParent();
    }
}

TEST_F(LobbyOpenersTest, WithoutTheLobbyScreenOnlyTheSceneWindowsOpen)
{
    ASSERT_EQ(nullptr, logic()->m_pLobbyLayer);
    for (const OpenerCase& c : openerCases()) {
        SCOPED_TRACE(c.label);
        c.open(logic());
        WindowPlaceholder* window = only();
        if (c.parent == Parent::Lobby) {
            // An opener bound to the lobby must not fall back to the scene when m_pLobbyLayer is
            // null.
            EXPECT_EQ(nullptr, window);
            continue;
        }
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(scene(), window->getParent());
        window->removeFromParent();
    }
    // built counts windows created, even if they were removed since. Three matches the scene rows,
    // so the lobby openers gave up before creating anything rather than creating a window and
    // dropping it.
    EXPECT_EQ(3u, built.size()) << "no window is built for a lobby screen that is not there";
    // The deletion prompt is a real layer and not a placeholder, so only() cannot see it and the
    // scene is searched by type.
    logic()->showLobbyDelAccConfirmLayer();
    for (eng::Node* child : scene()->getChildren())
        EXPECT_EQ(nullptr, dynamic_cast<LobbyDelAccConfirm*>(child));
}

TEST_F(LobbyOpenersTest, TheShopOpensOnTheNodeItIsGiven)
{
    LobbyLayer* lobby = openLobby();
    // A given node takes the place of the default parent; with nullptr the same call lands on the
    // scene.
    logic()->showLobbyShopLayer(lobby);
    ASSERT_NE(nullptr, only());
    EXPECT_EQ(lobby, only()->getParent());
    EXPECT_EQ(0, only()->m_iArg);
}

TEST_F(LobbyOpenersTest, ContinueMarksFollowTheChainFlag)
{
    openLobby();
    struct Case {
        std::function<void(LobbyLogic*)> open;
        bool mark;
    };
    // Bingo and sign-in pass their flag straight on to the mark, whereas the password window is
    // marked when its argument is false. The menu takes no flag and stays unmarked.
    const Case cases[] = {
        {[](LobbyLogic* l) { l->showBingoLayer(true); }, true},
        {[](LobbyLogic* l) { l->showBingoLayer(false); }, false},
        {[](LobbyLogic* l) { l->showSignLayer(true); }, true},
        {[](LobbyLogic* l) { l->showSignLayer(false); }, false},
        {[](LobbyLogic* l) { l->showLobbyAccSetPwdLayer(false); }, true},
        {[](LobbyLogic* l) { l->showLobbyMoreFunlayer(); }, false},
    };
    for (const Case& c : cases) {
        c.open(logic());
        ASSERT_NE(nullptr, only());
        EXPECT_EQ(c.mark, only()->m_bNotifyLobbyOnClose) << only()->m_strKind;
        only()->removeFromParent();
    }
}

TEST_F(LobbyOpenersTest, SignInNeedsASignInListAndAFailedWindowAddsNothing)
{
    LobbyLayer* lobby = openLobby();
    // Undoes the seven entries from the constructor; even with the chain flag set, no window may
    // be built.
    UserInfoModel::getInstance()->m_vcSignInReward.clear();
    logic()->showSignLayer(true);
    EXPECT_TRUE(built.empty());

    // Creation of these kinds now fails. The child count taken next shows that a failed window
    // leaves the lobby untouched, and the profile opener hands the null back to its caller.
    failing = {"LobbyMailLayer", "LobbyPersonFixConfirm"};
    const std::size_t children = lobby->getChildrenCount();
    logic()->showMailLayer();
    EXPECT_EQ(nullptr, logic()->showLobbyPersonFixConfirmLayer());
    EXPECT_EQ(children, lobby->getChildrenCount());

    // Here the creating function itself is absent, so the opener has to test the slot before
    // calling it.
    LobbyServices::Get().createLobbyMailLayer = nullptr;
    logic()->showMailLayer();
    EXPECT_EQ(children, lobby->getChildrenCount()) << "an empty slot opens nothing";
}

TEST_F(LobbyOpenersTest, TheDeletionPromptIsTheLobbysOwn)
{
    LobbyLayer* lobby = openLobby();
    logic()->showLobbyDelAccConfirmLayer();
    LobbyDelAccConfirm* prompt = nullptr;
    for (eng::Node* child : lobby->getChildren())
        if (auto* found = dynamic_cast<LobbyDelAccConfirm*>(child))
            prompt = found;
    ASSERT_NE(nullptr, prompt);
    EXPECT_EQ(300, prompt->getLocalZOrder());
}

TEST_F(LobbyOpenersTest, LudoRoomsTurnALandscapeScreenAndDropTheDownloadBanner)
{
    openLobby();
    eng::Node* banner = eng::Node::create();
    banner->setName("download_tip");
    scene()->addChild(banner, 300);
    // The screen must start as landscape, or the change to 1 below would prove nothing.
    ASSERT_EQ(0, GameSceneBase::m_iGameOrientation);

    logic()->showLobbyRoomListLayer(100);
    // The banner goes for game 100 too, so its removal does not depend on the screen being turned.
    EXPECT_EQ(nullptr, scene()->getChildByName("download_tip"));
    EXPECT_EQ(0, GameSceneBase::m_iGameOrientation) << "other games keep the screen";
    only()->removeFromParent();

    logic()->showLobbyRoomListLayer(108);
    WindowPlaceholder* rooms = only();
    ASSERT_NE(nullptr, rooms);
    EXPECT_EQ("LobbyLudoRoomList", rooms->m_strKind);
    EXPECT_EQ(108, rooms->m_iArg);
    EXPECT_EQ("LOBBY_LODO_ROOMLIST_LAYER", rooms->getName());
    EXPECT_EQ(1, GameSceneBase::m_iGameOrientation);
    ASSERT_FALSE(bridge.requested.empty());
    EXPECT_EQ(1, bridge.requested.back());
    // Turning covers three things that must agree: the orientation value, the request to the
    // platform bridge, and the view, whose design size becomes taller than wide and is fitted by
    // width.
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    EXPECT_EQ(eng::ResolutionPolicy::FIXED_WIDTH, view->getResolutionPolicy());
    const eng::Size design = view->getDesignResolutionSize();
    EXPECT_LT(design.width, design.height);
    EXPECT_EQ(BasePT::g_iDesignWidth, static_cast<int>(design.width));
}

TEST_F(LobbyOpenersTest, ACompletePackOpensTheRoomListTheGameAsksForExceptAfterQuickMatch)
{
    openLobby();
    logic()->m_EnterGameInfo.iGameID = 100;
    logic()->m_EnterGameInfo.iShowRoomList = 1;
    logic()->m_iAutoEnterGameID = 100;
    logic()->CallbackNoNeedDownload();
    WindowPlaceholder* rooms = only();
    ASSERT_NE(nullptr, rooms);
    EXPECT_EQ("LobbyRoomList", rooms->m_strKind);
    EXPECT_EQ(100, rooms->m_iArg);
    rooms->removeFromParent();

    logic()->m_bQuickMatchEnter = true;
    // Set again so that the 0 checked at the end is the work of this second call.
    logic()->m_iAutoEnterGameID = 100;
    logic()->CallbackNoNeedDownload();
    EXPECT_EQ(nullptr, only()) << "quick match enters the game directly";
    EXPECT_EQ(0, logic()->m_iAutoEnterGameID);
}

TEST_F(LobbyOpenersTest, RulesAndWeekCardSendTheirBehaviourLogs)
{
    openLobby();
    logic()->showLobbyGameHelpLayer(1);
    logic()->ShowLobbyWeekcardLayer(nullptr);
    // The lists are compared whole, so the rules log must come before the week-card log.
    EXPECT_EQ((std::vector<std::string>{"match_rules 201 100 1 0", "week_pass 5 999 1 0"}), behaviourLogs(2));
}

// ---------------------------------------------------------------- relief money

class LobbyReliefTest : public LobbyOpenersTest {
protected:
    // Reliefs are possible below 5000 coins while some are left; tests change the coins or the
    // count from this starting point.
    LobbyReliefTest()
    {
        GameConfModel::getInstance()->m_iReliefLimit = 5000;
        UserInfoModel::getInstance()->m_iReliefLeft = 2;
    }
    // The relief answer: result 0, reliefs left, amount.
    void answerRelief(int32_t left, int32_t amount)
    {
        // Three result replies are joined in the order they are read. answerRelief(1, 3000) gives
        // 0, 1, 3000. It has to be called before the request goes out, since the back end replies
        // with what is prepared.
        std::string reply = eng::test::WebApiBackEnd::ResultReply(0, "");
        reply += eng::test::WebApiBackEnd::ResultReply(left, "");
        reply += eng::test::WebApiBackEnd::ResultReply(amount, "");
        backEnd.answer(10, reply);
    }
    bool reliefShown()
    {
        // The answer arrives while the host is pumped, so a test must wait here before it touches
        // rewards[0].
        return host.pumpUntil([this] { return !rewards.empty(); });
    }
};

TEST_F(LobbyReliefTest, TheAnswerFollowsTheThresholdAndTheReliefsLeft)
{
    struct Case {
        long long coins;
        int left;
        int answer;
    };
    // Answer 1 means too many coins, 2 means no relief left. 5000 is not below the limit of 5000,
    // so it gives 1; 4999 passes the coin test and then fails on a count of 0 or less.
    const Case cases[] = {
        {5000, 2, 1},  // at the threshold: no relief
        {90000, 0, 1}, // the coins are tested first
        {4999, 0, 2},
        {4999, -3, 2},
    };
    for (const Case& c : cases) {
        UserInfoModel::getInstance()->m_lCoins = c.coins;
        UserInfoModel::getInstance()->m_iReliefLeft = c.left;
        EXPECT_EQ(c.answer, logic()->IfCanGetRelief()) << c.coins << " " << c.left;
        EXPECT_EQ(c.answer, LobbyServices::JudgeReliefMoneyStatus(7)) << c.coins << " " << c.left;
    }
    // Refused calls with source 7 must leave the source at -1.
    EXPECT_EQ(-1, logic()->m_iReliefSource);

    UserInfoModel::getInstance()->m_lCoins = 4999;
    UserInfoModel::getInstance()->m_iReliefLeft = 1;
    answerRelief(0, 3000);
    EXPECT_EQ(0, logic()->IfCanGetRelief());
    EXPECT_EQ(-1, logic()->m_iReliefSource) << "asking whether relief is possible sends nothing";
    EXPECT_EQ(0, LobbyServices::JudgeReliefMoneyStatus(7));
    EXPECT_EQ(7, logic()->m_iReliefSource);
    ASSERT_TRUE(reliefShown());
    // One request in total: the status call sent it, and neither the plain question nor the
    // refused cases added another.
    EXPECT_EQ(1u, requestsOf(10));
}

TEST_F(LobbyReliefTest, TheChainsReliefShowsTheRewardThenTheCoinBurst)
{
    openLobby();
    UserInfoModel::getInstance()->m_lCoins = 100;
    answerRelief(1, 3000);
    // This mark is what makes closing the reward produce a burst that continues the chain.
    logic()->m_iLobbyReliefMark = 1;
    ASSERT_EQ(0, logic()->judgeReliefMoneyStatus(1));
    ASSERT_TRUE(reliefShown());
    ASSERT_EQ(1u, rewards.size());
    const lobbytest::RewardAsked& asked = rewards[0];
    EXPECT_EQ(scene(), asked.parent);
    EXPECT_EQ(1, asked.reward.kind);
    EXPECT_EQ(3000, asked.reward.coins);
    EXPECT_EQ(3, asked.reward.option);
    EXPECT_EQ(300, asked.reward.zOrder);
    // The coins are credited before the reward is closed: 100 + 3000 = 3100. The burst is display
    // and must not add them again.
    EXPECT_EQ(3100, UserInfoModel::getInstance()->m_lCoins);
    EXPECT_TRUE(bursts().empty());

    ASSERT_TRUE(asked.reward.closed);
    asked.reward.closed();
    EXPECT_EQ(0, logic()->m_iLobbyReliefMark);
    ASSERT_EQ(1u, bursts().size());
    EXPECT_EQ(3000, bursts()[0]->m_lAmount);
    EXPECT_TRUE(bursts()[0]->m_bContinueChain);
    EXPECT_EQ(0, bursts()[0]->m_iKind);
    EXPECT_EQ(300, bursts()[0]->getLocalZOrder());
    EXPECT_EQ(std::vector<std::string>{"alms_pop 22 999 1 0"}, behaviourLogs(1));
}

TEST_F(LobbyReliefTest, AGameViewsReliefOrAPortraitScreenGetsNoBurst)
{
    openLobby();
    UserInfoModel::getInstance()->m_lCoins = 100;
    answerRelief(1, 2500);
    ASSERT_EQ(0, logic()->judgeReliefMoneyStatus(0));
    ASSERT_TRUE(reliefShown());
    rewards[0].reward.closed();
    EXPECT_TRUE(bursts().empty()) << "the chain did not ask: the mark is 0";
    EXPECT_EQ(std::vector<std::string>{"alms_pop 22 100 0 0"}, behaviourLogs(1));

    // With the mark at 1, the portrait orientation is the sole reason left for the missing burst.
    // The layer is opened directly, without a server round trip, and closing it still clears the
    // mark.
    logic()->m_iLobbyReliefMark = 1;
    GameSceneBase::m_iGameOrientation = 1;
    logic()->showLobbyReliefLayer(2500);
    ASSERT_EQ(2u, rewards.size());
    rewards[1].reward.closed();
    EXPECT_TRUE(bursts().empty());
    EXPECT_EQ(0, logic()->m_iLobbyReliefMark);
    GameSceneBase::m_iGameOrientation = 0;
}

TEST_F(LobbyReliefTest, TheNewbieRewardIsOnTheLobbyScreenWithTheCoins)
{
    logic()->showLobbyNewbieRewardLayer();
    EXPECT_TRUE(rewards.empty()) << "no lobby screen";

    LobbyLayer* lobby = openLobby();
    UserInfoModel::getInstance()->m_lCoins = 8000;
    logic()->showLobbyNewbieRewardLayer();
    ASSERT_EQ(1u, rewards.size());
    EXPECT_EQ(lobby, rewards[0].parent);
    EXPECT_EQ(2, rewards[0].reward.kind);
    // The newbie reward shows the user's whole balance, not an added amount, and its burst
    // continues the chain without the relief mark being set.
    EXPECT_EQ(8000, rewards[0].reward.coins);
    EXPECT_EQ(3, rewards[0].reward.option);
    EXPECT_EQ(300, rewards[0].reward.zOrder);
    rewards[0].reward.closed();
    ASSERT_EQ(1u, bursts().size());
    EXPECT_EQ(8000, bursts()[0]->m_lAmount);
    EXPECT_TRUE(bursts()[0]->m_bContinueChain);

    GameSceneBase::m_iGameOrientation = 1;
    logic()->showLobbyNewbieRewardLayer();
    rewards.back().reward.closed();
    // The one burst counted is still that of the first closing.
    EXPECT_EQ(1u, bursts().size()) << "portrait: no burst";
    GameSceneBase::m_iGameOrientation = 0;
}

// ---------------------------------------------------------------- per-user values

TEST_F(LobbyOpenersTest, StoredValuesAreKeyedByTheUser)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    eng::Settings* settings = eng::Settings::getInstance();
    logic()->SetUserLocalDefaultInfoString("CRASH_GAME_BET_INFO", "100|200");
    logic()->SetUserLocalDefaultInfoInt("SHOW_KOL_INVITE", 1);
    // The key is the given name, an underscore and the current user id.
    EXPECT_EQ("100|200", settings->getStringForKey("CRASH_GAME_BET_INFO_4711"));
    EXPECT_EQ(1, settings->getIntegerForKey("SHOW_KOL_INVITE_4711"));

    // Switching the user changes the keys at once, so values stored for 4711 are out of reach and
    // the defaults come back. The service function must write under the same scheme, giving the
    // key ending in _12.
    user->m_iUserID = 12;
    EXPECT_EQ("none", logic()->GetUserLocalDefaultInfoString("CRASH_GAME_BET_INFO", "none"));
    EXPECT_EQ(0, logic()->GetUserLocalDefaultInfoInt("SHOW_KOL_INVITE", 0));
    LobbyServices::Get().setUserLocalDefaultInfoString("CRASH_GAME_BET_INFO", "5");
    EXPECT_EQ("5", settings->getStringForKey("CRASH_GAME_BET_INFO_12"));

    user->m_iUserID = lobbytest::kOwnId;
    // Back on the first user, the old text is intact: the "5" stored for user 12 did not overwrite
    // it.
    EXPECT_EQ("100|200", logic()->GetUserLocalDefaultInfoString("CRASH_GAME_BET_INFO"));
}

} // namespace
