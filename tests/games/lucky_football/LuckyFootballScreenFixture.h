#pragma once

// The lucky-football screen entered against the scripted server as the lobby enters it: its
// layout, goal, effects and bet widgets as the game builds them. Frames are stepped so the
// goal's and the effects' animations report their own ends.
#include <gtest/gtest.h>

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
#include "support/BettingRoomList.h"
#include "support/GameTestServer.h"
#include "support/Host.h"
#include "support/LuckyFootballServer.h"
#include "support/TableScene.h"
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

    // A spot pressed with the shot answered and its animations reported: type 4 (ball) and 1.
    void shoot(int spot)
    {
        ASSERT_TRUE(view->ShootAt(spot));
        ASSERT_TRUE(host.pumpUntil([&] { return view->IsResultHeld(); })) << "no bet result after the shot";
        view->CallBackGameAni(LuckyFootballGameView::kAniBallEnd, 0);
        view->CallBackGameAni(LuckyFootballGameView::kAniShotOver, 0);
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
