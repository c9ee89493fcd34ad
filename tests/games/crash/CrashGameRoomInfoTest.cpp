/*
 * Tests the room model of the crash game: its shared instance, the bet list and ratio steps, the
 * two bet slots, the resets and the own player's record. The fixture replaces the lobby's string
 * storage with a map, so a test can plant a saved choice and read back what the model writes. Most
 * tests set coins and bet texts through configure and then compare the slots. Both the room and
 * the lobby services are global and are torn down after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backend/UserInfoModel.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/crash/CrashGameRoomInfo.h"
#include "support/BettingMessages.h"

namespace {

using ns_bgame_qz_game::BGameLobbyServices;
using ns_bgame_qz_game::QZB_RoomInfo;
using ns_crash_game::CrashGameRoomInfo;

class CrashRoomTest : public ::testing::Test {
protected:
    CrashRoomTest()
    {
        BGameLobbyServices& lobby = BGameLobbyServices::Get();
        // A name that was never stored gives the fallback, but a stored empty string is returned
        // as it is.
        lobby.getUserString = [this](const char* name, const std::string& fallback) {
            auto it = stored.find(name);
            return it == stored.end() ? fallback : it->second;
        };
        lobby.setUserString = [this](const char* name, const std::string& value) { stored[name] = value; };
        room = CrashGameRoomInfo::shareCGRoomInfo();
    }
    ~CrashRoomTest() override
    {
        CrashGameRoomInfo::Destroy_RoomInfo();
        // The two lambdas hold this fixture's address, so they are dropped here, before the map
        // they use is destroyed.
        BGameLobbyServices::Reset();
        UserInfoModel::destroyInstance();
    }

    // A table info's texts with the player holding `coins` in both models.
    void configure(int64_t coins, const std::string& bets = "100,500,1000")
    {
        UserInfoModel::getInstance()->m_lCoins = coins;
        room->m_stSelf.m_llMoney = coins;
        // The list has to be set before the recommendation, which picks an index and an amount
        // from it.
        room->SetBetConfig(bets, "200,10;500,50");
        room->SetRecommendBet();
    }
    // Flattens both slots to index, amount and ratio in turn, so that one comparison covers all
    // six. The amounts used here fit an int.
    std::vector<int> slots() const
    {
        return {room->m_vcSlots[0].iIndex, static_cast<int>(room->m_vcSlots[0].llAmount), room->m_vcSlots[0].iAutoRatio,
                room->m_vcSlots[1].iIndex, static_cast<int>(room->m_vcSlots[1].llAmount), room->m_vcSlots[1].iAutoRatio};
    }

    std::map<std::string, std::string> stored;
    CrashGameRoomInfo* room = nullptr;
};

TEST_F(CrashRoomTest, TheShareInstallsTheModelForTheFrame)
{
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo(), room);
    EXPECT_EQ(ns_crash_game::g_pBandarTableInfo, room);
    ASSERT_EQ(room->m_vcSlots.size(), 2u);
    EXPECT_EQ(room->m_fShownRatio, 100.0f);
    CrashGameRoomInfo::Destroy_RoomInfo();
    EXPECT_EQ(ns_crash_game::g_pBandarTableInfo, nullptr);
    EXPECT_EQ(QZB_RoomInfo::g_pRoomInfo, nullptr);
    // Destroying the room left the pointer dangling; it is fetched anew so that the fixture ends
    // with a live one.
    room = CrashGameRoomInfo::shareCGRoomInfo();
}

TEST_F(CrashRoomTest, RecommendedBetFromCoinsOrTheStoredChoice)
{
    struct Case {
        const char* name;
        const char* stored;
        int64_t coins;
        std::vector<int> slots;
    };
    // The stored form is index,ratio for each slot, joined by a semicolon. An index outside the
    // list or above the coins falls back to the highest affordable bet: with 600 coins, index 2
    // (1000) becomes index 1 (500). With 50 coins nothing is affordable and index 0 is taken.
    // Ratios are held between 101 and 500000, and a text that does not match the form exactly is
    // dropped for both slots, giving the default ratio 1000.
    const Case cases[] = {
        {"nothing stored, 700 coins", "", 700, {1, 500, 1000, 1, 500, 1000}},
        {"nothing stored, too poor", "", 50, {0, 100, 1000, 0, 100, 1000}},
        {"index beyond the list", "5,150;0,1000", 5000, {2, 1000, 150, 0, 100, 1000}},
        {"negative index", "-1,300;1,200", 5000, {2, 1000, 300, 1, 500, 200}},
        {"above the coins", "2,300;1,200", 600, {1, 500, 300, 1, 500, 200}},
        {"ratio clamped", "0,5;0,900000", 5000, {0, 100, 101, 0, 100, 500000}},
        {"not the stored form", "2,300", 700, {1, 500, 1000, 1, 500, 1000}},
        {"trailing text", "2,300;1,200x", 700, {1, 500, 1000, 1, 500, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stored[CrashGameRoomInfo::kBetInfoKey] = c.stored;
        configure(c.coins);
        EXPECT_EQ(slots(), c.slots);
    }
}

TEST_F(CrashRoomTest, EmptyBetListLeavesTheSlotsAtZero)
{
    // A valid stored choice is planted on purpose: its index 2 must not be used when there is no
    // list to look it up in.
    stored[CrashGameRoomInfo::kBetInfoKey] = "2,300;1,200";
    configure(700, "");
    for (const ns_crash_game::CrashBetSlot& slot : room->m_vcSlots) {
        EXPECT_EQ(slot.llAmount, 0);
        EXPECT_EQ(slot.iIndex, 0);
    }
}

TEST_F(CrashRoomTest, ConfigReplacesTheListAndKeepsTheFirstSteps)
{
    room->SetBetConfig("100,x,300", "200,10;500,50");
    // An entry that is not a number becomes 0 and keeps its place, so the indexes of later bets do
    // not shift.
    EXPECT_EQ(room->m_vcBetList, (std::vector<int64_t>{100, 0, 300}));
    room->SetBetConfig("7,8", "200,99;900,5");
    EXPECT_EQ(room->m_vcBetList, (std::vector<int64_t>{7, 8}));
    // Steps are added but not overwritten: 200 keeps its 10 although 99 came later, 500 stays
    // although the second text lacks it, and 900 is new.
    EXPECT_EQ(room->m_mapRatioStep, (std::map<int32_t, int32_t>{{200, 10}, {500, 50}, {900, 5}}));
}

TEST_F(CrashRoomTest, ChoiceIsStoredAndResetsKeepIt)
{
    configure(5000);
    room->m_vcSlots[0].iIndex = 2;
    room->m_vcSlots[0].iAutoRatio = 150;
    room->SaveBetInfoToLocal();
    // With 5000 coins both slots start at index 2 and ratio 1000; the first ratio was then changed
    // to 150.
    EXPECT_EQ(stored[CrashGameRoomInfo::kBetInfoKey], "2,150;2,1000");

    room->m_vcSlots[1].bPlaced = room->m_vcSlots[1].bCashed = true;
    room->m_vcSlots[1].bQueued = room->m_vcSlots[1].bAutoBet = true;
    room->m_iTargetRatio = 250;
    room->m_llWaitingMoney = 30;
    room->m_iLeaveAfterRound = 1;
    // The round reset drops what belongs to the finished round, but a queued bet and the auto bet
    // switch must carry over to the next.
    room->OneGameReset();
    EXPECT_FALSE(room->m_vcSlots[1].bPlaced || room->m_vcSlots[1].bCashed);
    EXPECT_TRUE(room->m_vcSlots[1].bQueued && room->m_vcSlots[1].bAutoBet);
    EXPECT_EQ(room->m_iTargetRatio, 0);
    EXPECT_EQ(room->m_llWaitingMoney, 0);
    EXPECT_EQ(room->m_iLeaveAfterRound, 0);
    EXPECT_EQ(room->m_vcSlots[0].iAutoRatio, 150);

    room->m_vcHistory = {120, 300};
    // The full reset goes further and also empties the history, the bet list and the slot choices.
    room->Reset();
    EXPECT_TRUE(room->m_vcHistory.empty());
    EXPECT_TRUE(room->m_vcBetList.empty());
    EXPECT_EQ(room->m_vcSlots[0].iAutoRatio, 0);
    EXPECT_EQ(room->m_mapRatioStep.size(), 2u) << "the step table is never emptied";
}

TEST_F(CrashRoomTest, OwnPlayerRecordTakesTheCrashValues)
{
    eng::test::betting::PlayerRecord own;
    own.userId = 4711;
    own.coins = 900;
    std::string record = eng::test::betting::playerInfo(own);
    const int32_t valueI = 17;
    const int64_t amountJ = 5000000000LL;
    // Writes into the record at fixed byte offsets in the machine's own byte order. Replacing 4
    // and 8 bytes by as many keeps the length unchanged, which the size check below relies on.
    record.replace(40, 4, reinterpret_cast<const char*>(&valueI), 4);
    record.replace(48, 8, reinterpret_cast<const char*>(&amountJ), 8);
    // With the last argument false the record is not taken as the own player's, so the user id
    // stays 0.
    room->AddPlayerNodeToTable(record.data(), static_cast<int>(record.size()), false);
    EXPECT_EQ(room->m_stSelf.m_iUserID, 0);
    // One byte short of the full record is refused, even for the own player.
    room->AddPlayerNodeToTable(record.data(), static_cast<int>(record.size()) - 1, true);
    EXPECT_EQ(room->m_stSelf.m_iUserID, 0);
    room->AddPlayerNodeToTable(record.data(), static_cast<int>(record.size()), true);
    EXPECT_EQ(room->m_stSelf.m_iUserID, 4711);
    EXPECT_EQ(room->m_stSelf.m_llMoney, 900);
    EXPECT_EQ(room->m_stSelf.m_iValueI, 17);
    // This amount needs more than 32 bits, so a reader that cut it to an int would fail here.
    EXPECT_EQ(room->m_stSelf.m_llAmountJ, 5000000000LL);
}

} // namespace
