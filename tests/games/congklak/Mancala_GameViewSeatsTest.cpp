#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "framework/BaseGlobal.h"
#include "games/congklak/Mancala_GameTopLayer.h"
#include "games/congklak/Mancala_PlayerDetailsInfo.h"
#include "games/congklak/Mancala_PlayerInfo.h"
#include "games/congklak/Mancala_RuleLayer.h"
#include "support/Recorders.h"
#include "tests/games/congklak/CongklakMatchFixture.h"

namespace {

using namespace congklaktest;
using ns_mancala::Mancala_PlayerDetailsInfo;
using ns_mancala::Mancala_PlayerInfo;

class CongklakSeatsTest : public CongklakMatchTest {
protected:
    CongklakSeatsTest() { eng::test::addSheets({"CKK_baseui.plist"}); }
    ~CongklakSeatsTest() override { Mancala_PlayerDetailsInfo::destroyInstance(); }

    void tapSeat(int clientSeat)
    {
        Mancala_PlayerInfo* panel = game()->GetPlayerInfo(clientSeat);
        host.tap(panel->getParent()->convertToWorldSpace(panel->getPosition()));
    }
    static std::vector<std::string> detailTexts()
    {
        std::vector<std::string> out;
        std::vector<eng::Node*> open{Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo()};
        while (!open.empty()) {
            eng::Node* node = open.back();
            open.pop_back();
            if (auto* label = dynamic_cast<eng::Label*>(node))
                out.push_back(label->getString());
            for (eng::Node* child : node->getChildren())
                open.push_back(child);
        }
        return out;
    }
    static bool detailsShow(const std::string& text)
    {
        for (const std::string& s : detailTexts())
            if (s == text)
                return true;
        return false;
    }
};

// Both seats filled from the sit-down; a tap on the opponent's avatar opens its details next to
// it with the id masked and the win rate; the own seat shows its id whole; a touch closes them.
TEST_F(CongklakSeatsTest, SeatTapOpensThePlayersDetails)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    // The matching screen covers the seats until the match starts.
    ASSERT_NO_FATAL_FAILURE(startMatch());
    Mancala_PlayerInfo* other = game()->GetPlayerInfo(0);
    Mancala_PlayerInfo* own = game()->GetPlayerInfo(1);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(own, nullptr);
    // Names are cut to the plate's width.
    EXPECT_EQ(other->GetNameLabel()->getString().substr(0, 3), "Red");
    EXPECT_EQ(own->GetNameLabel()->getString().substr(0, 2), "Me");
    EXPECT_EQ(other->getPosition(), Mancala_PlayerInfo::GetPosition(0, 0));
    QZA_PlayerNode* record = model()->GetClientPlayer(0);
    record->iWinNum = 7;
    record->iPlayNum = 9;

    // The rules panel and the shared settings pop-up open over the table.
    game()->CallBackShowRule();
    EXPECT_NE(game()->GetRuleLayer()->GetPanel(), nullptr);
    game()->GetRuleLayer()->ShowRuleLayer(false);
    game()->CallBackShowSetLayer();
    EXPECT_NE(game()->getChildByName("SettingLayer"), nullptr);
    game()->getChildByName("SettingLayer")->removeFromParent();

    // A chat text of a seat with a panel goes into the top bar's bubble.
    game()->ShowPlayerChatText("hi", 0);
    EXPECT_NE(game()->GetGameTopLayer()->getChildByName("ChatTextNode_0"), nullptr);

    tapSeat(0);
    Mancala_PlayerDetailsInfo* details = Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo();
    ASSERT_EQ(details->getParent(), game());
    EXPECT_EQ(details->getLocalZOrder(), 15);
    EXPECT_EQ(details->GetClientSeat(), 0);
    EXPECT_TRUE(detailsShow("ID:" + BaseFunc::HideUserID(tablesession::kOtherId)));
    EXPECT_TRUE(detailsShow("77%"));
    EXPECT_TRUE(detailsShow("9"));

    tapSeat(1);
    EXPECT_EQ(details->GetClientSeat(), 1);
    EXPECT_TRUE(detailsShow("ID:" + std::to_string(tablesession::kOwnId)));
    EXPECT_TRUE(detailsShow("0%"));
    host.tap(eng::Vec2(640, 360));
    EXPECT_EQ(details->getParent(), nullptr);

    // The opponent leaving takes its seat and closes the details.
    tapSeat(0);
    ASSERT_EQ(details->getParent(), game());
    game()->SubPlayerToTable(0);
    EXPECT_EQ(game()->GetPlayerInfo(0), nullptr);
    EXPECT_EQ(details->getParent(), nullptr);
}

// A face prop the own player pays for shows the coins left on the own seat at once; the own
// emote holds the chat button for its cool-down; the opponent leaving the table clears the ready
// flag of whoever stays.
TEST_F(CongklakSeatsTest, FacePropEmoteAndTheOpponentLeaving)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    Mancala_PlayerInfo* own = game()->GetPlayerInfo(1);
    ASSERT_NE(own, nullptr);
    QZA_PlayerNode* record = model()->GetClientPlayer(1);
    const long long before = record->lCoins;

    QZA_PlayerNode* opponent = model()->GetClientPlayer(0);
    const long long opponentBefore = opponent->lCoins;
    // Face props are taken at arrival. Server seat 0 is the own one: it throws prop 2 at the
    // opponent for 50 coins.
    server.main().feed(eng::test::tcpFrame(table::facePropMsg(0, 1, 2, 1, 50)));
    ASSERT_TRUE(host.pumpUntil([&] { return record->lCoins == before - 50; }));
    EXPECT_EQ(own->GetMoneyLabel()->getString(), BaseGlobal::GetMonyString(before - 50, 0, false));
    // The opponent's throw leaves the own plate alone.
    own->GetMoneyLabel()->setString("-");
    server.main().feed(eng::test::tcpFrame(table::facePropMsg(1, 0, 2, 1, 50)));
    ASSERT_TRUE(host.pumpUntil([&] { return opponent->lCoins == opponentBefore - 50; }));
    EXPECT_EQ(own->GetMoneyLabel()->getString(), "-");

    ASSERT_NE(game()->GetTopLayer(), nullptr);
    EXPECT_EQ(game()->GetTopLayer()->getChildByName("chatCoolDown"), nullptr);
    game()->CallBackSendMyFace(3);
    EXPECT_NE(game()->GetTopLayer()->getChildByName("chatCoolDown"), nullptr);

    record->cReady = 1;
    ASSERT_TRUE(deliver(table::leaveNotice(0, tablesession::kOtherId)));
    EXPECT_EQ(model()->GetClientPlayer(0), nullptr);
    EXPECT_EQ(record->cReady, 0) << "one player is fewer than the table's two";
}

// The table's music starts when the view enters; a login, the first or a later one, rebuilds the
// table and leaves the music alone.
TEST_F(CongklakSeatsTest, MusicStartsOnEntryAndALoginLeavesIt)
{
    eng::test::LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(sitDown());
    EXPECT_EQ(log.count("playMusic = ostrevan_bk.mp3"), 1);
    GameViewBase::m_iLockMainMsgCount = 2;
    game()->CallBackAuthenResOK(1);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_NE(game()->GetSelfCard(), nullptr) << "the table rebuilt";
    EXPECT_EQ(log.count("playMusic = ostrevan_bk.mp3"), 1);
}

// A player who only watches sees every turn's ring run the table's turn time, whatever the
// message says, also for a seat on auto play or offline.
TEST_F(CongklakSeatsTest, AWatchedTurnRunsTheTablesTimeOnTheRing)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    Mancala_PlayerInfo* bottom = game()->GetPlayerInfo(1);
    QZA_PlayerNode* record = model()->GetClientPlayer(1);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(record, nullptr);
    const struct {
        int state;
        char onAuto;
        char offline;
    } cases[] = {{QZA_TableInfo::TABLE_WATCHING, 1, 0},
                 {QZA_TableInfo::TABLE_MATCHED, 0, 1},
                 {QZA_TableInfo::TABLE_WATCHING, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " auto " << int(c.onAuto) << " offline "
                                        << int(c.offline));
        bottom->SetSendCardTime(0, 0);
        model()->m_iTableState = c.state;
        record->cTuoGuan = c.onAuto;
        record->cOffline = c.offline;
        ASSERT_TRUE(deliver(ck::turn(0, 5)));
        ASSERT_NE(bottom->GetTimeRing(), nullptr);
        EXPECT_EQ(bottom->GetTurnSeconds(), model()->m_iTurnTime);
        EXPECT_EQ(bottom->GetTimeLabel()->getString(), std::to_string(model()->m_iTurnTime));
    }
}

// The own turn's countdown runs on the own seat; running out picks an own pit, asks for auto
// play and shows its cover; the opponent's pick stops its ring.
TEST_F(CongklakSeatsTest, OwnCountdownRunsOutIntoAutoPlay)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ASSERT_TRUE(deliver(ck::turn(1, 5)));
    Mancala_PlayerInfo* other = game()->GetPlayerInfo(0);
    ASSERT_NE(other->GetTimeRing(), nullptr);
    EXPECT_EQ(other->GetTimeLabel()->getString(), "5");
    host.stepSeconds(1.1);
    ASSERT_TRUE(deliver(ck::pick(1)));
    EXPECT_EQ(other->GetTimeRing(), nullptr);
    EXPECT_EQ(other->GetTurnSeconds(), 0);

    ASSERT_TRUE(deliver(ck::turn(0, 3)));
    Mancala_PlayerInfo* own = game()->GetPlayerInfo(1);
    ASSERT_NE(own->GetTimeRing(), nullptr);
    EXPECT_EQ(sent(ck::kPickReq).size(), 0u);
    host.stepSeconds(3.2);
    ASSERT_TRUE(sentCount(ck::kPickReq, 1));
    const int pit = sent(ck::kPickReq)[0][12];
    EXPECT_GE(pit, 0);
    EXPECT_LE(pit, 6);
    ASSERT_TRUE(sentCount(QZA_GameView::kAutoPlay, 1));
    EXPECT_EQ(sent(QZA_GameView::kAutoPlay)[0][13], 1);
    EXPECT_NE(own->GetTuoGuanNode(), nullptr);
    EXPECT_EQ(own->GetTimeRing(), nullptr);

    // On auto play the next own turn picks after the table's short delay, without a ring.
    ASSERT_TRUE(deliver(ck::pick(0)));
    ASSERT_TRUE(deliver(ck::turn(0, 10)));
    host.stepSeconds(1.1 + model()->m_fTuoGuanTurnTime);
    ASSERT_TRUE(sentCount(ck::kPickReq, 2));
    EXPECT_EQ(own->GetTimeRing(), nullptr);
    ASSERT_NE(game()->GetGameTopLayer()->GetCover(), nullptr);
    // A touch anywhere (the top bar's cancel) ends auto play and removes both covers.
    host.tap(eng::Vec2(640, 600));
    ASSERT_TRUE(sentCount(QZA_GameView::kAutoPlay, 2));
    EXPECT_EQ(sent(QZA_GameView::kAutoPlay)[1][13], 0);
    EXPECT_EQ(own->GetTuoGuanNode(), nullptr);
    EXPECT_EQ(game()->GetGameTopLayer()->GetCover(), nullptr);
    host.tap(eng::Vec2(640, 600));
    host.pumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(sent(QZA_GameView::kAutoPlay).size(), 2u) << "a touch outside auto play sends nothing";
}

} // namespace
