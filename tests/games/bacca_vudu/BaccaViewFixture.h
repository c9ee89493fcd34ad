#pragma once

// Bacca vudu's screen against its scripted server: the view made by the lobby's creator for
// game 1000 in a game scene, authenticated on both sockets, with the ledger of the server.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseLogicServices.h"
#include "framework/QZGameText.h"
#include "games/bacca_vudu/BaccaVuduBanker.h"
#include "games/bacca_vudu/BaccaVuduChipNode.h"
#include "games/bacca_vudu/BaccaVuduEffectLayer.h"
#include "games/bacca_vudu/BaccaVuduGameView.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/bacca_vudu/BaccaVuduSelfChip.h"
#include "games/bacca_vudu/BaccaVuduTableBetLayer.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/JXBBaseGameManage.h"
#include "games/betting_frame/QZBGameMenu.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/table_frame/GameLobbyServices.h"
#include "scene/SceneServices.h"
#include "support/BaccaMessages.h"
#include "support/BaccaServer.h"
#include "support/BettingMessages.h"
#include "support/BettingRoomList.h"
#include "support/GameTestServer.h"
#include "support/TableScene.h"
#include "tests/scene/SceneFixture.h"

namespace baccaview {

using eng::test::AuthenAnswer;
using eng::test::BaccaServer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using ns_bacca_vudu::BaccaVuduGameView;
using ns_bacca_vudu::BaccaVuduRoomInfo;
namespace bacca = eng::test::bacca;
namespace betting = eng::test::betting;

constexpr int kGameId = 1000;
constexpr int kOwnId = 4711;
constexpr int kServerId = 30;
constexpr int kServerTime = 5000;

// Banker 38 points; area 0 five Vudus (100, wins three times), area 1 ties, areas 2 and 3 lose.
inline bacca::Hand BankerHand() { return {13, 14, 29, 44, 59}; }
inline std::array<bacca::Hand, 4> AreaHands()
{
    return {bacca::Hand{70, 70, 70, 70, 70}, bacca::Hand{13, 14, 29, 44, 59}, bacca::Hand{0, 0, 0, 0, 0},
            bacca::Hand{14, 14, 14, 14, 14}};
}

class BaccaViewTest : public scenetest::SceneFixture {
protected:
    BaccaViewTest() : bacca(server)
    {
        ns_bgame_qz_game::JXBBaseGameManage::ResetKeepAliveClock();
        GameSceneBase::g_szBaseText.assign(60, std::string());
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_iUserID = kOwnId;
        user->m_lCoins = 10000;
        std::strcpy(user->m_szToken, "token-abc");
        std::strcpy(user->m_szNickName, "Me");
        ns_bgame_qz_game::BGameLobbyServices::Get().bgameAuthen = [this](int result, int) { authens.push_back(result); };
        server.main().setScript({TcpScriptStep::feed()});
        server.second().setScript({TcpScriptStep::feed()});
        BaccaVuduGameView::RegisterGameView();
        bacca.setCoins(10000);
        BaseLogicServices::Get().showToast = [this](const std::string& text, int) { toasts.push_back(text); };
    }
    ~BaccaViewTest() override
    {
        if (view && view->getParent())
            view->removeFromParent();
        view = nullptr;
        BaccaVuduRoomInfo::Destroy_RoomInfo();
        ns_bacca_vudu::BaccaVuduChipPool::DestroyInstace();
        BGameViewFactory::Clear();
        BaseLogicServices::Reset();
        ns_bgame_qz_game::BGameLobbyServices::Reset();
        GameLobbyServices::Reset();
        UserInfoModel::destroyInstance();
        DataModel::destroyInstance();
        HttpMgr::destroyInstance();
        QZOsApiBase::destroyInstance();
    }

    void listServer(uint16_t port) { eng::test::betting::listServer(kGameId, kServerId, port); }

    // The lobby's creator makes the view; added hidden to the scene, it connects by itself.
    void enter()
    {
        AuthenAnswer answer;
        answer.result = 0;
        answer.gameId = kGameId;
        answer.serverTime = kServerTime;
        server.setAuthenAnswer(answer);
        ASSERT_TRUE(server.start());
        listServer(server.port());
        scene = eng::test::startTableScene(host, kGameId, kOwnId, server.port());
        ns_bgame_qz_game::B_GlobalInfo info{};
        info.m_iUserID = kOwnId;
        info.m_iEnterGameID = kGameId;
        BaseView* made = BGameViewFactory::Create(kGameId, info);
        view = dynamic_cast<BaccaVuduGameView*>(made);
        ASSERT_NE(view, nullptr);
        view->setVisible(false);
        scene->addChild(view, 299);
        view->release();
        host.stepSeconds(0.1);
        ASSERT_TRUE(host.pumpUntil([&] { return view->isVisible() && view->GetLogic()->IsAllSocketConnect(); }));
        ASSERT_TRUE(server.second().waitForFrames(1, 5.0));
        // The frame's game info with the chips and the own player.
        feed(bacca::gameInfo(50000, 20000, bacca::standardChips()));
        betting::PlayerRecord own;
        own.userId = kOwnId;
        own.coins = bacca.coins();
        own.nickname = "Me";
        feed(betting::playerInfo(own));
        ASSERT_TRUE(host.pumpUntil([&] { return room()->m_stSelf.m_iUserID == kOwnId && room()->ChipValue(9) == 100000; }));
    }

    BaccaVuduRoomInfo* room() const { return BaccaVuduRoomInfo::shareBWRoomInfo(); }
    ns_bgame_qz_game::QZB_GameLogic* logic() const { return view->GetLogic(); }
    int lock() const { return logic()->m_iLockMainMsgCount; }
    int now() const { return logic()->GetCurServerTime(); }
    void feed(const std::string& message) { bacca.feed(message); }
    bool feedUntil(const std::string& message, const std::function<bool()>& done)
    {
        feed(message);
        return host.pumpUntil(done);
    }
    // Steps simulated time in frames, answering bets as they come.
    void play(double seconds)
    {
        const int frames = static_cast<int>(seconds * 30 + 0.5);
        for (int i = 0; i < frames; ++i) {
            host.step(1, 1.0f / 30);
            bacca.answerBets();
        }
    }
    // Waits until the server saw this many bet requests and the answers came back.
    bool betsAnswered(std::size_t count)
    {
        const bool seen = host.pumpUntil([&] {
            bacca.answerBets();
            return bacca.betRequests() >= count;
        });
        host.pumpUntil([&] { return false; }, std::chrono::milliseconds(100));
        return seen;
    }
    ns_bacca_vudu::BaccaVuduSelfChip* chooser() const { return view->GetChipChooser(); }
    ns_bacca_vudu::BaccaVuduTableBetLayer* table() const { return view->GetTable(); }
    // A finger's tap on a chip of the chooser where it is drawn; true when it took the tap and
    // the chip is then the selected one.
    bool tapChip(int index)
    {
        eng::Node* button = chooser()->GetItem(index)->getChildByName("btnChip");
        return host.tapOn(button) && room()->m_iSelectIndex == index;
    }
    // A tap on an area's bet button where it is drawn; false when another node takes it.
    bool tapArea(int area) { return host.tapOn(eng::test::find(table()->GetAreaNode(area), "btnBet")); }
    // The menu's exit: the menu button, the panel slid in, its exit button.
    void tapMenuExit()
    {
        eng::Node* menu = view->GetMenu();
        ASSERT_TRUE(host.tapOn(eng::test::findOne(menu, "btnMenu")));
        play(0.4);
        ASSERT_TRUE(host.tapOn(eng::test::findOne(menu, "btnExit")));
    }
    std::vector<std::string> betRequests() const { return GameTestServer::withId(server.mainMessages(), 0xA005); }
    std::string coinsText() const { return view->GetCoinsLabel() ? view->GetCoinsLabel()->getString() : "?"; }
    int64_t coins() const { return room()->m_stSelf.m_llMoney; }

    // A start notice with fifteen seconds of betting, its banner played.
    void startRound(int seconds = 15)
    {
        bacca.startRound(now() + seconds);
        ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() == 1; }));
        play(2.0);
        ASSERT_EQ(lock(), 0);
    }
    // The deal from the applied stop notice to the chips shown again (the hold released).
    void dealAndReveal()
    {
        ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() == 2; }));
        play(10.0);
    }
    // The server's settlement (next round at now + 5) shown until the table waits again (a round
    // without chips may settle within the frame the result arrives in).
    void settleRound()
    {
        bacca.settle(now() + 5);
        ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() != 2; }));
        ASSERT_TRUE(host.runUntil([&] { return room()->GetState() == 0; }, 300));
    }

    GameTestServer server;
    BaccaServer bacca;
    GameScene* scene = nullptr;
    BaccaVuduGameView* view = nullptr;
    std::vector<int> authens;
    std::vector<std::string> toasts;
};

} // namespace baccaview
