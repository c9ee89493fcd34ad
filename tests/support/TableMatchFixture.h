#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "games/table_frame/QZA_GameView.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "scene/GameScene.h"
#include "scene/QZSpineCache.h"
#include "support/GameTestServer.h"
#include "support/TableScene.h"
#include "tests/scene/SceneFixture.h"

namespace eng::test {

// The own user and the opponent of the table games' match fixtures.
constexpr int kOwnId = 4711;
constexpr int kOtherId = 815;

// A two-seat table game of `View` (a frame's table view with `kGameId` and `RegisterGameView`)
// played against the scripted game server: the own user and the opponent, the server, the
// platform bridge and the later subsystems of the scene; entering the table, what the server
// received, the message lock's tally. The game's fixture scripts the table and the match.
template <class View>
class TableMatchFixture : public scenetest::SceneFixture {
protected:
    explicit TableMatchFixture(Size frame) : SceneFixture(frame)
    {
        GameViewBase::ResetPassClocks();
        GameViewBase::ResetLockTally();
        GameViewBase::m_iLockMainMsgCount = 0;
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
        View::RegisterGameView();
        GameSceneBase::g_szBaseText.assign(60, std::string());
        UserInfoModel::getInstance()->m_iUserID = kOwnId;
        UserInfoModel::getInstance()->m_lCoins = 10000;
    }
    ~TableMatchFixture() override
    {
        GameViewBase::m_iLockMainMsgCount = 0;
        QZChatData::DestroyInstance();
        UserInfoModel::destroyInstance();
        GameConfModel::destroyInstance();
        HttpMgr::destroyInstance();
        QZOsApiBase::destroyInstance();
        QZSpineCache::destroyInstance();
        QZA_TableInfo::DestroyInstance();
        DataModel::destroyInstance();
    }

    // The authentication answer that lets the own user in on server 30.
    static AuthenAnswer letIn()
    {
        AuthenAnswer answer;
        answer.result = 0;
        answer.userId = kOwnId;
        answer.serverId = 30;
        return answer;
    }
    // The game's scene entering the table on the server: the view created and logging in.
    void enter()
    {
        GameScene* scene = startTableScene(host, View::kGameId, kOwnId, server.port());
        later.calls.clear();
        scene->CreateGameView(View::kGameId);
        ASSERT_NE(view(), nullptr);
        view()->ClearDataBeforeEnter();
        view()->IniMainSocketAuthen();
    }

    static View* view() { return dynamic_cast<View*>(GameSceneBase::m_pGameView); }
    std::vector<std::string> sent(uint16_t id) { return GameTestServer::withId(server.mainMessages(), id); }
    static void expectLockBalanced(int held = 0)
    {
        const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
        EXPECT_EQ(tally.raised, tally.released + held) << tally.raised << " raised, " << tally.released << " released";
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, held);
    }

    scenetest::FakeBridge bridge;
    scenetest::LaterSubsystems later;
    GameTestServer server;
};

} // namespace eng::test
