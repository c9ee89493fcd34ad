#pragma once

#include <arpa/inet.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "games/table_frame/QZChatData.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "games/vudu_plus/VuduPlus_PlayerInfo.h"
#include "games/vudu_plus/VuduPlus_SelfHandCard.h"
#include "games/vudu_plus/VuduPlus_TableCardLayer.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"
#include "lobby/LobbyServices.h"
#include "scene/QZSpineCache.h"
#include "support/GameTestServer.h"
#include "support/TableMessages.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/scene/SceneFixture.h"
#include "VuduPlusMessages.h"

namespace vuduplusmatch {

using eng::test::AuthenAnswer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using ns_vudu_plus::VuduPlus_GameView;
using ns_vudu_plus::VUDUP_MSG_GET_CARD_REQ;
using ns_vudu_plus::VUDUP_MSG_SEND_CARD_REQ;
using ns_vudu_plus::VUDUP_MSG_TEST_CARD_REQ;
using ns_vudu_plus::VuduPlus_TableInfo;
namespace table = eng::test::table;
namespace msg = vuduplus::msg;

constexpr int kOwnId = 4711;
// Server seats 0, 2 and 3 hold these players; the player sits on 1 (client seats equal server seats).
constexpr int kOtherIds[4] = {815, kOwnId, 816, 817};
// A server seat that names nobody: the game is over.
constexpr uint32_t kNobody = 0xFFFFFFFFu;

inline signed char Card(int shape, int number) { return static_cast<signed char>(shape * 14 + number - 1); }
constexpr signed char kVudu = 70;
constexpr signed char kOtherVudu = 72;
constexpr signed char kBomb = 84;
enum Shape { kStar = 0, kCross = 1, kSquare = 2, kCircle = 3, kTriangle = 4 };

// The loopback server as the one server of one Vudu plus room, so that a continue finds it.
inline void listVuduPlusServer(uint16_t port)
{
    vudutest::listGameServer(VuduPlus_GameView::kGameId, port);
}

// A Vudu plus table on the scripted game server: the player and up to three others seated, a
// deal at the ready; every frame is watched for a server message held back by the lock.
class VuduPlusMatchFixture : public scenetest::SceneFixture {
protected:
    VuduPlusMatchFixture()
    {
        GameViewBase::ResetPassClocks();
        GameViewBase::ResetLockTally();
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
        VuduPlus_GameView::RegisterGameView();
        VuduPlus_GameView::s_createResultLayer = [this](VuduPlus_GameView*) {
            ++resultScreens;
            return eng::Node::create();
        };
        vudutest::setUpTableUser(kOwnId);
        GameSceneBase::g_szBaseText[50] = "Game in progress";
    }
    ~VuduPlusMatchFixture() override
    {
        VuduPlus_GameView::s_createResultLayer = nullptr;
        VuduPlus_GameView::s_createRatePrompt = nullptr;
        vudutest::releaseTableSingletons();
    }

    void enter()
    {
        GameScene* scene = vudutest::startTableScene(host, VuduPlus_GameView::kGameId, kOwnId, server.port());
        later.calls.clear();
        scene->CreateGameView(VuduPlus_GameView::kGameId);
        ASSERT_NE(view(), nullptr);
        view()->ClearDataBeforeEnter();
        view()->IniMainSocketAuthen();
    }

    static table::Player player(int serverSeat)
    {
        table::Player p;
        p.userId = kOtherIds[serverSeat];
        p.seat = serverSeat;
        p.nickname = serverSeat == 1 ? "Me" : "Other" + std::to_string(serverSeat);
        return p;
    }
    // Seats the player (server seat 1) and the others on `seats`; the ready is answered by `deal`.
    void serveTable(const std::vector<int>& seats, const std::string& deal)
    {
        vudutest::serveEntry(server, kOwnId);
        std::vector<std::string> sat = {table::sitDownRes(0, 0, 7), table::playerInfo(player(1))};
        for (int seat : seats)
            sat.push_back(table::playerInfo(player(seat)));
        server.setReplies(QZA_GameView::kSitDownReq, sat);
        server.setReplies(QZA_GameView::kReadyReq, {deal});
        ASSERT_TRUE(server.start());
        listVuduPlusServer(server.port());
    }

    static VuduPlus_GameView* view() { return dynamic_cast<VuduPlus_GameView*>(GameSceneBase::m_pGameView); }
    static VuduPlus_TableInfo* model() { return VuduPlus_TableInfo::sharedVuduPTableInfo(); }
    std::vector<std::string> sent(uint16_t id) { return GameTestServer::withId(server.mainMessages(), id); }
    std::size_t sentCount() { return server.mainMessages().size(); }

    // Frames until `done`; notes whether a server message ever waited behind the raised lock.
    bool pump(const std::function<bool()>& done)
    {
        return host.runUntil(
            [&] {
                if (GameViewBase::m_iLockMainMsgCount > 0 && view() && view()->GetQueuedMsgCount() > 0)
                    heldBehindLock = true;
                return done();
            },
            2000);
    }
    // The table settled on `seat`'s turn: nothing holds or waits in the queue.
    bool settledOn(int seat)
    {
        return pump([seat] {
            const int state = seat == 1 ? ns_vudu_plus::VUDUP_STATE_MY_TURN : ns_vudu_plus::VUDUP_STATE_OTHER_TURN;
            return model()->m_iNowPos == seat && model()->m_iGameState == state &&
                   GameViewBase::m_iLockMainMsgCount == 0 && view()->GetQueuedMsgCount() == 0;
        });
    }
    bool settledOver()
    {
        return pump([] {
            return model()->m_iNowPos == -1 && GameViewBase::m_iLockMainMsgCount == 0 &&
                   view()->GetQueuedMsgCount() == 0;
        });
    }
    // Taps the left edge of a hand card (the part the next card does not cover).
    bool tapCard(signed char card)
    {
        ns_vudu_plus::VuduPlus_SelfHandCard* hand = view()->GetHandLayer();
        eng::Node* cards = hand ? hand->GetHandNode() : nullptr;
        eng::Node* widget = cards ? cards->getChildByName("card_" + std::to_string(card)) : nullptr;
        eng::Node* button = widget ? widget->getChildByName("btnCard") : nullptr;
        if (!button)
            return false;
        const eng::Size size = button->getContentSize();
        const eng::Vec2 point = button->convertToWorldSpace(eng::Vec2(12, size.height / 2));
        const std::size_t before = sentCount();
        host.tap(point);
        return pump([&] { return sentCount() > before || view()->getChildByName(VuduPlus_GameView::kSelectName); });
    }
    // Every raise of the message lock so far was matched by one release (`held` left raised).
    static void expectLockBalanced(int held = 0)
    {
        const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
        EXPECT_EQ(tally.raised, tally.released + held) << tally.raised << " raised, " << tally.released << " released";
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, held);
    }
    static std::vector<signed char> hand() { return model()->m_vcSelfCards; }
    static int cardsOf(int seat)
    {
        ns_vudu_plus::VuduPlus_PlayerInfo* widget = view()->GetPlayerInfo(seat);
        return widget ? widget->GetCardNum() : -1;
    }

    scenetest::FakeBridge bridge;
    scenetest::LaterSubsystems later;
    GameTestServer server;
    int resultScreens = 0;
    bool heldBehindLock = false;
};

} // namespace vuduplusmatch
