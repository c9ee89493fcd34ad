#pragma once

// The lucky-football screen entered against the scripted server as the lobby enters it: its
// layout, goal, effects and bet widgets as the game builds them. Frames are stepped so the
// goal's and the effects' animations report their own ends.
#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/BackendLobbyServices.h"
#include "backend/DataModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/BaseLogicServices.h"
#include "framework/QZGameText.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/JXBBaseGameManage.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/lucky_football/LuckyFootballGameView.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"
#include "games/table_frame/GameLobbyServices.h"
#include "net/TcpClientSock.h"
#include "support/BettingRoomList.h"
#include "support/GameTestServer.h"
#include "support/Host.h"
#include "support/LuckyFootballServer.h"
#include "support/TableScene.h"
#include "tests/games/lucky_football/LuckyFootballSpots.h"
#include "tests/scene/SceneFixture.h"

namespace footballscreen {

using eng::test::GameTestServer;
using ns_lucky_football::LuckyFootballGameView;
using ns_lucky_football::LuckyFootballRoomInfo;
namespace football = eng::test::football;

constexpr int kGameId = 1001;
constexpr int kOwnId = 4711;
constexpr int kServerId = 30;

class LuckyFootballScreenTest : public scenetest::SceneFixture {
protected:
    LuckyFootballScreenTest() : ledger(server, kOwnId, 10000)
    {
        ns_bgame_qz_game::JXBBaseGameManage::ResetKeepAliveClock();
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_iUserID = kOwnId;
        user->m_lCoins = 10000;
        std::strcpy(user->m_szToken, "token-abc");
        ns_bgame_qz_game::BGameLobbyServices& lobby = ns_bgame_qz_game::BGameLobbyServices::Get();
        lobby.getUserInt = [this](const char* name, int fallback) {
            auto it = stored.find(name);
            return it == stored.end() ? fallback : it->second;
        };
        lobby.setUserInt = [this](const char* name, int value) { stored[name] = value; };
        lobby.ifCanGetRelief = [] { return 0; };
        BaseLogicServices::Get().showToast = [this](const std::string& text, int) { toasts.push_back(text); };
        server.main().setScript({eng::test::TcpScriptStep::feed()});
        server.second().setScript({eng::test::TcpScriptStep::feed()});
        ledger.setTables(standard, challenge, hard);
    }
    ~LuckyFootballScreenTest() override
    {
        if (view && view->getParent())
            view->removeFromParent();
        view = nullptr;
        LuckyFootballRoomInfo::Destroy_RoomInfo();
        BackendLobbyServices::Reset();
        ns_bgame_qz_game::BGameLobbyServices::Reset();
        GameLobbyServices::Reset();
        BaseLogicServices::Reset();
        UserInfoModel::destroyInstance();
        DataModel::destroyInstance();
        HttpMgr::destroyInstance();
        QZOsApiBase::destroyInstance();
    }

    // Entered and authenticated, the table notice applied; with tapTip the start tip is tapped away.
    void enter()
    {
        ASSERT_NO_FATAL_FAILURE(startTable());
        makeView();
        addView();
        root = view->GetLayoutRoot();
        ASSERT_NO_FATAL_FAILURE(awaitShown());
        ASSERT_TRUE(host.pumpUntil([&] { return !room()->m_vcBetLimit[0].empty(); }));
        ASSERT_TRUE(host.pumpUntil([&] { return room()->Coins() == ledger.coins(); }));
        host.step(2);
        if (tapTip && eng::test::isEffectivelyVisible(node("imgStartTip"))) {
            ASSERT_TRUE(tap("imgStartTipBtn"));
        }
    }
    // The server started to answer the authentication, listed for the game, and the table scene.
    void startTable()
    {
        eng::test::AuthenAnswer answer;
        answer.result = 0;
        answer.gameId = kGameId;
        answer.serverTime = 5000;
        server.setAuthenAnswer(answer);
        ASSERT_TRUE(server.start());
        eng::test::betting::listServer(kGameId, kServerId, server.port());
        scene = eng::test::startTableScene(host, kGameId, kOwnId, server.port());
    }
    void makeView()
    {
        view = new LuckyFootballGameView();
        view->init();
    }
    // The view given its base info and added hidden to the scene, which then holds it.
    void addView()
    {
        ns_bgame_qz_game::B_GlobalInfo info{};
        info.m_iUserID = kOwnId;
        info.m_iEnterGameID = kGameId;
        view->InitBaseInfo(info);
        view->setVisible(false);
        scene->addChild(view, 299);
        view->release();
    }
    void awaitShown()
    {
        host.stepSeconds(0.1);
        ASSERT_TRUE(host.pumpUntil([&] { return view->isVisible(); }));
    }
    static LuckyFootballRoomInfo* room() { return ns_lucky_football::g_pBandarTableInfo; }
    int lock() const { return view->GetLogic() ? view->GetLogic()->m_iLockMainMsgCount : -99; }
    std::size_t sentCount(uint16_t id) const { return GameTestServer::withId(server.mainMessages(), id).size(); }
    // Waits until the server has received everything the view has sent so far, so that what
    // it has not got was never sent.
    bool sentAll()
    {
        const std::size_t markers = sentCount(GameTestServer::kMarker);
        char marker[12] = {};
        view->GetLogic()->SendMsgToMainSocket(marker, GameTestServer::kMarker, sizeof marker);
        return host.pumpUntil([&] { return sentCount(GameTestServer::kMarker) > markers; });
    }
    template <typename T = eng::Node>
    T* node(const std::string& name) const
    {
        return dynamic_cast<T*>(eng::test::findOne(view, name));
    }
    // Taps the centre of a named node of the screen; false when it does not take the tap.
    bool tap(const std::string& name)
    {
        const bool hit = host.tapOn(node(name));
        host.step();
        return hit;
    }

    // The view's main connection as the hostile round reads it: the bytes waiting and kept, the
    // queue and the lock.
    eng::test::HostileClient socketParts()
    {
        eng::test::HostileClient client;
        client.pumpUntil = [this](const std::function<bool()>& done) { return host.pumpUntil(done); };
        client.socketBytes = [this] {
            TcpClientSock* socket = view->GetLogic() ? view->GetLogic()->GetMainSocket() : nullptr;
            if (!socket || !socket->IsSocketConnectOK())
                return -1;
            int waiting = 0;
            return ioctl(socket->GetSocket(), FIONREAD, &waiting) == 0 ? waiting : -1;
        };
        client.keptBytes = [this] {
            TcpClientSock* socket = view->GetLogic() ? view->GetLogic()->GetMainSocket() : nullptr;
            return socket ? socket->GetKeptReadLength() : 0;
        };
        client.queued = [this] { return view->GetLogic() ? view->GetLogic()->GetQueuedMsgCount() : std::size_t(0); };
        client.lock = [this] { return view->GetLogic() ? lock() : 0; };
        return client;
    }
    // Nothing waits on the main connection, kept or queued.
    static bool drained(const eng::test::HostileClient& client)
    {
        return client.socketBytes() == 0 && client.keptBytes() == 0 && client.queued() == 0;
    }
    // Feeds a message on the main connection; true once the view has read and handled it.
    bool feedRead(const std::string& message)
    {
        const eng::test::HostileClient client = socketParts();
        const std::size_t before = server.main().fedPieces();
        server.main().feed(eng::test::tcpFrame(message));
        return host.pumpUntil([&] { return server.main().fedPieces() > before && drained(client); });
    }

    // The football shown with its spots once the drop-in has played, nothing held.
    bool doorReady()
    {
        return host.runUntil([&] { return footballspots::DoorReady(view->GetDoor()) && lock() == 0; }, 240);
    }
    // The football and then the spot tapped where the goal draws them.
    bool tapShot(int spot) { return footballspots::TapShot(host, view->GetDoor(), room()->m_iDoorMode, spot); }
    // A person's shot once the ball is back, answered, its animations played to their ends.
    void shoot(int spot)
    {
        ASSERT_TRUE(doorReady()) << "the ball is not back for spot " << spot;
        ASSERT_TRUE(tapShot(spot)) << "spot " << spot;
        ASSERT_TRUE(host.pumpUntil([&] { return view->IsResultHeld(); })) << "no bet result after the shot";
        ASSERT_TRUE(playShown()) << "the shot's animations never end";
    }

    // One held result played by the goal and the effects until its hold goes: a shot's ball
    // and dives, a series won to its end with the trophy and the coins, a collect's coins.
    bool playShown() { return host.runUntil([&] { return !view->IsResultHeld(); }, 900); }
    // Lets the server answer and the animations end until done holds; false when it never does.
    // shown, when given, sees each held result before its animations end.
    bool playUntil(const std::function<bool()>& done, int results = 40,
                   const std::function<void()>& shown = std::function<void()>())
    {
        for (int i = 0; i < results && !done(); ++i) {
            if (!host.pumpUntil([&] { return view->IsResultHeld() || done(); }))
                return false;
            if (done())
                break;
            if (shown)
                shown();
            if (!playShown())
                return false;
        }
        return done();
    }

    scenetest::LaterSubsystems later;
    GameTestServer server;
    football::LuckyFootballServer ledger;
    football::ModeTable standard;
    football::ModeTable challenge{"200-1000", "0-200", "20-0;40-0;80-0;120-0;200-0"};
    football::ModeTable hard{"500-2000", "0-500", "30-0;60-0;120-0;240-0;500-0"};
    GameScene* scene = nullptr;
    LuckyFootballGameView* view = nullptr;
    eng::Node* root = nullptr;
    bool tapTip = true;
    std::map<std::string, int> stored;
    std::vector<std::string> toasts;
};

} // namespace footballscreen
