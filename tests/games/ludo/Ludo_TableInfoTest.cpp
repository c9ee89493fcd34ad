/*
 * Checks that the Ludo table object doubles as the frame's current table, and which of its
 * clearing methods touch which data. Each test gets the instance through the fixture, and the
 * fixture destroys it afterwards, so no test sees the seats or dice of the one before.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "games/ludo/Ludo_TableInfo.h"

using ns_ludo::Ludo_TableInfo;

namespace {

class LudoTableInfoTest : public ::testing::Test {
protected:
    ~LudoTableInfoTest() override { QZA_TableInfo::DestroyInstance(); }

    void fillRecords()
    {
        for (int seat = 0; seat < 4; ++seat) {
            ns_ludo::LudoPlayerInfo& info = table->m_PlayerInfo[seat];
            info.cClientPos = static_cast<int8_t>(seat);
            std::strcpy(info.szName, "name");
            info.iKills = 3;
            info.lWinAmount = -500;
        }
        table->m_iDiceNum = 6;
    }

    // Shared by the fresh-instance test and the reset test, so a cleared table has to look just
    // like a new one.
    void expectCleared()
    {
        EXPECT_EQ(table->m_iDiceNum, -1);
        for (const ns_ludo::LudoPlayerInfo& info : table->m_PlayerInfo) {
            EXPECT_TRUE(info.IsEmpty());
            EXPECT_EQ(info.szName[0], '\0');
            EXPECT_EQ(info.iKills, 0);
            EXPECT_EQ(info.lWinAmount, 0);
        }
    }

    Ludo_TableInfo* table = Ludo_TableInfo::sharedLudoTableInfo();
};

TEST_F(LudoTableInfoTest, TheInstanceIsTheFramesCurrentTable)
{
    EXPECT_EQ(QZA_TableInfo::sharedTableInfo(), table);
    EXPECT_EQ(ns_ludo::g_pLudoTableInfo, table);
    EXPECT_EQ(Ludo_TableInfo::sharedLudoTableInfo(), table);
    EXPECT_EQ(table->m_iCurrPos, -1);
    EXPECT_EQ(table->m_iRollTime, 0);
    EXPECT_EQ(table->m_iMoveTime, 0);
    EXPECT_EQ(table->m_iAutoRollTime, 0);
    EXPECT_EQ(table->m_iAutoMoveTime, 0);
    expectCleared();
}

TEST_F(LudoTableInfoTest, ResetsClearTheRecordsAndTheDice)
{
    using Clear = void (Ludo_TableInfo::*)();
    // A braced list needs one element type, so the casts bring Reset and OneGameReset to the
    // pointer type InitData already has.
    for (Clear clear : {static_cast<Clear>(&Ludo_TableInfo::Reset), static_cast<Clear>(&Ludo_TableInfo::OneGameReset),
                        &Ludo_TableInfo::InitData}) {
        fillRecords();
        table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
        (table->*clear)();
        expectCleared();
    }
    // Only the frame's resets touch the frame's part.
    fillRecords();
    table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    // InitData leaves the state at TABLE_PLAYING, while Reset on the same table takes it back to
    // TABLE_SEATED.
    table->InitData();
    EXPECT_EQ(table->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    table->Reset();
    EXPECT_EQ(table->m_iTableState, QZA_TableInfo::TABLE_SEATED);
}

TEST_F(LudoTableInfoTest, RecordsOfClientSeatsOnly)
{
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(table->GetPlayerInfo(seat), &table->m_PlayerInfo[seat]);
    // 255 is what -1 becomes in an unsigned byte, so it must give null too.
    for (int seat : {-1, 4, 8, 255})
        EXPECT_EQ(table->GetPlayerInfo(seat), nullptr) << seat;
}

} // namespace
