// Bacca vudu entered from the lobby's game button: the registered view authenticates on both
// sockets, takes the lobby screen and joins the round the server is in.
#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "engine/ui/Button.h"
#include "games/bacca_vudu/BaccaVuduGameView.h"
#include "games/bacca_vudu/BaccaVuduChipNode.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "lobby/shell/LobbyLayer.h"
#include "scene/SceneServices.h"
#include "support/BaccaMessages.h"
#include "support/GameTestServer.h"
#include "support/TcpTestServer.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using ns_bacca_vudu::BaccaVuduGameView;
using ns_bacca_vudu::BaccaVuduRoomInfo;

class BaccaLobbyTest : public lobbytest::LobbyWindowFixture {
protected:
    BaccaLobbyTest()
    {
        addGame(1000, 1);
        GameConfModel::getInstance()->m_vcGameInfo.back().iShowRoomList = 1;
        BaccaVuduGameView::RegisterGameView();
    }
    ~BaccaLobbyTest() override
    {
        BGameViewFactory::Clear();
        BaccaVuduRoomInfo::Destroy_RoomInfo();
        ns_bacca_vudu::BaccaVuduChipPool::DestroyInstace();
    }
};

TEST_F(BaccaLobbyTest, TheLobbysBaccaButtonEntersTheGameAndJoinsTheRound)
{
    eng::test::GameTestServer server;
    eng::test::AuthenAnswer answer;
    answer.result = 0;
    answer.gameId = 1000;
    answer.serverTime = 7000;
    server.setAuthenAnswer(answer);
    server.main().setScript({eng::test::TcpScriptStep::feed()});
    server.second().setScript({eng::test::TcpScriptStep::feed()});
    ASSERT_TRUE(server.start());
    DataModel::getInstance()->setGameInfoData({lobbytest::Room(1000, 1, 0, 0, 100)});
    DataModel::getInstance()->setServerInfoData({lobbytest::Server(1000, 1, server.port(), 3)});
    GameSceneBase::m_pGameScene->ShowLobbyView(false);
    host.stepSeconds(1.0);
    LobbyLayer* screen = logic()->m_pLobbyLayer;
    ASSERT_NE(screen, nullptr);
    eng::RefPtr<LobbyLayer> held(screen);
    eng::ui::Button* button = screen->GetGameButton(1000);
    ASSERT_NE(button, nullptr);
    const eng::Rect r = eng::test::worldRect(button);
    host.tap(eng::Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2));
    host.stepSeconds(0.2);
    BaccaVuduGameView* view = nullptr;
    ASSERT_TRUE(host.pumpUntil([&] {
        view = dynamic_cast<BaccaVuduGameView*>(eng::test::findOne(GameSceneBase::m_pGameScene, "BaccaVuduGameView"));
        if (!view)
            for (eng::Node* child : GameSceneBase::m_pGameScene->getChildren())
                if (auto* found = dynamic_cast<BaccaVuduGameView*>(child))
                    view = found;
        return view && view->isVisible() && view->GetLogic()->IsAllSocketConnect();
    }));
    ASSERT_TRUE(server.second().waitForFrames(1, 5.0));
    EXPECT_EQ(view->GetLogic()->GetGameVersion(), 2);
    EXPECT_EQ(nullptr, logic()->m_pLobbyLayer);

    eng::test::bacca::TableInfo info;
    info.state = 1;
    info.online = 4;
    info.totals = {500, 0, 0, 0};
    info.endTime = view->GetLogic()->GetCurServerTime() + 9;
    server.main().feed(eng::test::tcpFrame(eng::test::bacca::gameInfo(50000, 20000, eng::test::bacca::standardChips())));
    server.main().feed(eng::test::tcpFrame(eng::test::bacca::tableInfo(info)));
    ASSERT_TRUE(host.pumpUntil([&] { return BaccaVuduRoomInfo::shareBWRoomInfo()->GetState() == 1; }));
    EXPECT_EQ(BaccaVuduRoomInfo::shareBWRoomInfo()->m_llAreaTotal[0], 500);
    EXPECT_EQ(view->GetLogic()->m_iLockMainMsgCount, 0);
    view->removeFromParent();
}

} // namespace
