/*
 * Exercises the battle-ship match model directly, without a screen: its shared instance, the reset
 * between matches, the weapon counts, the pot, the result copy and the bounds of its lookups. The
 * fixture takes the shared instance, resets it and destroys it after the test, so no state passes
 * from one test to the next. Tests set the public fields themselves and then call the method whose
 * effect they check.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/battle_ship/Chip_Messages.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "support/BattleShipMessages.h"
#include "support/Recorders.h"

using ns_battle_ship::BattleChip;
using ns_battle_ship::Chip_TableInfo;

namespace {

class ChipTableInfoTest : public testing::Test {
protected:
    // Reset covers an instance that already existed when the fixture asked for the shared one.
    ChipTableInfoTest() : info(Chip_TableInfo::sharedChessTableInfo()) { info->Reset(); }
    ~ChipTableInfoTest() override { QZA_TableInfo::DestroyInstance(); }

    Chip_TableInfo* info;
};

TEST_F(ChipTableInfoTest, TheSharedModelIsTheFramesCurrentTable)
{
    EXPECT_EQ(info, Chip_TableInfo::sharedChessTableInfo());
    EXPECT_EQ(static_cast<QZA_TableInfo*>(info), QZA_TableInfo::sharedTableInfo());
    // Destroying through the frame's class must also clear the game's own pointer. Until the model
    // is fetched again below, info points at a destroyed object and must not be used.
    QZA_TableInfo::DestroyInstance();
    EXPECT_EQ(nullptr, ns_battle_ship::g_pChessTableInfo);
    info = Chip_TableInfo::sharedChessTableInfo();
    EXPECT_EQ(static_cast<QZA_TableInfo*>(info), QZA_TableInfo::sharedTableInfo());
    EXPECT_EQ(ns_battle_ship::CHIP_STATE_IDLE, info->m_iGameState);
    EXPECT_EQ(-1, info->getWalkPlayer());
}

TEST_F(ChipTableInfoTest, AMatchResetClearsTheMatchAndKeepsTheReturnFlag)
{
    // Each field gets a value that differs from its reset state, otherwise the checks after the
    // reset would prove nothing.
    info->SetAgainBack(true);
    info->m_iWalkPlayer = 1;
    info->m_iTurnPos = 1;
    info->m_iGameState = ns_battle_ship::CHIP_STATE_ATTACK;
    info->m_vcSelfChip.push_back(*BattleChip::FindChipByID(41));
    info->m_vcOtherChip.push_back(*BattleChip::FindChipByID(1));
    info->AddSinkChip(22);
    // The last square of one board and the first of the other, so a reset that stops short of
    // either end is noticed.
    info->Cell(1, 69)->cType = 2;
    info->Cell(0, 0)->cOpen = 1;
    info->m_iPropNum[12] = 3;
    info->m_iSelectProp = 11;
    info->m_iSettingTime = 30;
    info->m_bAgainInBattle = true;
    const std::string result = battleship::msg::result({});
    info->SetLocalGameResult(result.data(), static_cast<int>(result.size()));

    info->OneGameReset();
    EXPECT_TRUE(info->GetAgainBack());
    EXPECT_EQ(-1, info->m_iWalkPlayer);
    EXPECT_EQ(-1, info->m_iTurnPos);
    EXPECT_EQ(ns_battle_ship::CHIP_STATE_IDLE, info->m_iGameState);
    EXPECT_TRUE(info->m_vcSelfChip.empty());
    EXPECT_TRUE(info->m_vcOtherChip.empty());
    EXPECT_TRUE(info->m_vcSinkChipID.empty());
    EXPECT_EQ(0, info->Cell(1, 69)->cType);
    EXPECT_EQ(0, info->Cell(0, 0)->cOpen);
    EXPECT_EQ(0, info->GetPropNum(12));
    EXPECT_EQ(-1, info->m_iSelectProp);
    EXPECT_EQ(0, info->m_iSettingTime);
    EXPECT_FALSE(info->m_bAgainInBattle);
    // Both strings are built with an explicit length of 112, so the comparison runs over all the
    // zero bytes instead of stopping at the first.
    EXPECT_EQ(std::string(112, '\0'), std::string(info->m_szLocalGameResult, 112));
}

TEST_F(ChipTableInfoTest, WeaponCountsOnlyForRadarAndMissile)
{
    eng::test::LogRecorder log;
    info->m_iPropNum[11] = 3;
    info->AddPropNum(11, -1);
    EXPECT_EQ(2, info->GetPropNum(11));
    EXPECT_TRUE(log.contains("m_iPropNum[11] = 2 "));
    info->AddPropNum(12, 2);
    EXPECT_EQ(2, info->GetPropNum(12));
    // Only indexes 11 and 12 take a count. Index 10 is refused with an error line and stays at 0,
    // and 200 and -4 are logged with 0 as well.
    info->AddPropNum(10, 5);
    EXPECT_EQ(0, info->GetPropNum(10));
    EXPECT_TRUE(log.contains("ERROR::AddPropNum m_iPropNum[10] = 0 "));
    info->AddPropNum(200, 5);
    info->AddPropNum(-4, 5);
    EXPECT_EQ(1, log.count("ERROR::AddPropNum m_iPropNum[200] = 0 "));
    EXPECT_EQ(1, log.count("ERROR::AddPropNum m_iPropNum[-4] = 0 "));
    EXPECT_EQ(0, info->GetPropNum(13));
}

TEST_F(ChipTableInfoTest, ThePotIsTwiceTheStakeWithoutOverflow)
{
    // Twice 2000000000 is 4000000000, beyond the 32-bit maximum of 2147483647, so the stake must
    // be widened before doubling. A negative stake is not clamped: -5 gives -10.
    for (int32_t stake : {0, 100, 2000000000, INT32_MAX, -5}) {
        info->m_iRuleValue1 = stake;
        EXPECT_EQ(2 * static_cast<int64_t>(stake), info->GetPotCoins());
    }
}

TEST_F(ChipTableInfoTest, TheResultCopyIsBoundedAndZeroFilled)
{
    const std::string result = battleship::msg::result({{1, 2}, {3, 4}, 1, 99, 0, 0, {5, 6}, {1, 1}, {2, 2}});
    // The first 50 bytes are copied and the other 62 of the 112 become zero. The longer input
    // further down is cut at 112, which drops its "tail".
    info->SetLocalGameResult(result.data(), 50);
    EXPECT_EQ(result.substr(0, 50), std::string(info->m_szLocalGameResult, 50));
    EXPECT_EQ(std::string(62, '\0'), std::string(info->m_szLocalGameResult + 50, 62));
    const std::string longer = result + "tail";
    info->SetLocalGameResult(longer.data(), static_cast<int>(longer.size()));
    EXPECT_EQ(result, std::string(info->m_szLocalGameResult, 112));
}

TEST_F(ChipTableInfoTest, CellsFleetAndSunkShipsAreLookedUpSafely)
{
    // Boards run from 0 to 1 and squares from 0 to 69; one step outside on either side gives null.
    EXPECT_EQ(nullptr, info->Cell(2, 0));
    EXPECT_EQ(nullptr, info->Cell(-1, 0));
    EXPECT_EQ(nullptr, info->Cell(0, 70));
    EXPECT_EQ(nullptr, info->Cell(1, -1));
    EXPECT_NE(nullptr, info->Cell(1, 69));
    EXPECT_EQ(nullptr, info->FindSelfChip(41));
    // With two equal ships the lookup returns the first. Both are added before the address is
    // taken, since growing the vector can move its elements.
    info->m_vcSelfChip.push_back(*BattleChip::FindChipByID(41));
    info->m_vcSelfChip.push_back(*BattleChip::FindChipByID(41));
    EXPECT_EQ(&info->m_vcSelfChip[0], info->FindSelfChip(41));
    // Adding the same sunk ship twice leaves one entry.
    info->AddSinkChip(22);
    info->AddSinkChip(22);
    EXPECT_EQ(1u, info->m_vcSinkChipID.size());
    EXPECT_TRUE(info->HasSinkChip(22));
    EXPECT_FALSE(info->HasSinkChip(1));
}

} // namespace
