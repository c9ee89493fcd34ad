#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_classic/DevaDariviz_ResultLayer.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "support/GameTestServer.h"
#include "support/Recorders.h"
#include "support/TableMessages.h"
#include "support/TableScene.h"
#include "support/VuduMessages.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/lobby/activities/LobbyBingoFixture.h"

namespace {

using bingotest::Card;
using ns_vudu_classic::DevaDariviz_GameView;
using ns_vudu_classic::DevaDariviz_ResultLayer;
namespace table = eng::test::table;
namespace vudu = eng::test::vudu;

constexpr signed char kLoneCard = 1 * 14 + 5 - 1;

// A match of one card each on a loopback Vudu classic server: the player (server seat 1) plays
// the lone card and the server ends the match, the player first.
class LobbyBingoVuduTest : public lobbytest::LobbyFixture {
protected:
    LobbyBingoVuduTest()
    {
        LobbyServices::Get().showReward = &LobbyGetRewardLayer::Show;
        GameViewBase::ResetPassClocks();
        GameViewBase::ResetLockTally();
        vudutest::serveEntry(server, lobbytest::kOwnId);
        server.setReplies(QZA_GameView::kSitDownReq,
                          {table::sitDownRes(0, 0, 7), table::playerInfo(player(lobbytest::kOwnId, 1)),
                           table::playerInfo(player(815, 0))});
        server.setReplies(QZA_GameView::kReadyReq, {vudu::deal(2, {kLoneCard}, vudu::card(1, 3), 1, 40)});
        server.setReplies(DevaDariviz_GameView::kSendCardReq, {vudu::play(1, -1, kLoneCard), vudu::result({{1, {}}, {0, {}}})});
    }
    ~LobbyBingoVuduTest() override { DevaDariviz_GameView::s_createRatePrompt = nullptr; }

    static table::Player player(int userId, int seat)
    {
        table::Player one;
        one.userId = userId;
        one.seat = seat;
        return one;
    }
    static DevaDariviz_GameView* view() { return static_cast<DevaDariviz_GameView*>(GameSceneBase::m_pGameView); }
    static DevaDariviz_ResultLayer* resultScreen()
    {
        eng::Node* screen = view() ? view()->getChildByName(DevaDariviz_GameView::kResultLayerName) : nullptr;
        return dynamic_cast<DevaDariviz_ResultLayer*>(screen);
    }
    void enterTable()
    {
        ASSERT_TRUE(server.start());
        GameScene* scene = eng::test::startTableScene(host, DevaDariviz_GameView::kGameId, lobbytest::kOwnId,
                                                      server.port());
        scene->CreateGameView(DevaDariviz_GameView::kGameId);
        view()->ClearDataBeforeEnter();
        view()->IniMainSocketAuthen();
    }

    eng::test::GameTestServer server;
};

TEST_F(LobbyBingoVuduTest, TheResultScreenOpensTheCardWhereNoCellLeadsIntoAGame)
{
    Card card;
    card.claimed({8}).ready({0});
    card.cells[1].kind = 1;
    card.cells[1].game = "-1";
    const std::string bytes = card.reply(BaseFunc::getInstance()->GetCurrentServerTime() + 3600);
    ASSERT_EQ(1, UserInfoModel::getInstance()->HandleBingoTaskInfoMsg(bytes.data(), static_cast<int>(bytes.size())));
    UserInfoModel::getInstance()->m_iBingoSwitch = 1;
    enterTable();
    ASSERT_TRUE(host.runUntil([] { return resultScreen() != nullptr; }, 2000));

    // A ready cell: the result screen opens the card at once.
    auto* bingo = dynamic_cast<LobbyBingoLayer*>(resultScreen()->getChildByName("LobbyBingoLayer"));
    ASSERT_NE(nullptr, bingo);
    host.step(30);
    ASSERT_TRUE(bingo->isRunning());
    eng::test::LogRecorder log;
    ASSERT_TRUE(host.click(bingo->GetTaskItem(1)->m_pJumpBtn));
    host.stepSeconds(0.5);
    EXPECT_TRUE(bingo->isRunning()) << "the card stays over the result";
    EXPECT_FALSE(log.contains("EnterGame="));
    EXPECT_EQ(resultScreen(), bingo->getParent());

    // Closed by the player: the result screen takes the coins back.
    eng::RefPtr<LobbyBingoLayer> held(bingo);
    UserInfoModel::getInstance()->m_lCoins = 12345;
    bingo->onBtnCloseClick(nullptr);
    host.stepSeconds(0.5);
    EXPECT_FALSE(held->isRunning());
    EXPECT_EQ(12345, ns_vudu_classic::DevaDariviz_TableInfo::sharedVuduCTableInfo()->GetClientPlayer(1)->lCoins);
}

} // namespace
