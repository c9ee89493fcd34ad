/*
 * Tests the room model without a view: copying the own player record, the limits of the chat
 * queue, the resets, and who holds the shared model. The frame reaches the model through one
 * static pointer, which sharedRoomInfo() fills with a plain model when it is empty and which a
 * game may fill with its own subclass first. Deleting a model clears that pointer, and the tests
 * rely on this to start from nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/betting_frame/QZB_RoomInfo.h"
#include "games/betting_frame/QZB_RoomInfoSingleton.h"
#include "support/BettingMessages.h"

using ns_bgame_qz_game::QZB_RoomInfo;
using ns_bgame_qz_game::UserChatInfo;
namespace betting = eng::test::betting;

namespace {

struct RoomTest : ::testing::Test {
    // The model is static and would carry its state into the next test. Deleting a null pointer is
    // harmless, so tests that have already removed theirs need no special case.
    ~RoomTest() override { delete QZB_RoomInfo::g_pRoomInfo; }
};

// A room model of a game, installed as the games install theirs.
struct GameRoom : QZB_RoomInfo {
    // Builds a new model on each call and overwrites the pointer without deleting the old one, so
    // the earlier model has to be gone first.
    static GameRoom* share()
    {
        auto* room = new GameRoom();
        g_pRoomInfo = room;
        return room;
    }
};

// A game's model on the shared singleton, as the three games keep theirs.
struct HeldRoom;
// The singleton template takes this pointer as an argument, so it has to exist before HeldRoom is
// complete; the forward declaration is enough for that.
HeldRoom* g_pHeldRoom = nullptr;
using HeldSingleton = ns_bgame_qz_game::QZB_RoomInfoSingleton<HeldRoom, g_pHeldRoom>;
struct HeldRoom : QZB_RoomInfo {
    HeldRoom() { ++built; }
    // Forgetting in the destructor covers both ways of deletion, through Destroy() or directly, so
    // neither pointer is left dangling.
    ~HeldRoom() override { HeldSingleton::Forget(this); }
    static int built;
};
int HeldRoom::built = 0;

} // namespace

TEST_F(RoomTest, OwnPlayerRecordIsCopiedOnlyForTheOwnPlayer)
{
    betting::PlayerRecord player;
    player.userId = 77;
    player.coins = 123456789012LL;
    player.second = 55;
    player.level = 9;
    player.nickname = std::string(40, 'n');
    player.text = std::string(250, 't');
    const std::string message = betting::playerInfo(player);
    QZB_RoomInfo* room = QZB_RoomInfo::sharedRoomInfo();
    // Three calls with the same bytes: not the own player, one byte short, and complete. Only the
    // last may change the record.
    room->AddPlayerNodeToTable(message.data(), static_cast<int>(message.size()), false);
    EXPECT_EQ(room->m_stSelf.m_iUserID, 0);
    room->AddPlayerNodeToTable(message.data(), static_cast<int>(message.size()) - 1, true);
    EXPECT_EQ(room->m_stSelf.m_iUserID, 0);
    room->AddPlayerNodeToTable(message.data(), static_cast<int>(message.size()), true);
    EXPECT_EQ(room->m_stSelf->m_iUserID, 77);
    EXPECT_EQ(room->m_stSelf.m_llMoney, 123456789012LL);
    EXPECT_EQ(room->m_stSelf.m_llYB, 55);
    EXPECT_EQ(room->m_stSelf.m_iLevel, 9);
    // Texts that are too long are cut to leave room for the closing zero: 40 characters become 31,
    // and 250 become 199.
    EXPECT_EQ(std::string(room->m_stSelf.m_szNickName), std::string(31, 'n'));
    EXPECT_EQ(std::string(room->m_stSelf.m_szText), std::string(199, 't'));
    room->Reset();
    EXPECT_EQ(room->m_stSelf.m_iUserID, 0);
    // The reset doesn't zero the whole record: this field goes back to -1.
    EXPECT_EQ(room->m_stSelf.m_iSpareNeg, -1);
}

TEST_F(RoomTest, ChatQueueRefusesReceivedLinesFromFiveHundred)
{
    QZB_RoomInfo* room = QZB_RoomInfo::sharedRoomInfo();
    UserChatInfo line{};
    for (int i = 0; i < 500; ++i) {
        line.iUserID = i;
        EXPECT_TRUE(room->PushChat(line));
    }
    line.iUserID = 999;
    EXPECT_FALSE(room->PushChat(line));
    // The limit of 500 holds for received lines only. The own line is still taken, at the front,
    // and the last received one, 499, stays at the back.
    room->PushOwnChat(line);
    EXPECT_EQ(room->GetChatQueue().size(), 501u);
    EXPECT_EQ(room->GetChatQueue().front().iUserID, 999);
    EXPECT_EQ(room->GetChatQueue().back().iUserID, 499);
}

TEST_F(RoomTest, SharedModelIsTheGamesOnceInstalled)
{
    QZB_RoomInfo* plain = QZB_RoomInfo::sharedRoomInfo();
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo(), plain);
    // The plain model must go first, since an installed one is returned as it is and the game's
    // would not replace it.
    delete plain;
    EXPECT_EQ(QZB_RoomInfo::g_pRoomInfo, nullptr);
    GameRoom* game = GameRoom::share();
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo(), game);
    game->SetState(2);
    game->m_iLeaveAfterRound = 1;
    // The reset between rounds clears the wish to leave and the selection but keeps the state.
    game->OneGameReset();
    EXPECT_EQ(game->m_iLeaveAfterRound, 0);
    EXPECT_EQ(game->GetState(), 2);
    EXPECT_EQ(game->m_iSelectIndex, -1);
}

// The shared singleton builds once, installs the model as the frame's and forgets it however it goes.
TEST_F(RoomTest, GameSingletonBuildsOnceAndForgetsOnEveryDeletion)
{
    // The counter is static, so it is set back here to count only this test's models.
    HeldRoom::built = 0;
    HeldRoom* room = HeldSingleton::Share();
    EXPECT_EQ(HeldSingleton::Share(), room);
    EXPECT_EQ(1, HeldRoom::built);
    EXPECT_EQ(g_pHeldRoom, room);
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo(), room);
    HeldSingleton::Destroy();
    EXPECT_EQ(g_pHeldRoom, nullptr);
    EXPECT_EQ(QZB_RoomInfo::g_pRoomInfo, nullptr);
    HeldSingleton::Destroy(); // nothing left: no second delete

    room = HeldSingleton::Share();
    EXPECT_EQ(2, HeldRoom::built);
    // Skips Destroy() on purpose: the destructor alone must clear the game's pointer and the
    // frame's.
    delete room; // deleted directly (as the frame's model)
    EXPECT_EQ(g_pHeldRoom, nullptr);
    EXPECT_EQ(QZB_RoomInfo::g_pRoomInfo, nullptr);
}
