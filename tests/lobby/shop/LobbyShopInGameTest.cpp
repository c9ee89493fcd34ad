/*
 * Runs the shop in places other than the lobby: over a Vudu classic table served by a loopback
 * game server, and over a bare view that has just the callback interface. The first test seats the
 * player through sitAtTable(), opens the shop from the table, buys coins and follows them into the
 * table's player and out to its server. The second checks that the back button reaches whichever
 * view opened the shop. Both close any gift offer first, because an offer can stand in front of
 * the shop.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/table_frame/QZA_TableInfo.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "support/GameTestServer.h"
#include "support/TableMessages.h"
#include "tests/games/vudu_classic/VuduServerList.h"
#include "tests/lobby/shop/LobbyShopFixture.h"

namespace {

using namespace shoptest;
using eng::test::GameTestServer;
using ns_vudu_classic::DevaDariviz_GameView;
namespace table = eng::test::table;

// The shop over a Vudu classic table that the loopback game server seats the player at.
class LobbyShopInGameTest : public LobbyShopFixture {
protected:
    // The pass clocks and the lock tally are static in GameViewBase and would carry over from an
    // earlier test, so they are reset before the table user is set up. The weekly pass is switched
    // on here, so its absence in the test comes from the game and not from the flag.
    LobbyShopInGameTest()
    {
        GameViewBase::ResetPassClocks();
        GameViewBase::ResetLockTally();
        vudutest::setUpTableUser(lobbytest::kOwnId);
        GameConfModel::getInstance()->SetGameConfFlag(LobbyShopLayer::kWeekCardFlag, true);
        useChannels();
    }
    ~LobbyShopInGameTest() override { GameViewBase::m_iLockMainMsgCount = 0; }

    // Valid once CreateGameView has run; the cast relies on the current view being of the QZA
    // frame, which holds for the table used here.
    static QZA_GameView* view() { return static_cast<QZA_GameView*>(GameSceneBase::m_pGameView); }
    // Null until the table has seated the player, which is why sitAtTable() waits on it.
    static QZA_PlayerNode* ownPlayer()
    {
        return ns_vudu_classic::DevaDariviz_TableInfo::sharedVuduCTableInfo()->GetClientPlayer(1);
    }
    std::vector<std::string> sent(uint16_t id) { return GameTestServer::withId(server.mainMessages(), id); }

    // Brings the player to a seat with 10000 coins. The replies are given to the server before it
    // starts, and the server is listed after that because its port is read from the running
    // server. The assertions return from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void sitAtTable()
    {
        vudutest::serveEntry(server, lobbytest::kOwnId);
        table::Player own;
        own.userId = lobbytest::kOwnId;
        own.seat = 1;
        own.coins = 10000;
        server.setReplies(QZA_GameView::kSitDownReq, {table::sitDownRes(0, 0, 7), table::playerInfo(own)});
        ASSERT_TRUE(server.start());
        vudulayers::listVuduServer(server.port());
        GameScene* scene =
            eng::test::startTableScene(host, DevaDariviz_GameView::kGameId, lobbytest::kOwnId, server.port());
        scene->CreateGameView(DevaDariviz_GameView::kGameId);
        view()->ClearDataBeforeEnter();
        view()->IniMainSocketAuthen();
        // The login and the sit-down pass over a real socket, so the seat appears some frames
        // later; the loop is bounded and fails instead of hanging.
        ASSERT_TRUE(host.runUntil([] { return ownPlayer() != nullptr; }, 2000));
    }

    GameTestServer server;
};

TEST_F(LobbyShopInGameTest, TheShopOverATableHasNoWeeklyPassCreditsTheTableAndClosesThroughIt)
{
    ASSERT_NO_FATAL_FAILURE(sitAtTable());
    view()->GameShowShop(nullptr, false);
    host.step();
    ASSERT_TRUE(closeOffers(view()));
    LobbyShopLayer* shop = shopOn(view());
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(LobbyShopLayer::kZOrder, shop->getLocalZOrder());
    EXPECT_TRUE(shop->m_bFromGame);
    // The interface is one of several bases of the view, so its address can differ from the view's
    // own; the cast compares like with like.
    EXPECT_EQ(static_cast<IGameBaseCallBack*>(view()), shop->m_pGameCallBack);
    EXPECT_FALSE(shown(shop->getRootNode(), "imgLeftTop/nodeTab/btn1"));
    ASSERT_NE(nullptr, shop->m_pBanner);
    EXPECT_EQ(1u, shop->m_pBanner->m_vcBanner.size()); // the gift offers only
    // Even a direct call for the weekly-pass picture must leave the shop on the coins tab, since
    // the pass is not offered in a game.
    BannerInfo weekly;
    weekly.iBannerType = LobbyShopBanner::kTypeWeekCard;
    shop->CallbackClickBanner(weekly);
    EXPECT_EQ(0, shop->m_iCurTab);

    // Bought: the table takes the new coins and tells its server.
    buyThroughPage(shop, "imgCenter/imgShopItem/imgItem_0", 90000);
    EXPECT_EQ(90000, UserInfoModel::getInstance()->m_lCoins);
    ASSERT_NE(nullptr, ownPlayer());
    EXPECT_EQ(90000, ownPlayer()->lCoins);
    EXPECT_EQ(0, view()->IsPurchasing());
    ASSERT_TRUE(host.pumpUntil([this] { return !sent(QZA_GameView::kRefreshUser).empty(); }));

    // The VIP window stays shut in a game; back closes the shop through the table.
    std::vector<std::string> vipOpened;
    // Replaces the factory of the VIP window so that a call would leave a trace in vipOpened; the
    // tap handler must not get that far.
    LobbyServices::Get().createLobbyVipLayer = [&vipOpened]() -> eng::Node* {
        vipOpened.push_back("vip");
        return nullptr;
    };
    shop->OnClickVip(nullptr);
    EXPECT_TRUE(vipOpened.empty());
    // Keeps the shop alive after it closes, so isRunning() can still be read.
    eng::RefPtr<LobbyShopLayer> held(shop);
    // Goes over a copy of the child list because removing a child changes the original. The
    // pop-ups left by the purchase would otherwise lie over the back button.
    for (eng::Node* child : std::vector<eng::Node*>(shop->getChildren().begin(), shop->getChildren().end()))
        if (dynamic_cast<BasePopView*>(child))
            child->removeFromParent();
    // Sitting down has already sent one of these, so the test waits for the number to grow and not
    // for a first message.
    const std::size_t authens = sent(GameTestServer::kAuthenReq).size();
    ASSERT_TRUE(tap(shop->getRootNode(), "imgLeftTop/imgLeftTopBg/btnBack"));
    host.step(20);
    EXPECT_FALSE(shop->isRunning());
    // The table's close of the shop finds a server for the coins and goes to it.
    ASSERT_TRUE(host.runUntil([this, authens] { return sent(GameTestServer::kAuthenReq).size() > authens; }, 1200));
}

// A view of another frame (the betting games' view is an IGameBaseCallBack only) opens the shop
// with its own interface, and the shop's back button closes through it.
class OtherFrameView : public BaseView, public IGameBaseCallBack {
public:
    void CallBackGetAward(int, long long) override {}
    // Counts the calls and does nothing else, so the test sees how often the shop asked to be
    // closed.
    void CallBackCloseShop(int, int, int, int) override { ++closes; }
    void CallBackSendQuickChat(int, int, const char*) override {}
    void CallbackGetDailyTaskReward(int) override {}
    int closes = 0;
};

TEST_F(LobbyShopInGameTest, AViewOfAnotherFrameClosesTheShopThroughItsInterface)
{
    enterHeldLobby();
    eng::RefPtr<OtherFrameView> view(new OtherFrameView());
    // The reference from `new` is given back once the RefPtr has taken its own; without this the
    // view would outlive the test.
    view->release();
    scene()->addChild(view.get(), 299);
    // The view goes in twice, as the node that carries the shop and as the interface that closes
    // it.
    LobbyServices::Get().openShop(view.get(), view.get());
    host.step();
    ASSERT_TRUE(closeOffers(view.get()));
    LobbyShopLayer* shop = shopOn(view.get());
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(static_cast<IGameBaseCallBack*>(view.get()), shop->m_pGameCallBack);
    ASSERT_TRUE(tap(shop->getRootNode(), "imgLeftTop/imgLeftTopBg/btnBack"));
    host.step(20);
    EXPECT_EQ(1, view->closes);
    view->removeFromParent();
}

} // namespace
