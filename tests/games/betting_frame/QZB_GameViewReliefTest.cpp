/*
 * Checks what a betting view does when its player goes bankrupt, without a game server. The lobby
 * hook ifCanGetRelief picks the path: 0 sends a relief request to the loopback web API, while 1
 * and 2 open the recharge offer. Hooks and scripted answers must be in place before SelfBankrupt
 * is called. The answer arrives later, so the tests pump the host before they look at the coins,
 * pop-ups and blocking state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendLobbyServices.h"
#include "backend/UserInfoModel.h"
#include "framework/BaseFunc.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/QZB_GameView.h"
#include "games/table_frame/GameLobbyServices.h"
#include "support/GameTestServer.h"
#include "tests/games/betting_frame/BettingViewFixture.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace {

using ns_bgame_qz_game::BGameLobbyServices;
using tablewidgets::TrackedLog;

// A betting view on the screen, without a game server, against the loopback web API.
class BettingReliefTest : public tablewidgets::TableWidgetFixture {
protected:
    BettingReliefTest()
    {
        UserInfoModel::getInstance()->m_lCoins = 20;
        BackendLobbyServices::Get().showReward = [this](eng::Node*, const BackendLobbyServices::RewardPopUp& reward) {
            rewards.push_back(reward);
        };
        GameLobbyServices::Get().showGiftRechargeLayer = [this](int, const std::function<void(bool)>&, bool,
                                                                eng::Node*) { ++offers; };
        betting = new bettingview::RecordingView();
        host.add(betting);
        // The scene now holds its own reference; giving up the one from new leaves the view owned
        // by the scene.
        betting->release();
    }
    // The installed hooks capture this fixture, so they must be reset before it goes away.
    ~BettingReliefTest() override
    {
        BGameLobbyServices::Reset();
        GameLobbyServices::Reset();
        BackendLobbyServices::Reset();
        delete ns_bgame_qz_game::QZB_RoomInfo::g_pRoomInfo;
    }

    // Builds the answer body as two little-endian 32-bit values, the reliefs left and then the
    // amount: relief(2, 5000) is 02 00 00 00 88 13 00 00.
    static std::string relief(int left, int amount)
    {
        return eng::test::littleEndian32(static_cast<uint32_t>(left)) +
               eng::test::littleEndian32(static_cast<uint32_t>(amount));
    }
    bool reliefRequested() const
    {
        for (const auto& request : backEnd.requests())
            if (request.msgType == ns_bgame_qz_game::QZB_GameView::kReliefMsgType)
                return true;
        return false;
    }

    bettingview::RecordingView* betting = nullptr;
    std::vector<BackendLobbyServices::RewardPopUp> rewards;
    int offers = 0;
};

} // namespace

TEST_F(BettingReliefTest, GrantedReliefAddsTheCoinsAndShowsThePopUp)
{
    BGameLobbyServices::Get().ifCanGetRelief = [] { return 0; };
    backEnd.answerResult(10, 0, relief(2, 5000));
    betting->SelfBankrupt();
    ASSERT_TRUE(host.pumpUntil([&] { return !rewards.empty(); }));
    UserInfoModel* user = UserInfoModel::getInstance();
    // The 20 coins set by the fixture plus the 5000 granted.
    EXPECT_EQ(user->m_lCoins, 5020);
    EXPECT_EQ(user->m_iReliefLeft, 2);
    EXPECT_EQ(user->GetFlagOne(ns_bgame_qz_game::QZB_GameView::kReliefTakenBit), 1);
    EXPECT_EQ(rewards[0].kind, 1);
    EXPECT_EQ(rewards[0].coins, 5000);
    EXPECT_EQ(rewards[0].zOrder, 300);
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    bool alms = false;
    for (const TrackedLog& log : logsBeforeMarker())
        alms = alms || (log.event == "alms_pop" && log.type == 22 && log.gameId == 100);
    EXPECT_TRUE(alms);
    EXPECT_EQ(offers, 0);
}

TEST_F(BettingReliefTest, RefusedReliefOnlyUnblocks)
{
    BGameLobbyServices::Get().ifCanGetRelief = [] { return 0; };
    // The explicit length of 16 keeps the terminating zero after the 15 letters and spaces as part
    // of the body.
    backEnd.answerResult(10, 3, std::string("no relief today\0", 16));
    betting->SelfBankrupt();
    ASSERT_TRUE(host.pumpUntil([&] { return !BaseFunc::getInstance()->IsBlocking(); }));
    // A few more frames, so that a pop-up coming after the unblock would still be caught.
    host.step(3);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, 20);
    EXPECT_EQ(UserInfoModel::getInstance()->GetFlagOne(ns_bgame_qz_game::QZB_GameView::kReliefTakenBit), 0);
}

TEST_F(BettingReliefTest, NoReliefLeftOpensTheRechargeOffer)
{
    for (int status : {1, 2}) {
        SCOPED_TRACE(status);
        BGameLobbyServices::Get().ifCanGetRelief = [status] { return status; };
        // An offer that is still open blocks the next one, so the state left by the first pass is
        // cleared before the second.
        betting->CallBackCloseShop(0, 0, 0, 0);
        const int before = offers;
        betting->SelfBankrupt();
        EXPECT_EQ(offers, before + 1);
        EXPECT_EQ(betting->GetRechargeOpen(), 1);
    }
    // Gives a wrongly sent request time to reach the back end before its absence is checked.
    host.step(3);
    EXPECT_FALSE(reliefRequested());
}
