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
#include "tests/games/VuduTestSupport.h"
#include "tests/lobby/activities/LobbyBingoFixture.h"

namespace {

using bingotest::Card;
using ns_vudu_classic::DevaDariviz_GameView;
using ns_vudu_classic::DevaDariviz_ResultLayer;
namespace table = eng::test::table;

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
        server.setReplies(QZA_GameView::kReadyReq, {deal()});
        server.setReplies(DevaDariviz_GameView::kSendCardReq, {play(), result()});
    }
    ~LobbyBingoVuduTest() override { DevaDariviz_GameView::s_createRatePrompt = nullptr; }

    static table::Player player(int userId, int seat)
    {
        table::Player one;
        one.userId = userId;
        one.seat = seat;
        return one;
    }
    static std::string deal()
    {
        table::Message message(DevaDariviz_GameView::kDealCardNotice, 88);
        std::string cards(56, static_cast<char>(-1));
        cards[0] = static_cast<char>(kLoneCard);
        message.i32(12, 2).text(16, cards).i32(72, 1).i8(76, 1 * 14 + 3 - 1).i32(80, 1).i32(84, 40);
        return message;
    }
    static std::string play()
    {
        table::Message message(DevaDariviz_GameView::kSendCardNotice, 32);
        message.i32(12, 1).i32(16, -1).i8(20, kLoneCard).i8(21, -1).text(23, std::string(5, static_cast<char>(-1)));
        return message;
    }
    static std::string result()
    {
        table::Message message(DevaDariviz_GameView::kResultNotice, 20);
        message.i32(12, 2).i32(16, 68);
        for (int seat : {1, 0}) {
            table::Message item(0, 68);
            const bool first = seat == 1;
            item.i32(0, seat).i32(8, first ? 1 : 2).i64(12, first ? 900 : -900).i64(20, first ? 10900 : 9100)
                .text(28, std::string(40, static_cast<char>(-1)));
            message.append(item.bytes());
        }
        return message;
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
